// Process-wide pool of collections of any class with a parameterless constructor and `clear()`
// (a set, a deque, a list of TType); a released collection comes back empty.
#pragma once

#include <type_traits>

#include "framework/di/StaticPool.h"

namespace framework {

template <class TCollection, class TType>
class VornCollectionPool : public StaticPool<VornCollectionPool<TCollection, TType>, TCollection> {
    static_assert(std::is_default_constructible_v<TCollection>,
                  "a pooled collection needs a parameterless constructor");

public:
    static void OnRelease(TCollection& collection) { collection.clear(); }
};

}  // namespace framework
