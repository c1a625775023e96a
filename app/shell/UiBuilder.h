// Small helpers that build plain UI from the engine's components (canvas, image, text, button,
// slider), for the screens of the boot scene and other screens authored in code. Sizes and
// positions are in units of a 1080 x 2400 reference screen.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace app {

class UiBuilder {
public:
    static constexpr engine::Vector2 ReferenceResolution{1080, 2400};

    // What a scene authored in code starts with: a main-tagged camera and an event system with
    // its pointer input module.
    static void CameraAndEventSystem(const std::string& cameraName, engine::Scene& scene);

    // A root screen-space canvas scaled to the reference screen, with a raycaster.
    static engine::Canvas& RootCanvas(const std::string& name, engine::Scene& scene, int sortingOrder);
    // A child element with a fixed size at an anchor.
    static engine::GameObject& Element(const std::string& name, engine::GameObject& parent,
                                       engine::Vector2 anchor, engine::Vector2 size,
                                       engine::Vector2 position = {});
    // A plain coloured image filling its parent.
    static engine::Image& FullImage(const std::string& name, engine::GameObject& parent, engine::Color color);
    // A centred text filling `parent`.
    static engine::Text& Label(engine::GameObject& parent, const std::string& text, int size,
                               engine::Color color);
    static engine::Button& MakeButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& text, engine::Vector2 anchor, engine::Vector2 size,
                                      engine::Vector2 position, engine::Color color);
    // A horizontal 0-to-1 bar with a background and a fill image that shows the value.
    static engine::Slider& Bar(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Color background, engine::Color fill);
};

}  // namespace app
