/*
 * Holds one process-wide set of display values; setters overwrite it at once and notify nobody, so
 * readers have to ask again to see a change.
 */
#include "engine/input/Screen.h"

#include <optional>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    std::optional<Rect> safeArea;
    float dpi = 420.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}

void Screen::SetResolution(int width, int height) {
    State().width = width < 1 ? 1 : width;
    State().height = height < 1 ? 1 : height;
}

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    // Computed on each call while unset: after SetResolution(800, 600) it is 0, 0, 800, 600. Once
    // set, the area no longer follows the resolution.
    return s.safeArea ? *s.safeArea
                      : Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
}
float Screen::Dpi() {
    return State().dpi;
}
void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}
void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
