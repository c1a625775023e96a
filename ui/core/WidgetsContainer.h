// The widgets of a screen or popup, in order: the authored ones (filled from the view's tree at
// authoring time) and those added at run time, which live under a child named
// "RuntimeWidgetsContainer" made on first request as the view's first child, so they draw beneath
// the authored content. Registering a widget that is listed already changes nothing.
#pragma once

#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/UIWidget.h"
#include "ui/core/ViewType.h"

namespace ui {

class WidgetsContainer : public engine::Behaviour {
    ENGINE_TYPE_NAME(WidgetsContainer)

public:
    static constexpr const char* RUNTIME_WIDGETS_CONTAINER = "RuntimeWidgetsContainer";

    engine::RectTransform& RuntimeWidgetsContainer();

    template <class T>
    bool ContainsWidget() const {
        return FindWidget(ViewType::Of<T>()) != nullptr;
    }
    template <class T>
    T* FindWidget() const {
        return dynamic_cast<T*>(FindWidget(ViewType::Of<T>()));
    }
    template <class T>
    T* RemoveWidget() {
        return dynamic_cast<T*>(RemoveWidget(ViewType::Of<T>()));
    }
    // The first live widget that is of the type or derives from it; null when none.
    UIWidget* FindWidget(const ViewType& type) const;
    // Unregisters that widget and returns it; null and no change when there is none.
    UIWidget* RemoveWidget(const ViewType& type);

    void RegisterWidget(UIWidget& widget);
    void UnregisterWidget(UIWidget& widget);
    void RefreshWidgets();
    const std::vector<engine::Ref<UIWidget>>& Widgets() const { return widgets_; }
    // Authoring: lists every widget on the object and its active descendants.
    void FillFromChildren();

private:
    std::vector<engine::Ref<UIWidget>> widgets_;
    engine::Ref<engine::RectTransform> runtimeWidgetsContainer_;
};

}  // namespace ui
