// The shared machinery of the process-wide pools: one ObjectPool per pool class (so per type
// argument), made on first use and kept for the whole run, with the settings every static pool
// uses (nothing made ahead, room for 10, at most 10000 kept, double releases refused). A pool
// class derives from StaticPool<itself, object type> and supplies `static void OnRelease(T&)`
// and, when a plain `std::make_shared<T>()` will not do, `static std::shared_ptr<T> Create()`.
#pragma once

#include <memory>

#include "framework/di/ObjectPool.h"

namespace framework {

template <class Pool, class T>
class StaticPool {
public:
    using ValueType = T;

    static std::shared_ptr<T> Get() { return Instance().Get(); }
    // Also hands back a scoped handle whose disposal releases the object.
    [[nodiscard]] static PooledObject<T> Get(std::shared_ptr<T>& value) { return Instance().Get(value); }
    static void Release(std::shared_ptr<T> toRelease) { Instance().Release(std::move(toRelease)); }
    static std::size_t CountInactive() { return Instance().CountInactive(); }

    static std::shared_ptr<T> Create() { return std::make_shared<T>(); }

private:
    static ObjectPool<T>& Instance() {
        static ObjectPool<T> pool([] {
            typename ObjectPool<T>::Settings settings;
            settings.create = [] { return Pool::Create(); };
            settings.onRelease = [](T& object) { Pool::OnRelease(object); };
            settings.collectionCheck = true;
            settings.defaultCapacity = 10;
            settings.maxSize = 10000;
            return settings;
        }());
        return pool;
    }
};

}  // namespace framework
