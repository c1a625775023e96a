// Process-wide pool of lists of TType; a released list comes back empty.
#pragma once

#include <vector>

#include "framework/di/StaticPool.h"

namespace framework {

template <class TType>
class VornListPool : public StaticPool<VornListPool<TType>, std::vector<TType>> {
public:
    static void OnRelease(std::vector<TType>& list) { list.clear(); }
};

}  // namespace framework
