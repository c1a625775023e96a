// Turns a view class into a live view: instantiates the template stored under the class's simple
// name through the scope's asset manager and injects the scope's services into the new tree. No
// cache: every call makes a new instance. Screens and popups end at local position zero under
// their parent; widgets keep the template's local position inside their container. A template
// without a view of the class on its root fails the creation (its instance is released).
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/UIElement.h"
#include "ui/core/ViewType.h"

namespace ui {

class UIPopup;
class UIScreen;
class UIWidget;

class IUIFactory {
public:
    virtual ~IUIFactory() = default;

    template <class T>
    engine::Task<engine::Ref<T>> CreateScreenAsync(engine::Transform* parent) {
        static_assert(std::is_base_of_v<UIScreen, T>, "a screen derives from UIScreen");
        return ViewAs<T>(CreateViewAsync(ViewType::Of<T>(), parent, true));
    }
    template <class T>
    engine::Task<engine::Ref<UIPopup>> CreatePopupAsync(engine::Transform* parent) {
        static_assert(std::is_base_of_v<UIPopup, T>, "a popup derives from UIPopup");
        return ViewAs<UIPopup>(CreateViewAsync(ViewType::Of<T>(), parent, true));
    }
    template <class T>
    engine::Task<engine::Ref<T>> CreateWidgetAsync(engine::RectTransform& container) {
        static_assert(std::is_base_of_v<UIWidget, T>, "a widget derives from UIWidget");
        return ViewAs<T>(CreateViewAsync(ViewType::Of<T>(), &container.GetTransform(), false));
    }
    // Destroys a widget made by CreateWidgetAsync; its object must still exist.
    template <class T>
    void ReleaseWidget(T& widget) {
        ReleaseView(widget);
    }

    // The untyped core. `atOrigin`: the new object's local position is set to zero.
    virtual engine::Task<engine::Ref<UIElement>> CreateViewAsync(const ViewType& type,
                                                                 engine::Transform* parent,
                                                                 bool atOrigin) = 0;
    virtual void ReleaseView(UIElement& view) = 0;
};

}  // namespace ui
