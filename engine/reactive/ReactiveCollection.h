// A list that reports its changes. Every change notifies its own stream (add, remove, replace,
// move, reset) and, when the size changed, the count stream, in that order.
//
// All streams of one collection share one delivery queue: a change made from inside any of its
// notifications is reported after the notification in progress, to the observers subscribed at
// the moment of the change. Observers never see the reports of two changes interleaved.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/reactive/IReadOnlyReactiveCollection.h"
#include "engine/reactive/ObserverList.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

namespace engine {

template <class T>
class ReactiveCollection : public IReadOnlyReactiveCollection<T>, public IDisposable {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items) { core_->items = std::move(items); }
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;
    ~ReactiveCollection() override { core_->Detach(false); }

    int Count() const override { return static_cast<int>(core_->items.size()); }
    const T& operator[](int index) const override {
        CheckIndex(index, Count() - 1);
        return core_->items[static_cast<std::size_t>(index)];
    }
    const_iterator begin() const { return core_->items.begin(); }
    const_iterator end() const { return core_->items.end(); }
    const std::vector<T>& Items() const { return core_->items; }

    int IndexOf(const T& item) const {
        auto it = std::find_if(core_->items.begin(), core_->items.end(),
                               [&](const T& other) { return detail::ReactiveEquals(other, item); });
        return it == core_->items.end() ? -1 : static_cast<int>(it - core_->items.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Add(T item) { Insert(Count(), std::move(item)); }

    void Insert(int index, T item) {
        CheckIndex(index, Count());
        auto core = core_;
        core->items.insert(core->items.begin() + index, item);
        Report(core, &Core::added, CollectionAddEvent<T>{index, std::move(item)}, true);
    }

    // Removes the first item equal to `item`; false when there is none.
    bool Remove(const T& item) {
        int index = IndexOf(item);
        if (index < 0) {
            return false;
        }
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int index) {
        CheckIndex(index, Count() - 1);
        auto core = core_;
        T removed = std::move(core->items[static_cast<std::size_t>(index)]);
        core->items.erase(core->items.begin() + index);
        Report(core, &Core::removed, CollectionRemoveEvent<T>{index, std::move(removed)}, true);
    }

    // Replaces the item at `index` (the index setter of the list).
    void SetItem(int index, T item) {
        CheckIndex(index, Count() - 1);
        auto core = core_;
        T old = std::exchange(core->items[static_cast<std::size_t>(index)], item);
        Report(core, &Core::replaced, CollectionReplaceEvent<T>{index, std::move(old), std::move(item)},
               false);
    }

    void Move(int oldIndex, int newIndex) {
        CheckIndex(oldIndex, Count() - 1);
        CheckIndex(newIndex, Count() - 1);
        auto core = core_;
        auto& items = core->items;
        T value = items[static_cast<std::size_t>(oldIndex)];
        if (oldIndex < newIndex) {
            std::rotate(items.begin() + oldIndex, items.begin() + oldIndex + 1, items.begin() + newIndex + 1);
        } else {
            std::rotate(items.begin() + newIndex, items.begin() + oldIndex, items.begin() + oldIndex + 1);
        }
        Report(core, &Core::moved, CollectionMoveEvent<T>{oldIndex, newIndex, std::move(value)}, false);
    }

    // Empties the list and reports a reset (and the count change, when it was not empty).
    void Clear() {
        auto core = core_;
        bool wasEmpty = core->items.empty();
        core->items.clear();
        Report(core, &Core::reset, Unit{}, !wasEmpty);
    }

    // Completes every stream's observers and detaches them; the list itself stays usable.
    void Dispose() override { core_->Detach(true); }

    Observable<CollectionAddEvent<T>> ObserveAdd() const override {
        return detail::ObserveList(core_, &Core::added);
    }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const override {
        return detail::ObserveList(core_, &Core::removed);
    }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const override {
        return detail::ObserveList(core_, &Core::replaced);
    }
    Observable<CollectionMoveEvent<T>> ObserveMove() const override {
        return detail::ObserveList(core_, &Core::moved);
    }
    Observable<Unit> ObserveReset() const override { return detail::ObserveList(core_, &Core::reset); }
    // The new count after each change of size (not the current count on subscription).
    Observable<int> ObserveCountChanged() const override {
        return detail::ObserveList(core_, &Core::countChanged);
    }

private:
    struct Core {
        std::vector<T> items;
        detail::DeliveryQueue queue;
        detail::ObserverList<CollectionAddEvent<T>> added;
        detail::ObserverList<CollectionRemoveEvent<T>> removed;
        detail::ObserverList<CollectionReplaceEvent<T>> replaced;
        detail::ObserverList<CollectionMoveEvent<T>> moved;
        detail::ObserverList<Unit> reset;
        detail::ObserverList<int> countChanged;
        bool completed = false;

        void Detach(bool notify) {
            if (completed) {
                return;
            }
            completed = true;
            queue.Clear();
            detail::ErrorCollector errors;
            errors.Run([&] { added.DetachAll(notify); });
            errors.Run([&] { removed.DetachAll(notify); });
            errors.Run([&] { replaced.DetachAll(notify); });
            errors.Run([&] { moved.DetachAll(notify); });
            errors.Run([&] { reset.DetachAll(notify); });
            errors.Run([&] { countChanged.DetachAll(notify); });
            errors.Rethrow();
        }
    };

    // Reports one change: its own stream, then the new count when the size changed. Both reports
    // form one delivery, so a change made by an observer is reported after both.
    template <class E>
    static void Report(const std::shared_ptr<Core>& core, detail::ObserverList<E> Core::*stream, E event,
                       bool countChanged) {
        std::uint64_t streamLimit = ((*core).*stream).LastId();
        std::uint64_t countLimit = core->countChanged.LastId();
        int count = static_cast<int>(core->items.size());
        core->queue.Run(
            [core, stream, event = std::move(event), countChanged, streamLimit, countLimit, count] {
                detail::ErrorCollector errors;
                errors.Run([&] { ((*core).*stream).Deliver(streamLimit, event); });
                if (countChanged) {
                    errors.Run([&] { core->countChanged.Deliver(countLimit, count); });
                }
                errors.Rethrow();
            });
    }

    static void CheckIndex(int index, int max) {
        if (index < 0 || index > max) {
            throw ArgumentOutOfRangeException(
                "index",
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
    }

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
