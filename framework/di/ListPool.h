// The list pool of the injection helpers: lists of T, cleared on release. A pool of its own,
// apart from VornListPool<T>.
#pragma once

#include <vector>

#include "framework/di/StaticPool.h"

namespace framework {

template <class T>
class ListPool : public StaticPool<ListPool<T>, std::vector<T>> {
public:
    static void OnRelease(std::vector<T>& list) { list.clear(); }
};

}  // namespace framework
