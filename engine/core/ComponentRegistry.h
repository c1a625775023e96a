// The effectively enabled components of one kind, for systems that walk them every frame (the
// renderer's world pass) instead of searching the scenes. A `ListedWhileEnabled<T>` joins its
// kind's list in OnEnable and leaves it in OnDisable and in its destructor; joining and leaving
// take constant time, and the order of the list means nothing (walkers sort by what they need,
// such as GameObject::HierarchyOrder).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class ComponentRegistry {
public:
    // Where a member sits in the list; each member keeps one.
    struct Slot {
        std::size_t index = NotListed;
    };
    static constexpr std::size_t NotListed = ~std::size_t{0};

    void Add(T& member, Slot& slot) {
        if (slot.index != NotListed) {
            return;
        }
        slot.index = entries_.size();
        entries_.push_back(Entry{&member, &slot});
    }
    void Remove(Slot& slot) {
        if (slot.index == NotListed) {
            return;
        }
        Entry last = entries_.back();
        entries_[slot.index] = last;
        last.slot->index = slot.index;
        entries_.pop_back();
        slot.index = NotListed;
    }
    std::size_t Size() const { return entries_.size(); }
    T& At(std::size_t index) const { return *entries_[index].member; }

private:
    struct Entry {
        T* member;
        Slot* slot;
    };
    std::vector<Entry> entries_;
};

template <class T>
class ListedWhileEnabled : public Behaviour {
public:
    static const ComponentRegistry<T>& Listed() { return Registry(); }

protected:
    ListedWhileEnabled() = default;
    ~ListedWhileEnabled() override { Registry().Remove(slot_); }
    void OnEnable() override { Registry().Add(static_cast<T&>(*this), slot_); }
    void OnDisable() override { Registry().Remove(slot_); }

private:
    static ComponentRegistry<T>& Registry() {
        static ComponentRegistry<T> registry;
        return registry;
    }
    typename ComponentRegistry<T>::Slot slot_;
};

}  // namespace engine
