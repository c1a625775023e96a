// Base of everything the engine owns and hands out by handle: game objects, components and
// scenes. Each live object holds a slot in a process-wide table; the slot's generation changes
// when the object is freed, which is how a `Ref<T>` tells a live target from a dead one without
// ever touching freed memory. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Component;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Identity of this object for handles; unique among live objects.
    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

    // True while the object with this slot and generation has not been freed.
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation);
    // The live object with this slot and generation, or null.
    static Object* Find(std::uint32_t slot, std::uint32_t generation);
    // Number of live objects; tests use it to prove nothing leaked between runs.
    static std::size_t LiveCount();

    // Deferred destruction: the target is destroyed at the end of the frame (the Destruction slot
    // of EndOfFrame) and is fully usable until then. Null does nothing.
    static void Destroy(GameObject* object);
    static void Destroy(GameObject& object) { Destroy(&object); }
    static void Destroy(Component* component);
    static void Destroy(Component& component) { Destroy(&component); }
    // Destroys the target and everything below it now, running every hook before returning.
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(GameObject& object) { DestroyImmediate(&object); }
    static void DestroyImmediate(Component* component);
    static void DestroyImmediate(Component& component) { DestroyImmediate(&component); }

protected:
    Object();

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

}  // namespace engine
