/*
 * Scales a movement to reference units before measuring it: on a 540 x 1200 screen, (30, 40)
 * becomes (60, 80), whose length is 100.
 */
#include "ui/controls/Vector2Extensions.h"

#include "engine/input/Screen.h"

namespace ui {

float Vector2Extensions::TargetMagnitude(engine::Vector2 v) {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    return engine::Vector2{v.x * targetResolution.x / width, v.y * targetResolution.y / height}.Magnitude();
}

}  // namespace ui
