/*
 * Builds UI hierarchies in code: each helper creates game objects, attaches their components and,
 * where callers go on configuring something, returns a reference to that part. A screen starts
 * from RootCanvas, whose game object can then serve as the parent for the element helpers.
 * MakeButton and Bar are put together from the smaller ones: Element places their frame, and Label
 * or FullImage adds a child stretched over it. Nothing is remembered between calls.
 */
#include "app/shell/UiBuilder.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace app {

void UiBuilder::CameraAndEventSystem(const std::string& cameraName, engine::Scene& scene) {
    auto& cameraObject = engine::GameObject::Create(cameraName, scene);
    cameraObject.SetTag(engine::Camera::MainCameraTag);
    // Moves the camera off the z = 0 plane, so content placed at z = 0 does not coincide with the
    // camera's own position.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>();

    auto& events = engine::GameObject::Create("EventSystem", scene);
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::PointerInputModule>();
}

engine::Canvas& UiBuilder::RootCanvas(const std::string& name, engine::Scene& scene, int sortingOrder) {
    auto& object = engine::GameObject::Create(name, scene);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    object.AddComponent<engine::CanvasScaler>().SetReferenceResolution(ReferenceResolution);
    object.AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

engine::GameObject& UiBuilder::Element(const std::string& name, engine::GameObject& parent,
                                       engine::Vector2 anchor, engine::Vector2 size,
                                       engine::Vector2 position) {
    auto& object = engine::GameObject::Create(name, &parent);
    engine::RectTransform::Of(object).SetFixed(anchor, size, position);
    return object;
}

engine::Image& UiBuilder::FullImage(const std::string& name, engine::GameObject& parent,
                                    engine::Color color) {
    auto& object = engine::GameObject::Create(name, &parent);
    engine::RectTransform::Of(object).SetFullScreenAnchors();
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& UiBuilder::Label(engine::GameObject& parent, const std::string& text, int size,
                               engine::Color color) {
    // The child's name is fixed, so several labels under one parent cannot be told apart by name.
    auto& object = engine::GameObject::Create("Label", &parent);
    engine::RectTransform::Of(object).SetFullScreenAnchors();
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

engine::Button& UiBuilder::MakeButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& text, engine::Vector2 anchor, engine::Vector2 size,
                                      engine::Vector2 position, engine::Color color) {
    auto& object = Element(name, parent, anchor, size, position);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    auto& button = object.AddComponent<engine::Button>();
    // The target graphic is the image on the button's own object, which is why the image is added
    // before the button.
    button.SetTargetGraphic(&image);
    // The caption size is fixed at 52 whatever `size` is, so a small button or a long text has to
    // be checked for fit.
    Label(object, text, 52, engine::Color::White());
    return button;
}

engine::Slider& UiBuilder::Bar(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Color background, engine::Color fill) {
    auto& object = Element(name, parent, anchor, size);
    // The background sits on the bar's own object and the fill on a child covering the same area,
    // so both share one rectangle.
    object.AddComponent<engine::Image>().SetColor(background);
    auto& slider = object.AddComponent<engine::Slider>();
    auto& fillImage = FullImage("Fill", object, fill);
    fillImage.SetType(engine::Image::Type::Filled);
    fillImage.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fillImage.SetFillOrigin(0);
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetFillImage(&fillImage);
    // The range is set before the value, so the 0 is already judged against 0 to 1.
    slider.SetValueWithoutNotify(0);
    // A loading bar shows progress; it does not take input.
    slider.SetInteractable(false);
    return slider;
}

}  // namespace app
