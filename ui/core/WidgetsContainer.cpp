/*
 * Keeps an ordered list of references to widgets and answers typed lookups by scanning it from the
 * front. The list does not own the widgets: removing one only drops its entry, and an entry whose
 * widget was destroyed reads as null and is passed over.
 */
#include "ui/core/WidgetsContainer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "ui/core/UIExtensions.h"

namespace ui {

engine::RectTransform& WidgetsContainer::RuntimeWidgetsContainer() {
    if (engine::RectTransform* existing = runtimeWidgetsContainer_.Get()) {
        return *existing;
    }
    auto& object = engine::GameObject::Create(RUNTIME_WIDGETS_CONTAINER);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    object.SetParent(&GetGameObject(), true);
    object.SetAsFirstSibling();
    UIExtensions::SetFullScreenAnchorPreset(rect, &GetTransform());
    engine::Transform& t = object.GetTransform();
    // Set after the parenting and the anchors, so the local transform ends neutral whatever those
    // steps left in it.
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalRotation(engine::Quaternion::Identity());
    runtimeWidgetsContainer_ = rect;
    return rect;
}

UIWidget* WidgetsContainer::FindWidget(const ViewType& type) const {
    for (const auto& widget : widgets_) {
        // Matches rejects null, so destroyed widgets need no separate test here.
        if (type.Matches(widget.Get())) {
            return widget.Get();
        }
    }
    return nullptr;
}

UIWidget* WidgetsContainer::RemoveWidget(const ViewType& type) {
    UIWidget* widget = FindWidget(type);
    if (widget != nullptr) {
        UnregisterWidget(*widget);
    }
    return widget;
}

void WidgetsContainer::RegisterWidget(UIWidget& widget) {
    // Compares by identity, so two widgets of one class can both be listed. A repeat registration
    // also skips the refresh.
    auto it = std::find_if(widgets_.begin(), widgets_.end(), [&widget](const engine::Ref<UIWidget>& listed) {
        return listed.Get() == &widget;
    });
    if (it != widgets_.end()) {
        return;
    }
    // Listed before the refresh, so the widget can already be found from inside its own Refresh.
    widgets_.push_back(widget);
    widget.Refresh();
}

void WidgetsContainer::UnregisterWidget(UIWidget& widget) {
    std::erase_if(widgets_,
                  [&widget](const engine::Ref<UIWidget>& listed) { return listed.Get() == &widget; });
}

void WidgetsContainer::RefreshWidgets() {
    // A refresh may register or remove widgets: walk a copy.
    std::vector<engine::Ref<UIWidget>> widgets = widgets_;
    // A widget removed during the walk is still refreshed if alive; one added during it is
    // refreshed by RegisterWidget instead.
    for (const auto& widget : widgets) {
        if (UIWidget* live = widget.Get()) {
            live->Refresh();
        }
    }
}

void WidgetsContainer::FillFromChildren() {
    // Starts over, so a repeated fill makes no duplicates; earlier entries outside the tree are
    // dropped.
    widgets_.clear();
    for (UIWidget* widget : GetComponentsInChildren<UIWidget>()) {
        widgets_.push_back(widget);
    }
}

}  // namespace ui
