// A value that tells its observers when it changes. Subscribing delivers the current value at
// once; `SetValue` notifies only when the new value differs from the current one (== for values,
// so pointers compare by identity; NaN counts as equal to NaN, so setting NaN again is no change;
// types without == notify on every set); `SetValueAndForceNotify` always notifies.
//
// Re-entrancy: a set made while this property is delivering (from one of its observers, directly
// or through a chain) changes `Value()` at once, but its notification is delivered after the
// current one ends, to every observer subscribed at the moment of that set, in order. So each
// observer sees every value in order, none twice, and the last value it sees is the current one.
// Sets of other properties are delivered at once, which keeps chains of derived values
// synchronous. Observers subscribed during a delivery get the current value and do not receive
// the delivery in progress.
#pragma once

#include <cmath>
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/IDisposable.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/reactive/ObserverList.h"
#include "engine/reactive/Subject.h"

namespace engine {

namespace detail {

template <class T>
bool ReactiveEquals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::equality_comparable<T>) {
        return static_cast<bool>(a == b);
    } else {
        return false;
    }
}

template <class T>
struct PropertyCore : StreamCore<T> {
    template <class... A>
    explicit PropertyCore(A&&... args) : value(std::forward<A>(args)...) {}
    T value;
};

}  // namespace detail

template <class T>
class ReactiveProperty : public IReadOnlyReactiveProperty<T>, public IDisposable {
public:
    ReactiveProperty() : core_(std::make_shared<Core>()) {}
    explicit ReactiveProperty(T initial) : core_(std::make_shared<Core>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    // Destruction detaches the observers without completing them.
    ~ReactiveProperty() override { core_->Close(false); }

    const T& Value() const override { return core_->value; }
    void Value(T value) { SetValue(std::move(value)); }

    void SetValue(T value) {
        if (detail::ReactiveEquals(core_->value, value)) {
            return;
        }
        Publish(std::move(value));
    }
    void SetValueAndForceNotify(T value) { Publish(std::move(value)); }

    // Completes every observer and detaches it. Later sets still change `Value()` but notify
    // nobody; later subscribers are completed at once.
    void Dispose() override {
        auto core = core_;
        core->Close(true);
    }
    bool IsDisposed() const { return core_->completed; }
    bool HasObservers() const { return !core_->observers.Empty(); }

    Observable<T> AsObservable() const override {
        return Observable<T>([weak = std::weak_ptr<Core>(core_)](Observer<T> observer) {
            auto core = weak.lock();
            if (!core) {
                if (observer.onCompleted) {
                    observer.onCompleted();
                }
                return Disposable::Empty();
            }
            return SubscribeTo(core, std::move(observer));
        });
    }

protected:
    Disposable SubscribeCore(Observer<T> observer) const override {
        return SubscribeTo(core_, std::move(observer));
    }

private:
    using Core = detail::PropertyCore<T>;

    void Publish(T value) {
        auto core = core_;
        core->value = value;
        if (core->completed) {
            return;
        }
        core->queue.Post(core->observers, value);
    }

    static Disposable SubscribeTo(const std::shared_ptr<Core>& core, Observer<T> observer) {
        if (core->completed) {
            if (observer.onCompleted) {
                observer.onCompleted();
            }
            return Disposable::Empty();
        }
        auto handle = detail::Attach(core, &Core::observers, std::move(observer));
        std::uint64_t id = core->observers.LastId();
        // A copy, so a set made by the observer cannot change the argument it is looking at.
        const T current = core->value;
        // An observer that throws on its first value is detached again: the caller gets no handle
        // to do it.
        bool rejected = false;
        auto deliverInitial = [&] {
            try {
                core->observers.DeliverOne(id, current);
            } catch (...) {
                rejected = true;
                throw;
            }
        };
        try {
            if (core->queue.IsDelivering()) {
                deliverInitial();
            } else {
                // The initial value is a delivery of its own: a set made inside it is queued behind it.
                core->queue.Run(deliverInitial);
            }
        } catch (...) {
            if (rejected) {
                handle.Dispose();
            }
            throw;
        }
        return handle;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace engine
