// A view class as the UI manager and factory see it at run time: its type (compared exactly),
// its simple name (the asset key of its template, and the name in messages), how to find it on
// an object's root and whether a view is one of it (or derives from it). The typed operations of
// the manager, the factory and the widget containers are wrappers that describe their view class
// with `ViewType::Of<T>()` and call an untyped core.
#pragma once

#include <string_view>
#include <typeindex>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ui {

class UIElement;

struct ViewType {
    std::type_index type;
    std::string_view name;
    UIElement* (*find)(engine::GameObject& object);
    UIElement* (*cast)(UIElement* element);

    template <class T>
    static ViewType Of() {
        return ViewType{typeid(T), engine::TypeNameOf<T>(),
                        [](engine::GameObject& object) -> UIElement* { return object.GetComponent<T>(); },
                        [](UIElement* element) -> UIElement* { return dynamic_cast<T*>(element); }};
    }
    bool Matches(UIElement* element) const { return element != nullptr && cast(element) != nullptr; }
};

// The typed handle of an untyped result: null when the view is gone or not a T.
template <class T, class V>
engine::Ref<T> ViewAs(const engine::Ref<V>& view) {
    return engine::Ref<T>(dynamic_cast<T*>(view.Get()));
}

template <class T, class V>
engine::Task<engine::Ref<T>> ViewAs(engine::Task<engine::Ref<V>> task) {
    engine::Ref<V> view = co_await task;
    co_return ViewAs<T>(view);
}

}  // namespace ui
