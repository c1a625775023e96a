/*
 * Stores owned objects in order and lets each remember its index in the vector. Remove leaves a
 * null hole so that the other indices stay valid, while IndexOf, At and Move call Compact first
 * because they need true positions. Add, Remove and Move also report the hierarchy change to
 * GameObject.
 */
#include "engine/core/ObjectList.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

ObjectList::~ObjectList() {
    Clear();
}

void ObjectList::Add(std::unique_ptr<GameObject> object) {
    GameObject::MarkHierarchyChanged();
    object->listSlot_ = static_cast<std::uint32_t>(items_.size());
    items_.push_back(std::move(object));
}

std::unique_ptr<GameObject> ObjectList::Remove(GameObject& object) {
    GameObject::MarkHierarchyChanged();
    std::unique_ptr<GameObject> owned = std::move(items_[object.listSlot_]);
    if (object.listSlot_ + 1 == items_.size()) {
        items_.pop_back();
        // Trims holes that have become trailing, so the last entry is never null. Removing B from
        // A, B, C leaves one hole; removing C then pops both entries and leaves A with no holes.
        while (!items_.empty() && items_.back() == nullptr) {
            items_.pop_back();
            --holes_;
        }
    } else {
        ++holes_;
    }
    return owned;
}

void ObjectList::Compact() const {
    if (holes_ == 0) {
        return;
    }
    std::erase(items_, nullptr);
    holes_ = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->listSlot_ = static_cast<std::uint32_t>(i);
    }
}

std::size_t ObjectList::IndexOf(const GameObject& object) const {
    Compact();
    return object.listSlot_;
}

GameObject& ObjectList::At(std::size_t index) const {
    Compact();
    return *items_[index];
}

void ObjectList::Move(GameObject& object, std::size_t index) {
    GameObject::MarkHierarchyChanged();
    Compact();
    std::size_t current = object.listSlot_;
    auto from = items_.begin() + static_cast<std::ptrdiff_t>(current);
    auto to = items_.begin() + static_cast<std::ptrdiff_t>(index);
    // Moving D from 3 to 1 in A, B, C, D rotates the range to give A, D, B, C.
    if (index < current) {
        std::rotate(to, from, from + 1);
    } else if (index > current) {
        std::rotate(from, from + 1, to + 1);
    }
    // Only entries between the two positions have shifted, so only their slots need renewing.
    for (std::size_t i = std::min(index, current); i <= std::max(index, current); ++i) {
        items_[i]->listSlot_ = static_cast<std::uint32_t>(i);
    }
}

void ObjectList::Clear() {
    // Plain release, like the vector it replaces: members go first to last.
    std::vector<std::unique_ptr<GameObject>> items = std::move(items_);
    items_.clear();
    // Reset before the objects are freed; Size subtracts it from the now empty vector and would
    // otherwise wrap around.
    holes_ = 0;
    items.clear();
}

// The pointers are not owning, so one goes stale if its object is freed during the caller's walk.
std::vector<GameObject*> ObjectList::Snapshot() const {
    std::vector<GameObject*> list;
    list.reserve(Size());
    for (const auto& item : items_) {
        if (item != nullptr) {
            list.push_back(item.get());
        }
    }
    return list;
}

}  // namespace engine
