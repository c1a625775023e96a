// Base of the binders of one component of type T on the binder's own object. The component is
// fetched when it is first needed (at binding, before the binder itself has woken) and again
// whenever the one held is gone.
#pragma once

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "ui/binding/BaseBinderComponent.h"

namespace ui {

template <class T>
class ComponentBinder : public AutoBinderComponent {
public:
    // Null when the object has none.
    T* TargetComponent() {
        if (!targetComponent_) {
            targetComponent_ = GetComponent<T>();
        }
        return targetComponent_.Get();
    }

protected:
    ComponentBinder() = default;

    // Throws InvalidOperationException when the object has no T.
    T& Target() {
        T* target = TargetComponent();
        if (target == nullptr) {
            throw engine::InvalidOperationException("Failed to bind '" + Name() + "': it has no " +
                                                    std::string(engine::TypeNameOf<T>()));
        }
        return *target;
    }

private:
    engine::Ref<T> targetComponent_;
};

}  // namespace ui
