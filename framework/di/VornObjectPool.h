// Process-wide pool of plain objects. Nothing is reset on release: an object comes back exactly
// as it was given back, so whoever takes one sets every field it uses.
#pragma once

#include "framework/di/StaticPool.h"

namespace framework {

template <class T>
class VornObjectPool : public StaticPool<VornObjectPool<T>, T> {
public:
    static void OnRelease(T& object) { (void)object; }
};

}  // namespace framework
