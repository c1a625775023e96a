// The read-only face of a `ReactiveCollection`: a list that reports additions, removals,
// replacements, moves, resets and count changes. Binders reach collections through it.
#pragma once

#include <cstddef>

#include "engine/reactive/CollectionEvents.h"
#include "engine/reactive/IObservable.h"
#include "engine/reactive/Unit.h"

namespace engine {

template <class T>
class IReadOnlyReactiveCollection : public IObservableBase {
public:
    virtual int Count() const = 0;
    // Throws `ArgumentOutOfRangeException` outside 0..Count()-1.
    virtual const T& operator[](int index) const = 0;

    virtual Observable<CollectionAddEvent<T>> ObserveAdd() const = 0;
    virtual Observable<CollectionRemoveEvent<T>> ObserveRemove() const = 0;
    virtual Observable<CollectionReplaceEvent<T>> ObserveReplace() const = 0;
    virtual Observable<CollectionMoveEvent<T>> ObserveMove() const = 0;
    virtual Observable<Unit> ObserveReset() const = 0;
    virtual Observable<int> ObserveCountChanged() const = 0;
};

}  // namespace engine
