/*
 * Keeps the table that resolves a slot and generation pair to an object. Construction claims a
 * slot and gives it a new generation, destruction clears the entry and returns the slot for reuse,
 * and Find compares the two generations. The destroy calls only filter out null and pass the
 * target to Lifecycle.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

struct SlotEntry {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct SlotTable {
    // Slot 0 is never handed out, so a default Ref (slot 0, generation 0) is never alive.
    std::vector<SlotEntry> entries{SlotEntry{}};
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

SlotTable& Table() {
    // Never destroyed: objects freed during static destruction still find it.
    static SlotTable* table = new SlotTable();
    return *table;
}

}  // namespace

Object::Object() {
    SlotTable& t = Table();
    if (!t.freeSlots.empty()) {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(t.entries.size());
        t.entries.push_back(SlotEntry{nullptr, 0});
    }
    // Taken after the push_back above, which may move the entries and would leave an earlier
    // reference dangling.
    SlotEntry& e = t.entries[slot_];
    // A new slot starts at 1, goes to 2 when its object dies and to 3 for the next owner, so a
    // handle holding 1 no longer matches.
    e.generation += 1;
    if (e.generation == 0) {
        e.generation = 1;  // wrapped: 0 belongs to the null handle
    }
    e.object = this;
    generation_ = e.generation;
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    SlotEntry& e = t.entries[slot_];
    // Base destructors run last, so handles still resolve to this object while the derived
    // destructors run.
    e.object = nullptr;
    e.generation += 1;  // every handle taken so far is now dead
    t.freeSlots.push_back(slot_);
    --t.live;
}

bool Object::IsAlive(std::uint32_t slot, std::uint32_t generation) {
    return Find(slot, generation) != nullptr;
}

Object* Object::Find(std::uint32_t slot, std::uint32_t generation) {
    const SlotTable& t = Table();
    // The range check must come before the entry is read, as a handle may carry any number.
    if (slot == 0 || slot >= t.entries.size()) {
        return nullptr;
    }
    const SlotEntry& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

void Object::Destroy(GameObject* object) {
    if (object != nullptr) {
        detail::Lifecycle::QueueDestroy(*object);
    }
}

void Object::Destroy(Component* component) {
    if (component != nullptr) {
        detail::Lifecycle::QueueDestroy(*component);
    }
}

void Object::DestroyImmediate(GameObject* object) {
    if (object != nullptr) {
        detail::Lifecycle::DestroyNow(*object);
    }
}

void Object::DestroyImmediate(Component* component) {
    if (component != nullptr) {
        detail::Lifecycle::DestroyNow(*component);
    }
}

}  // namespace engine
