// Handles to things that must be undone: a subscription, a listener, a registration. A `Disposable`
// is a cheap shared handle; copies refer to the same action, which runs at most once, on the first
// `Dispose` of any copy. Dropping a handle does NOT dispose it (subscriptions stay active until
// disposed), so tie long-lived handles to a lifetime with `AddTo`.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"

namespace engine {

class CompositeDisposable;
class Component;

class Disposable : public IDisposable {
public:
    // The empty handle: disposing it does nothing.
    Disposable() = default;
    static Disposable Empty() { return {}; }
    static Disposable Create(std::function<void()> onDispose);

    // Runs the action once; later calls, on this or any copy, do nothing.
    void Dispose() override;
    // True after `Dispose`, and for the empty handle.
    bool IsDisposed() const;

    // Hands the handle to `owner`, which disposes it with itself. Returns the handle for chaining.
    Disposable AddTo(CompositeDisposable& owner) const;
    // Disposes the handle when `token` is cancelled (at once when it already is). Disposing the
    // handle earlier releases the token registration.
    Disposable AddTo(const CancellationToken& token) const;
    // Disposes the handle when `component` is destroyed (alone or with its object), before its
    // OnDestroy runs.
    Disposable AddTo(Component& component) const;

    bool operator==(const Disposable& other) const { return state_ == other.state_; }

private:
    struct State;
    explicit Disposable(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace engine
