// A task completed by hand: wraps callbacks, events and other outside signals in a `Task<T>`.
// Copies share one task. Completing it resumes its awaiters inline, inside the Set call.
// A source that is never completed leaves its awaiters suspended for good; tie it to a token
// (`token.Register([source] { source.TrySetCanceled(); })`) when its owner can go away first.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"
#include "engine/base/Exceptions.h"

namespace engine {

namespace detail {
[[noreturn]] void ThrowAlreadyCompleted();
}

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(new detail::StandaloneTaskState<T>()) {}
    TaskCompletionSource(const TaskCompletionSource& other) noexcept : state_(other.state_) {
        state_->AddRef();
    }
    TaskCompletionSource& operator=(const TaskCompletionSource& other) noexcept {
        other.state_->AddRef();
        state_->Release();
        state_ = other.state_;
        return *this;
    }
    ~TaskCompletionSource() { state_->Release(); }

    engine::Task<T> Task() const noexcept {
        state_->AddRef();
        return engine::Task<T>(state_);
    }

    template <class U>
    requires(!std::is_void_v<T> && std::is_constructible_v<T, U&&>) bool TrySetResult(U&& value) {
        if (state_->IsCompleted()) {
            return false;
        }
        state_->StoreValue(std::forward<U>(value));
        state_->FinishSucceeded();
        return true;
    }
    template <class U>
    requires(!std::is_void_v<T> && std::is_constructible_v<T, U&&>) void SetResult(U&& value) {
        if (!TrySetResult(std::forward<U>(value))) {
            detail::ThrowAlreadyCompleted();
        }
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (state_->IsCompleted()) {
            return false;
        }
        state_->FinishSucceeded();
        return true;
    }
    void SetResult() requires std::is_void_v<T> {
        if (!TrySetResult()) {
            detail::ThrowAlreadyCompleted();
        }
    }

    // Faults the task; an `OperationCanceledException` cancels it instead.
    bool TrySetException(std::exception_ptr error) {
        if (!error) {
            throw ArgumentNullException("error");
        }
        if (state_->IsCompleted()) {
            return false;
        }
        state_->FinishWithError(std::move(error));
        return true;
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) {
            detail::ThrowAlreadyCompleted();
        }
    }
    template <class E>
    requires std::is_base_of_v<std::exception, std::decay_t<E>>
    void SetException(E&& error) { SetException(std::make_exception_ptr(std::forward<E>(error))); }

    bool TrySetCanceled() {
        if (state_->IsCompleted()) {
            return false;
        }
        state_->FinishCanceled();
        return true;
    }
    void SetCanceled() {
        if (!TrySetCanceled()) {
            detail::ThrowAlreadyCompleted();
        }
    }

private:
    detail::StandaloneTaskState<T>* state_;
};

}  // namespace engine
