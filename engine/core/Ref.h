// `Ref<T>`: a safe handle to an engine object (game object, component, scene) or to an interface
// one of them implements. It remembers the object's slot and generation; `Get()` answers null once
// the object has been freed, so a Ref can be kept across frames, compared, hashed and stored after
// its target is gone, and never dangles. Keep Refs, not raw pointers, in anything that outlives
// the current call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}               // NOLINT: a null handle converts implicitly
    Ref(T* target) { Assign(target); }   // NOLINT: taking a handle of a live object is always safe
    Ref(T& target) { Assign(&target); }  // NOLINT

    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : slot_(other.Slot()), generation_(other.Generation()), ptr_(other.Unchecked()) {}

    // The target, or null once it has been freed.
    T* Get() const { return Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    bool IsAlive() const { return Object::IsAlive(slot_, generation_); }
    explicit operator bool() const { return IsAlive(); }

    // Access to a freed target throws instead of touching freed memory.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // Identity: two Refs are equal when they were taken of the same object, alive or not.
    bool operator==(const Ref& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return slot_ == other.Slot() && generation_ == other.Generation();
    }
    // Comparing with null asks whether the target is gone.
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    // Reinterprets the handle as another type of the same object; null when the object is not one.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        if (T* target = Get()) {
            if constexpr (std::is_polymorphic_v<T>) {
                result = Ref<U>(dynamic_cast<U*>(target));
            }
        }
        return result;
    }

    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }
    // The remembered address without the liveness check; only for building other handles.
    T* Unchecked() const { return ptr_; }

private:
    void Assign(T* target) {
        if (target == nullptr) {
            return;
        }
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        if (object == nullptr) {
            return;
        }
        slot_ = object->Slot();
        generation_ = object->Generation();
        ptr_ = target;
    }
    T* Checked() const {
        T* target = Get();
        if (target == nullptr) {
            throw ObjectDisposedException(std::string(TypeNameOf<T>()));
        }
        return target;
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    T* ptr_ = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(ref.Slot()) << 32) | ref.Generation());
    }
};
