// An event whose listeners come from authored content: the persistent listeners are assigned
// when the component is built and are stored with it; code may add runtime listeners on top.
// `Invoke` calls the persistent listeners first, in their order, then the runtime ones in the
// order they were added. Copying the event (cloning authored content) copies the persistent
// listeners only; runtime listeners belong to the instance they were added to.
//
// Listeners may add or remove listeners while the event is invoked: removed runtime listeners
// that have not run yet are skipped, added ones run from the next invoke on. A listener that
// throws does not stop the others; the first error is rethrown after all of them ran.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/reactive/ObserverList.h"

namespace engine {

// Identifies one runtime listener of an `AuthoredEvent`.
struct ListenerHandle {
    std::uint64_t id = 0;
    bool operator==(const ListenerHandle&) const = default;
};

template <class... Args>
class AuthoredEvent {
public:
    using Listener = std::function<void(const Args&...)>;

    AuthoredEvent() = default;
    explicit AuthoredEvent(std::vector<Listener> persistent) {
        SetPersistentListeners(std::move(persistent));
    }
    AuthoredEvent(const AuthoredEvent& other) : persistent_(other.persistent_) {}
    AuthoredEvent& operator=(const AuthoredEvent& other) {
        persistent_ = other.persistent_;
        return *this;
    }
    ~AuthoredEvent() { runtime_->DetachAll(false); }

    // Authoring: replaces the persistent listeners / appends one.
    void SetPersistentListeners(std::vector<Listener> listeners) {
        std::erase_if(listeners, [](const Listener& listener) { return !listener; });
        persistent_ = std::make_shared<const std::vector<Listener>>(std::move(listeners));
    }
    void AddPersistentListener(Listener listener) {
        if (!listener) {
            throw ArgumentNullException("listener");
        }
        auto copy = persistent_ ? *persistent_ : std::vector<Listener>{};
        copy.push_back(std::move(listener));
        persistent_ = std::make_shared<const std::vector<Listener>>(std::move(copy));
    }
    int GetPersistentEventCount() const { return persistent_ ? static_cast<int>(persistent_->size()) : 0; }

    ListenerHandle AddListener(Listener listener) {
        if (!listener) {
            throw ArgumentNullException("listener");
        }
        return ListenerHandle{runtime_->Add(std::move(listener))};
    }
    // Removes one runtime listener; removing an unknown or already removed handle does nothing.
    void RemoveListener(ListenerHandle handle) { runtime_->Remove(handle.id); }
    // Removes every runtime listener; the persistent ones stay.
    void RemoveAllListeners() { runtime_->DetachAll(false); }
    bool HasListeners() const { return GetPersistentEventCount() > 0 || !runtime_->Empty(); }

    void Invoke(const Args&... args) {
        // Snapshots: a listener may replace the lists while they are walked.
        auto persistent = persistent_;
        auto runtime = runtime_;
        std::uint64_t limit = runtime->LastId();
        detail::ErrorCollector errors;
        if (persistent) {
            for (const auto& listener : *persistent) {
                errors.Run([&] { listener(args...); });
            }
        }
        errors.Run([&] { runtime->Deliver(limit, args...); });
        errors.Rethrow();
    }

private:
    using List = detail::ObserverList<Args...>;
    std::shared_ptr<const std::vector<Listener>> persistent_;
    std::shared_ptr<List> runtime_ = std::make_shared<List>();
};

}  // namespace engine
