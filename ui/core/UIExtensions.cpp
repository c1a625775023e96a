/*
 * Reparents a rectangle and stretches it over its parent, with the view overload forwarding to the
 * rectangle one.
 */
#include "ui/core/UIExtensions.h"

#include "engine/core/GameObject.h"
#include "ui/core/UIElement.h"

namespace ui {

void UIExtensions::SetFullScreenAnchorPreset(engine::RectTransform& rect, engine::Transform* parent) {
    engine::GameObject& object = rect.GetGameObject();
    engine::GameObject* target = parent != nullptr ? &parent->GetGameObject() : object.Parent();
    object.SetParent(target, false);
    // The pivot is read back and passed in again, so the rectangle keeps its own while everything
    // else is reset.
    rect.SetPlacement({0.0f, 0.0f}, {1.0f, 1.0f}, rect.Pivot(), {0.0f, 0.0f}, {0.0f, 0.0f});
    object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void UIExtensions::SetFullScreenAnchorPreset(UIElement& element, engine::Transform* parent) {
    SetFullScreenAnchorPreset(engine::RectTransform::Of(element.GetGameObject()), parent);
}

}  // namespace ui
