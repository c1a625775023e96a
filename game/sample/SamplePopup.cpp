/*
 * Builds the welcome popup's object tree in code and registers that builder under the popup's
 * class name. The root carries the canvas, the canvas group that the fade drives, the widgets
 * container and the popup itself; a panel below it holds the message and the close button. The
 * parts are created first and then handed to the popup, so the wiring calls come at the end of the
 * build.
 */
#include "game/sample/SamplePopup.h"

#include "engine/assets/ContentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/SimpleTweenScaleAnimation.h"
#include "ui/controls/VornButton.h"
#include "ui/core/CanvasGroupFadeAnimation.h"
#include "ui/core/WidgetsContainer.h"

namespace game {
namespace {

using namespace engine;

constexpr float kFadeSeconds = 0.15f;

GameObject& Element(const char* name, GameObject& parent, Vector2 anchor, Vector2 size,
                    Vector2 position = {}) {
    auto& go = GameObject::Create(name, &parent);
    RectTransform::Of(go).SetFixed(anchor, size, position);
    return go;
}

Text& AddText(GameObject& go, const char* text, int size, Color color) {
    auto& label = go.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

GameObject& Build() {
    auto& root = GameObject::Create("SamplePopup");
    RectTransform::Of(root).SetFullScreenAnchors();
    // The canvas starts disabled, so a freshly built popup draws nothing until it is enabled.
    root.AddComponent<Canvas>().SetEnabled(false);
    auto& group = root.AddComponent<CanvasGroup>();
    root.AddComponent<ui::WidgetsContainer>();
    auto& popup = root.AddComponent<SamplePopup>();

    auto& panel = Element("Panel", root, {0.5f, 0.5f}, {820, 560});
    panel.AddComponent<Image>().SetColor(SamplePopup::PanelColor);
    AddText(Element("Message", panel, {0.5f, 0.5f}, {760, 300}, {0, 80}),
            "Welcome to the Quillory sample. Tap the pets, drag to pan and pinch or scroll to zoom.", 44,
            {0.2f, 0.18f, 0.15f, 1.0f});

    // Anchored to the middle of the panel's bottom edge and raised by 100.
    auto& close = Element("Close Button", panel, {0.5f, 0}, {360, 120}, {0, 100});
    auto& image = close.AddComponent<Image>();
    image.SetColor(SamplePopup::CloseColor);
    auto& button = close.AddComponent<ui::VornButton>();
    button.SetTargetGraphic(&image);
    auto& press = close.AddComponent<ui::SimpleTweenScaleAnimation>();
    // The press scales the whole button object, so the label, its child, scales along with the
    // image.
    press.SetAnimationTarget(&RectTransform::Of(close));
    button.SetButtonAnimation(&press);
    auto& label = GameObject::Create("Label", &close);
    RectTransform::Of(label).SetFullScreenAnchors();
    AddText(label, "Close", 56, Color::White());
    popup.SetCloseButton(&button);

    ui::CanvasGroupFadeAnimation::AddShowAndHide(root, group, kFadeSeconds);
    // Comes after the fade and the press animation are added, since it can only pick up what
    // already exists.
    popup.FillAnimationsFromChildren();
    return root;
}

}  // namespace

void SamplePopup::RegisterTemplate() {
    ContentTypes::RegisterBuilder("SamplePopup", [](const LoadContext&) -> GameObject& { return Build(); });
}

}  // namespace game
