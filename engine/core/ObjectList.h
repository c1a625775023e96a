// The owned, ordered objects of one owner: a parent's children or a scene's roots. Each object
// knows its slot, so taking one out costs constant time: it leaves a hole, and the next read by
// position closes every hole in one pass. Walks skip holes, so a run of removals (destroying many
// roots in one frame, a pool taking back its items) stays linear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class ObjectList {
public:
    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ~ObjectList();

    std::size_t Size() const { return items_.size() - holes_; }
    bool Empty() const { return Size() == 0; }
    // Appends `object` as the last one.
    void Add(std::unique_ptr<GameObject> object);
    // Takes `object` (which must be listed here) out and hands over its ownership.
    std::unique_ptr<GameObject> Remove(GameObject& object);
    // Position among the listed objects.
    std::size_t IndexOf(const GameObject& object) const;
    GameObject& At(std::size_t index) const;
    // Moves `object` to `index` (already clamped by the caller), keeping the others' order.
    void Move(GameObject& object, std::size_t index);
    // Frees every object in order; the list reads as empty while they go.
    void Clear();

    // Calls `visit(GameObject&)` for each object in order; `visit` returns false to stop. The
    // list must not change during the walk.
    template <class Visit>
    bool ForEach(Visit&& visit) const {
        for (const auto& item : items_) {
            if (item != nullptr && !visit(*item)) {
                return false;
            }
        }
        return true;
    }
    // A copy of the list in order, safe to walk while it changes.
    std::vector<GameObject*> Snapshot() const;

private:
    void Compact() const;

    mutable std::vector<std::unique_ptr<GameObject>> items_;
    mutable std::size_t holes_ = 0;
};

}  // namespace engine
