// The read-only face of a `ReactiveProperty`: services expose their state through it so that
// callers can read and observe a value but not set it. Subscribing delivers the current value at
// once, then every change.
#pragma once

#include "engine/reactive/IObservable.h"

namespace engine {

template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
public:
    virtual const T& Value() const = 0;
};

}  // namespace engine
