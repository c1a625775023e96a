/*
 * Builds view templates in code by creating game objects, adding components and wiring them to a
 * view model by name. The Bind helpers share one path: add the visual component, add a binder that
 * holds the key and the view model, attach what the binder drives, then hand the binder to the
 * controller. Values then flow from the view model through the binder into the component, and
 * clicks go the other way to a named method. Fade expects a root that already has a canvas group,
 * as PopupRoot makes it.
 */
#include "meta/reward/ViewAuthoring.h"

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/binding/EventBinders.h"
#include "ui/binding/VornButtonBinder.h"
#include "ui/components/HaveIconBinder.h"

namespace meta::authoring {

using engine::GameObject;

GameObject& Rect(const char* name, GameObject& parent, engine::Vector2 anchor, engine::Vector2 size,
                 engine::Vector2 position) {
    GameObject& object = GameObject::Create(name, &parent);
    engine::RectTransform::Of(object).SetFixed(anchor, size, position);
    return object;
}

GameObject& Fill(const char* name, GameObject& parent) {
    GameObject& object = GameObject::Create(name, &parent);
    engine::RectTransform::Of(object).SetFullScreenAnchors();
    return object;
}

engine::Image& Panel(GameObject& object, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& Label(GameObject& object, const std::string& text, int size, engine::Color color) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

GameObject& PopupRoot(const char* name) {
    GameObject& root = GameObject::Create(name);
    engine::RectTransform::Of(root).SetFullScreenAnchors();
    root.AddComponent<engine::Canvas>().SetEnabled(false);
    // Fade looks this group up on the root and animates it, so a popup built without it would give
    // its fades no target.
    root.AddComponent<engine::CanvasGroup>();
    return root;
}

engine::Text& BindText(GameObject& object, ui::UIBinderController& controller, ui::BaseViewModel& view,
                       const std::string& key, int size, engine::Color color) {
    // The text starts empty and stays so until the binder delivers a first value.
    engine::Text& text = Label(object, "", size, color);
    auto& binder = object.AddComponent<ui::StringEventBinder>();
    binder.Property().targetName = key;
    binder.SetViewModel(&view);
    // The listener keeps a Ref and tests it on each value, so a text destroyed before the binder
    // is skipped instead of written to.
    binder.TargetEvent().AddPersistentListener(
        [target = engine::Ref<engine::Text>(text)](const std::string& value) {
            if (target) {
                target->SetText(value);
            }
        });
    // Registered last, when the key, the view model and the listener are all in place.
    controller.RegisterBinder(&binder);
    return text;
}

engine::LocalizedText& BindLocalizedText(GameObject& object, ui::UIBinderController& controller,
                                         ui::BaseViewModel& view, const std::string& key, int size,
                                         engine::Color color) {
    // The plain text carries the size, colour and centring; the localized component added next
    // only chooses the entry.
    Label(object, "", size, color);
    auto& localized = object.AddComponent<engine::LocalizedText>();
    auto& binder = object.AddComponent<ui::StringEventBinder>();
    binder.Property().targetName = key;
    binder.SetViewModel(&view);
    binder.TargetEvent().AddPersistentListener(
        [target = engine::Ref<engine::LocalizedText>(localized)](const std::string& entry) {
            if (target) {
                // The observable carries an entry name, not the words to show, so a value must
                // exist as a key in the string table.
                target->SetEntry(STRING_TABLE, entry);
            }
        });
    controller.RegisterBinder(&binder);
    return localized;
}

void BindActive(GameObject& holder, GameObject& target, ui::UIBinderController& controller,
                ui::BaseViewModel& view, const std::string& key, bool inverse) {
    auto& binder = holder.AddComponent<ui::BoolEventBinder>();
    binder.Property().targetName = key;
    binder.SetViewModel(&view);
    binder.TargetEvent().AddPersistentListener(
        [object = engine::Ref<GameObject>(target), inverse](const bool& on) {
            if (object) {
                // Comparing with `inverse` flips the result when it is set: true gives active
                // normally and inactive when inverse, false the opposite.
                object->SetActive(on != inverse);
            }
        });
    controller.RegisterBinder(&binder);
}

ui::AssetHaveIconView& BindIcon(GameObject& object, ui::UIBinderController& controller,
                                ui::BaseViewModel& view, const std::string& key, bool large) {
    // The image comes first because the icon view needs it as its target, and the binder in turn
    // needs the icon view.
    engine::Image& image = Panel(object, engine::Color::White());
    auto& icon = object.AddComponent<ui::AssetHaveIconView>();
    icon.SetIconImage(&image);
    icon.SetIsLargeIcon(large);
    auto& binder = object.AddComponent<ui::HaveIconBinder>();
    binder.Property().targetName = key;
    binder.SetViewModel(&view);
    binder.SetHaveIconImage(&icon);
    controller.RegisterBinder(&binder);
    return icon;
}

ui::VornButton& BindButton(GameObject& object, ui::UIBinderController& controller, ui::BaseViewModel& view,
                           const std::string& method, engine::Color color) {
    engine::Image& image = Panel(object, color);
    auto& button = object.AddComponent<ui::VornButton>();
    button.SetTargetGraphic(&image);
    auto& binder = object.AddComponent<ui::VornButtonBinder>();
    // The name goes into the binder's method slot, not a property slot, so it has to match a
    // method the view model offers for binding.
    binder.Method().targetName = method;
    binder.SetViewModel(&view);
    controller.RegisterBinder(&binder);
    return button;
}

ui::CanvasGroupFadeAnimation& Fade(GameObject& root, const char* name, float from, float to, float seconds) {
    // All fades of one root share a single "Animations" child: the first call creates it, and
    // later calls, say for a hide after a show, find it and add their own child.
    GameObject* animations = nullptr;
    for (GameObject* child : root.Children()) {
        if (child->Name() == "Animations") {
            animations = child;
        }
    }
    if (animations == nullptr) {
        animations = &GameObject::Create("Animations", &root);
    }
    auto& fade = GameObject::Create(name, animations).AddComponent<ui::CanvasGroupFadeAnimation>();
    fade.SetAnimationTarget(root.GetComponent<engine::CanvasGroup>());
    fade.Configure(from, to, seconds);
    return fade;
}

}  // namespace meta::authoring
