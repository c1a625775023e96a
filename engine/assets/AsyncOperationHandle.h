// Handles of asset-system operations (loads, instantiations, location and size queries,
// downloads). An operation runs on the frame loop: it advances at the update step (LoopSlot::Tasks)
// and reports completion there, so awaiting code resumes at update timing. `WaitForCompletion`
// finishes it at once on the calling (main) thread instead.
//
// A handle is a cheap copyable reference to its operation. `Release` gives the operation's result
// back (one reference of a loaded asset; an instance is destroyed) and invalidates every copy of the
// handle. An operation released before it finished completes at the next update with an empty
// result and leaves nothing behind.
//
// Failures: the status is Failed and `OperationException` holds the error; a blocking wait then
// answers an empty result, and the task of the handle is faulted with the error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace detail {

// The work of one operation. Kept apart from the operation so typed operations need no subclass.
class OperationDriver {
public:
    virtual ~OperationDriver() = default;
    // Does the work; returns true when finished. Throws to fail.
    virtual bool Step(bool blocking) = 0;
    // Gives back what a finished, succeeded operation holds.
    virtual void GiveBack() {}
    // Cleans up a run that ends without success (failed or released before finishing).
    virtual void Abandon() {}
    virtual float Progress() const { return 0.0f; }
};

class AsyncOperationBase {
public:
    AsyncOperationBase() = default;
    AsyncOperationBase(const AsyncOperationBase&) = delete;
    AsyncOperationBase& operator=(const AsyncOperationBase&) = delete;
    virtual ~AsyncOperationBase();

    bool IsDone() const { return status_ != AsyncOperationStatus::None; }
    AsyncOperationStatus Status() const { return status_; }
    const std::exception_ptr& Error() const { return error_; }
    float PercentComplete() const { return IsDone() ? 1.0f : Progress(); }
    bool IsReleased() const { return released_; }

    // Advances the operation once; with `blocking` it runs to the end. Errors finish it as failed.
    void Update(bool blocking);
    void Release();
    // Completes (never faulted) once the operation is done.
    Task<> Completion() const { return completion_.Task(); }

    void SetDriver(std::shared_ptr<OperationDriver> driver) { driver_ = std::move(driver); }
    // Releases the operation as soon as it has finished.
    void SetAutoRelease() { autoRelease_ = true; }
    // Ends a pending operation as failed (the asset system shutting down).
    void Fail(std::exception_ptr error);

private:
    float Progress() const { return driver_ != nullptr ? driver_->Progress() : 0.0f; }
    void Finish(AsyncOperationStatus status, std::exception_ptr error);

    std::shared_ptr<OperationDriver> driver_;
    bool autoRelease_ = false;

    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::exception_ptr error_;
    bool released_ = false;
    bool stepping_ = false;
    TaskCompletionSource<> completion_;
};

template <class R>
class AsyncOperation final : public AsyncOperationBase {
public:
    R result{};
};

// Starts an operation on the frame loop (see Assets.cpp).
void Schedule(std::shared_ptr<AsyncOperationBase> operation);

template <class R>
Task<R> AwaitOperation(std::shared_ptr<AsyncOperation<R>> operation) {
    co_await operation->Completion();
    if (operation->Status() == AsyncOperationStatus::Failed) {
        std::rethrow_exception(operation->Error());
    }
    co_return operation->result;
}

}  // namespace detail

template <class R = void>
class AsyncOperationHandle;

// The untyped handle: everything but the result.
template <>
class AsyncOperationHandle<void> {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<detail::AsyncOperationBase> operation)
        : operation_(std::move(operation)) {}

    // False for an empty handle and once the operation has been released.
    bool IsValid() const { return operation_ != nullptr && !operation_->IsReleased(); }
    bool IsDone() const { return operation_ != nullptr && operation_->IsDone(); }
    float PercentComplete() const { return operation_ != nullptr ? operation_->PercentComplete() : 0.0f; }
    AsyncOperationStatus Status() const {
        return operation_ != nullptr ? operation_->Status() : AsyncOperationStatus::None;
    }
    std::exception_ptr OperationException() const {
        return operation_ != nullptr ? operation_->Error() : nullptr;
    }

    // Runs the operation to its end now.
    void WaitForCompletion() const {
        if (IsValid()) {
            operation_->Update(true);
        }
    }
    // Returns false for a handle that was empty or already released.
    bool Release() const {
        if (!IsValid()) {
            return false;
        }
        operation_->Release();
        return true;
    }
    // Completes when the operation is done; faulted with its error when it failed.
    engine::Task<> Task() const { return AwaitDone(operation_); }

    bool operator==(const AsyncOperationHandle<void>& other) const { return operation_ == other.operation_; }
    const detail::AsyncOperationBase* Operation() const { return operation_.get(); }

protected:
    static engine::Task<> AwaitDone(std::shared_ptr<detail::AsyncOperationBase> operation) {
        if (operation == nullptr) {
            throw InvalidOperationException("Failed to await operation: the handle is empty");
        }
        co_await operation->Completion();
        if (operation->Status() == AsyncOperationStatus::Failed) {
            std::rethrow_exception(operation->Error());
        }
    }

    std::shared_ptr<detail::AsyncOperationBase> operation_;
};

template <class R>
class AsyncOperationHandle : public AsyncOperationHandle<void> {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<detail::AsyncOperation<R>> operation)
        : AsyncOperationHandle<void>(operation), typed_(std::move(operation)) {}

    // The result of a succeeded operation; empty otherwise.
    R Result() const {
        if (typed_ == nullptr || typed_->Status() != AsyncOperationStatus::Succeeded ||
            typed_->IsReleased()) {
            return R{};
        }
        return typed_->result;
    }
    // Finishes the operation now and answers its result (empty when it failed).
    R WaitForCompletion() const {
        AsyncOperationHandle<void>::WaitForCompletion();
        return Result();
    }
    // The result as a task: faulted with the operation's error when it failed.
    engine::Task<R> Task() const {
        if (typed_ == nullptr) {
            return engine::Task<R>::FromException(
                InvalidOperationException("Failed to await operation: the handle is empty"));
        }
        return detail::AwaitOperation<R>(typed_);
    }
    auto operator co_await() const { return Task().operator co_await(); }

private:
    std::shared_ptr<detail::AsyncOperation<R>> typed_;
};

}  // namespace engine

template <class R>
struct std::hash<engine::AsyncOperationHandle<R>> {
    std::size_t operator()(const engine::AsyncOperationHandle<R>& handle) const noexcept {
        return std::hash<const void*>{}(handle.Operation());
    }
};
