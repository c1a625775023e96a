// A pool of reusable objects of one type, the building block of the static pools (VornListPool
// and friends). `Get` hands out a kept object or makes a new one; `Release` runs the release
// action and keeps the object for a later `Get` until `maxSize` objects are kept, then lets it go.
// With the collection check on, releasing an object that is already in the pool throws
// InvalidOperationException and leaves the pool as it was.
//
// Objects are shared handles so that identity survives the round trip: the object released is
// the object handed out next. The pool is the only owner of a kept object; between `Get` and
// `Release` the taker owns it. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"

namespace framework {

template <class T>
class ObjectPool;

// Releases its object to its pool when disposed or destroyed, once.
template <class T>
class PooledObject {
public:
    PooledObject(ObjectPool<T>& pool, std::shared_ptr<T> object) : pool_(&pool), object_(std::move(object)) {}
    PooledObject(PooledObject&& other) noexcept
        : pool_(std::exchange(other.pool_, nullptr)), object_(std::move(other.object_)) {}
    PooledObject& operator=(PooledObject&& other) noexcept {
        if (this != &other) {
            Dispose();
            pool_ = std::exchange(other.pool_, nullptr);
            object_ = std::move(other.object_);
        }
        return *this;
    }
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    ~PooledObject() { Dispose(); }

    void Dispose() {
        if (auto* pool = std::exchange(pool_, nullptr)) {
            pool->Release(std::move(object_));
        }
    }

private:
    ObjectPool<T>* pool_;
    std::shared_ptr<T> object_;
};

template <class T>
class ObjectPool {
public:
    struct Settings {
        std::function<std::shared_ptr<T>()> create = [] { return std::make_shared<T>(); };
        std::function<void(T&)> onGet;
        std::function<void(T&)> onRelease;
        std::function<void(T&)> onDestroy;
        bool collectionCheck = true;
        std::size_t defaultCapacity = 10;
        std::size_t maxSize = 10000;
    };

    explicit ObjectPool(Settings settings) : settings_(std::move(settings)) {
        kept_.reserve(settings_.defaultCapacity);
        if (settings_.collectionCheck) {
            keptSet_.reserve(settings_.defaultCapacity);
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    std::shared_ptr<T> Get() {
        std::shared_ptr<T> object;
        if (kept_.empty()) {
            object = settings_.create();
            ++countAll_;
        } else {
            object = std::move(kept_.back());
            kept_.pop_back();
            keptSet_.erase(object.get());
        }
        if (settings_.onGet) {
            settings_.onGet(*object);
        }
        return object;
    }

    // Also hands back a handle whose disposal releases the object.
    [[nodiscard]] PooledObject<T> Get(std::shared_ptr<T>& value) {
        value = Get();
        return PooledObject<T>(*this, value);
    }

    void Release(std::shared_ptr<T> object) {
        if (!object) {
            throw engine::ArgumentNullException("toRelease");
        }
        if (settings_.collectionCheck && keptSet_.contains(object.get())) {
            throw engine::InvalidOperationException("Failed to release '" +
                                                    std::string(engine::TypeNameOf<T>()) +
                                                    "': the object is already in the pool");
        }
        if (settings_.onRelease) {
            settings_.onRelease(*object);
        }
        if (kept_.size() < settings_.maxSize) {
            if (settings_.collectionCheck) {
                keptSet_.insert(object.get());
            }
            kept_.push_back(std::move(object));
        } else {
            if (settings_.onDestroy) {
                settings_.onDestroy(*object);
            }
            --countAll_;
        }
    }

    std::size_t CountInactive() const { return kept_.size(); }
    // Objects made by the pool and not yet discarded, kept or handed out.
    std::size_t CountAll() const { return countAll_; }

private:
    Settings settings_;
    std::vector<std::shared_ptr<T>> kept_;
    std::unordered_set<const T*> keptSet_;
    std::size_t countAll_ = 0;
};

}  // namespace framework
