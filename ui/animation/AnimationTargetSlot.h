// The target of an animation: authored, or, when empty (never set, or its object destroyed),
// the component of that kind on the animation's own object, looked up once and remembered.
// A transform is not a component: its slot keeps the transform's object.
#pragma once

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ui {

// The failure of an animation whose target is missing.
[[noreturn]] inline void FailMissingTarget(const engine::Component& owner) {
    throw engine::InvalidOperationException("Failed to animate '" + owner.Name() +
                                            "': the target component is missing");
}

template <class T>
class AnimationTargetSlot {
public:
    // Null when neither the authored target nor the owner's object has a T.
    T* Get(const engine::Component& owner) {
        if (!target_) {
            target_ = engine::Ref<T>(owner.GetComponent<T>());
        }
        return target_.Get();
    }
    void Set(T* target) { target_ = engine::Ref<T>(target); }
    T& Required(const engine::Component& owner) {
        T* target = Get(owner);
        if (target == nullptr) {
            FailMissingTarget(owner);
        }
        return *target;
    }

private:
    engine::Ref<T> target_;
};

template <>
class AnimationTargetSlot<engine::Transform> {
public:
    engine::Transform* Get(const engine::Component& owner) {
        if (!object_) {
            object_ = engine::Ref<engine::GameObject>(owner.GetGameObject());
        }
        engine::GameObject* object = object_.Get();
        return object == nullptr ? nullptr : &object->GetTransform();
    }
    void Set(engine::Transform* target) {
        object_ = target == nullptr ? engine::Ref<engine::GameObject>()
                                    : engine::Ref<engine::GameObject>(target->GetGameObject());
    }

    engine::Transform& Required(const engine::Component& owner) {
        engine::Transform* target = Get(owner);
        if (target == nullptr) {
            FailMissingTarget(owner);
        }
        return *target;
    }

private:
    engine::Ref<engine::GameObject> object_;
};

}  // namespace ui
