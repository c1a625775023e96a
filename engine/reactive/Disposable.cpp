/*
 * Copies of a handle share one State, which the first disposal marks, empties of token
 * registrations and then runs, while the AddTo overloads only arrange who will trigger that
 * disposal.
 */
#include "engine/reactive/Disposable.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/reactive/CompositeDisposable.h"

namespace engine {

struct Disposable::State {
    std::function<void()> onDispose;
    std::vector<CancellationRegistration> registrations;
    bool disposed = false;
};

Disposable Disposable::Create(std::function<void()> onDispose) {
    auto state = std::make_shared<State>();
    state->onDispose = std::move(onDispose);
    return Disposable(std::move(state));
}

void Disposable::Dispose() {
    if (!state_ || state_->disposed) {
        return;
    }
    // Keep the state alive: the action may drop the last other copy of this handle.
    auto keep = state_;
    // Set before any callback runs, so a nested Dispose returns early and an action that throws is
    // not run again.
    keep->disposed = true;
    auto action = std::move(keep->onDispose);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    keep->onDispose = nullptr;
    for (auto& registration : keep->registrations) {
        registration.Dispose();
    }
    keep->registrations.clear();
    if (action) {
        action();
    }
}

bool Disposable::IsDisposed() const {
    return !state_ || state_->disposed;
}

Disposable Disposable::AddTo(CompositeDisposable& owner) const {
    owner.Add(*this);
    return *this;
}

Disposable Disposable::AddTo(const CancellationToken& token) const {
    // Also guarantees a non-null state_ below.
    if (IsDisposed()) {
        return *this;
    }
    Disposable self = *this;
    auto registration = token.Register([self]() mutable { self.Dispose(); });
    // An already cancelled token disposes the handle during Register; a registration stored after
    // that would miss the cleanup in Dispose.
    if (!state_->disposed) {
        state_->registrations.push_back(registration);
    }
    return *this;
}

Disposable Disposable::AddTo(Component& component) const {
    return AddTo(component.DestroyCancellationToken());
}

}  // namespace engine
