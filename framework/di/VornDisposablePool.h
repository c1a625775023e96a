// Process-wide pool of disposable objects: a released object is disposed and later handed out
// again, so its Dispose must leave it reusable.
#pragma once

#include <type_traits>

#include "engine/base/IDisposable.h"
#include "framework/di/StaticPool.h"

namespace framework {

template <class T>
class VornDisposablePool : public StaticPool<VornDisposablePool<T>, T> {
    static_assert(std::is_base_of_v<engine::IDisposable, T>, "VornDisposablePool holds IDisposable objects");

public:
    static void OnRelease(T& object) { object.Dispose(); }
};

}  // namespace framework
