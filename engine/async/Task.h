// Async tasks on C++20 coroutines: the engine's awaitable unit of work.
//
// How a task behaves
// - A coroutine returning `Task<T>` (write `Task<>` for no value) STARTS AT ONCE and runs
//   synchronously up to its first real suspension; the caller gets the task back only then.
// - Awaiting a task that has already completed continues synchronously: no frame is lost.
// - When a task completes, the coroutines awaiting it resume inline, inside the call that
//   completed it, in the order in which they began to await. Several awaiters may await one task;
//   `Task` is a cheap copyable handle to shared state.
// - Outcomes: succeeded; faulted (the error is rethrown to every awaiter and by `GetResult`);
//   cancelled (an `OperationCanceledException` that escapes the coroutine, for example from a wait
//   whose token was cancelled). `IsCanceled` and `IsFaulted` tell the two apart.
// - Very deep chains of inline resumptions are flattened: past a fixed nesting depth a
//   continuation runs as soon as the stack has unwound, still before the completing call returns.
// - A default-constructed task counts as completed successfully (with a default value).
// - `co_await` and `GetResult` hand out a copy of the value, since several awaiters may read it:
//   `Task<T>` needs a copyable `T` (hold move-only results through a shared pointer).
// - `Forget()` drops a task on purpose; if it fails, the error goes to the unobserved-error handler
//   of `TaskScheduler` (by default `Log::Exception`); cancellation is not reported.
//
// Lifetime rule
//   A coroutine started by a component or a service must not outlive the object it uses. Pass the
//   component's `DestroyCancellationToken()`, or the service's dispose token, to every wait it
//   awaits. Cancelling the token drops the wait from the frame loop at once and resumes the
//   coroutine with `OperationCanceledException` while the object still exists, so the coroutine
//   unwinds and is never resumed after the object is gone. A coroutine that awaits a child task
//   passes the token on to the child.
//
// Rules for g++ 12 (measured on this toolchain)
// - Coroutine lambdas capture nothing: a capturing coroutine lambda with `co_await` inside an
//   expression double-frees. Pass what the lambda needs as parameters instead.
// - Coroutines take no reference parameters that are used after a suspension: the referenced
//   object may be gone by then. Take parameters by value (a `Task`, a token, a pointer whose
//   owner outlives the coroutine by the lifetime rule above).
// - Tasks are eager on purpose: lazily started tasks recurse through every synchronously
//   completing child and overflow the stack at -O0/-O1; an eager child that has completed is
//   simply read.
// - Symmetric transfer is not a tail call in unoptimised builds, so completions resume awaiters
//   through a bounded-depth trampoline instead; likewise a frame freeing the frames of the tasks
//   it held queues them instead of freeing them recursively.
// - A braced initializer list that lives across an await fails to compile ("array used as
//   initializer"); fill the container element by element before the await.
//
// Threads: tasks live on the main thread. The only crossing is `SwitchToMainThread`
// (MainThreadDispatcher.h), which may be awaited on another thread. Reference counts are plain
// counters: a coroutine started on another thread touches its task only before it hops over.
//
// Coroutine frames come from per-thread free lists of a few size classes (AllocateFrame), so a
// short-lived task costs no heap call; the lists are reached only through out-of-line calls,
// never through a thread-local address kept across a suspension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Coroutine.h"
#include "engine/base/Exceptions.h"

namespace engine {

enum class TaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;

namespace detail {

// Resumes an awaiting coroutine: inline while resumptions nest shallowly, through a queue drained by
// the outermost resumption otherwise.
void ResumeAwaiter(coro::coroutine_handle<> awaiter) noexcept;
class TaskStateBase;
// Frees a state whose last reference went. A frame being freed releases the tasks it held, which
// may free further frames; those are queued and freed one after another instead of recursing.
void DestroyState(TaskStateBase& state) noexcept;
bool IsCancellation(const std::exception_ptr& error) noexcept;
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
void ReportUnobservedException(const std::exception_ptr& error) noexcept;
std::exception_ptr MakeCanceledError();
[[noreturn]] void ThrowNotCompleted();

// Outcome and awaiters of one task. Reference counted: each `Task` handle holds one reference, and
// so does whatever will complete it (a running coroutine, a completion source, a frame wait).
class TaskStateBase {
public:
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    void AddRef() noexcept { ++refs_; }
    void Release() noexcept {
        if (--refs_ == 0) {
            DestroyState(*this);
        }
    }

    TaskStatus Status() const noexcept { return status_; }
    bool IsCompleted() const noexcept { return status_ != TaskStatus::Pending; }
    const std::exception_ptr& Error() const noexcept { return error_; }

    void AddAwaiter(coro::coroutine_handle<> awaiter) {
        if (!firstAwaiter_) {
            firstAwaiter_ = awaiter;
            return;
        }
        if (!moreAwaiters_) {
            moreAwaiters_ = std::make_unique<std::vector<coro::coroutine_handle<>>>();
        }
        moreAwaiters_->push_back(awaiter);
    }

    // Throws the error of a faulted or cancelled task, or because the task has not completed.
    void ThrowIfNotSucceeded() const {
        if (status_ == TaskStatus::Succeeded) {
            return;
        }
        if (status_ == TaskStatus::Pending) {
            ThrowNotCompleted();
        }
        std::rethrow_exception(error_);
    }

    // Marks the task completed (a value must be stored first) and resumes its awaiters in order.
    void FinishSucceeded() noexcept { Finish(TaskStatus::Succeeded); }
    // An `OperationCanceledException` makes the task cancelled, anything else faulted.
    void FinishWithError(std::exception_ptr error) noexcept {
        const bool canceled = IsCancellation(error);
        error_ = std::move(error);
        Finish(canceled ? TaskStatus::Canceled : TaskStatus::Faulted);
    }
    void FinishCanceled() noexcept {
        error_ = MakeCanceledError();
        Finish(TaskStatus::Canceled);
    }

protected:
    TaskStateBase() = default;
    ~TaskStateBase() = default;
    virtual void Destroy() noexcept = 0;
    friend void DestroyState(TaskStateBase& state) noexcept;
    // An error that escaped a coroutine body, kept until the coroutine completes.
    void KeepThrown(std::exception_ptr error) noexcept { error_ = std::move(error); }
    bool HasThrown() const noexcept { return status_ == TaskStatus::Pending && error_ != nullptr; }
    std::exception_ptr TakeThrown() noexcept { return std::move(error_); }

private:
    void Finish(TaskStatus status) noexcept {
        status_ = status;
        auto first = std::exchange(firstAwaiter_, {});
        if (!moreAwaiters_) {
            if (first) {
                ResumeAwaiter(first);
            }
            return;
        }
        auto more = std::move(moreAwaiters_);
        if (first) {
            ResumeAwaiter(first);
        }
        for (auto awaiter : *more) {
            ResumeAwaiter(awaiter);
        }
    }

    std::uint32_t refs_ = 1;
    TaskStatus status_ = TaskStatus::Pending;
    TaskStateBase* nextToDestroy_ = nullptr;  // queued by DestroyState while another is freed
    std::exception_ptr error_;
    coro::coroutine_handle<> firstAwaiter_;
    std::unique_ptr<std::vector<coro::coroutine_handle<>>> moreAwaiters_;  // rare: made on demand
};

template <class T>
class TaskState : public TaskStateBase {
    static_assert(!std::is_reference_v<T>, "Task<T&> is not supported; return a pointer or a value");

public:
    template <class U>
    void StoreValue(U&& value) {
        value_.emplace(std::forward<U>(value));
    }
    const T& Value() const {
        ThrowIfNotSucceeded();
        return *value_;
    }

protected:
    ~TaskState() = default;

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    void Value() const { ThrowIfNotSucceeded(); }

protected:
    ~TaskState() = default;
};

// A task state that no coroutine frame carries (completion sources, ready-made results).
template <class T>
class StandaloneTaskState final : public TaskState<T> {
private:
    void Destroy() noexcept override { delete this; }
};

template <class T>
class TaskPromise;

// Waits for a task to complete without taking its outcome.
struct CompletionAwaiter {
    TaskStateBase* state;
    bool await_ready() const noexcept { return state == nullptr || state->IsCompleted(); }
    void await_suspend(coro::coroutine_handle<> awaiter) const { state->AddAwaiter(awaiter); }
    void await_resume() const noexcept {}
};

// Coroutine type that runs to its end on its own; used to watch tasks nobody awaits.
struct DetachedCoroutine {
    struct promise_type {
        DetachedCoroutine get_return_object() noexcept { return {}; }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {
            auto error = std::current_exception();
            if (!IsCancellation(error)) {
                ReportUnobservedException(error);
            }
        }
    };
};

template <class T>
DetachedCoroutine ObserveDetached(Task<T> task);

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    Task() noexcept = default;
    // Takes over one reference of `state`.
    explicit Task(detail::TaskState<T>* state) noexcept : state_(state) {}
    Task(const Task& other) noexcept : state_(other.state_) {
        if (state_ != nullptr) {
            state_->AddRef();
        }
    }
    Task(Task&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Task& operator=(Task other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Task() {
        if (state_ != nullptr) {
            state_->Release();
        }
    }

    TaskStatus Status() const noexcept {
        return state_ != nullptr ? state_->Status() : TaskStatus::Succeeded;
    }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }
    // The error of a faulted or cancelled task; empty otherwise.
    std::exception_ptr Exception() const noexcept {
        return state_ != nullptr ? state_->Error() : std::exception_ptr{};
    }

    // The value of a completed task; rethrows its error when it failed or was cancelled and throws
    // `InvalidOperationException` while it is pending.
    T GetResult() const {
        if constexpr (std::is_void_v<T>) {
            if (state_ != nullptr) {
                state_->Value();
            }
        } else {
            if (state_ != nullptr) {
                return state_->Value();
            }
            if constexpr (std::is_default_constructible_v<T>) {
                return T{};
            } else {
                detail::ThrowNotCompleted();
            }
        }
    }

    // Fire and forget: nobody awaits the task; a failure is reported to the unobserved-error
    // handler, a cancellation is ignored.
    void Forget() const {
        if (state_ == nullptr) {
            return;
        }
        if (!state_->IsCompleted()) {
            detail::ObserveDetached(*this);
        } else if (state_->Status() == TaskStatus::Faulted) {
            detail::ReportUnobservedException(state_->Error());
        }
    }

    static Task CompletedTask() requires std::is_void_v<T> { return Task{}; }
    template <class U>
    requires(!std::is_void_v<T> && std::is_constructible_v<T, U&&>) static Task FromResult(U&& value) {
        auto* state = new detail::StandaloneTaskState<T>();
        state->StoreValue(std::forward<U>(value));
        state->FinishSucceeded();
        return Task(state);
    }
    // A completed task with this error; an `OperationCanceledException` makes it cancelled.
    static Task FromException(std::exception_ptr error) {
        if (!error) {
            throw ArgumentNullException("error");
        }
        auto* state = new detail::StandaloneTaskState<T>();
        state->FinishWithError(std::move(error));
        return Task(state);
    }
    template <class E>
    requires std::is_base_of_v<std::exception, std::decay_t<E>>
    static Task FromException(E&& error) {
        return FromException(std::make_exception_ptr(std::forward<E>(error)));
    }
    static Task FromCanceled() {
        auto* state = new detail::StandaloneTaskState<T>();
        state->FinishCanceled();
        return Task(state);
    }

    struct Awaiter {
        Task task;
        bool await_ready() const noexcept { return task.IsCompleted(); }
        void await_suspend(coro::coroutine_handle<> awaiter) const { task.state_->AddAwaiter(awaiter); }
        T await_resume() const { return task.GetResult(); }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{*this}; }
    Awaiter operator co_await() && noexcept { return Awaiter{std::move(*this)}; }

    // Both handles refer to the same task.
    friend bool operator==(const Task& a, const Task& b) noexcept { return a.state_ == b.state_; }

    // The shared state, for the engine's own combinators; null for a default-constructed task.
    detail::TaskState<T>* State() const noexcept { return state_; }

private:
    detail::TaskState<T>* state_ = nullptr;
};

namespace detail {

template <class Promise>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Promise> self) const noexcept {
        Promise& promise = self.promise();
        promise.Complete();
        // Drops the coroutine's own reference; the frame goes once no handle is left.
        promise.Release();
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseBase : public TaskState<T> {
public:
    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    coro::suspend_never initial_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { this->KeepThrown(std::current_exception()); }
    void Complete() noexcept {
        if (this->HasThrown()) {
            this->FinishWithError(this->TakeThrown());
        } else {
            this->FinishSucceeded();
        }
    }

protected:
    ~TaskPromiseBase() = default;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object() noexcept {
        this->AddRef();
        return Task<T>(this);
    }
    FinalAwaiter<TaskPromise> final_suspend() const noexcept { return {}; }
    template <class U>
    requires std::is_constructible_v<T, U&&>
    void return_value(U&& value) { this->StoreValue(std::forward<U>(value)); }

private:
    void Destroy() noexcept override { coro::coroutine_handle<TaskPromise>::from_promise(*this).destroy(); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object() noexcept {
        this->AddRef();
        return Task<void>(this);
    }
    FinalAwaiter<TaskPromise> final_suspend() const noexcept { return {}; }
    void return_void() noexcept {}

private:
    void Destroy() noexcept override { coro::coroutine_handle<TaskPromise>::from_promise(*this).destroy(); }
};

template <class T>
DetachedCoroutine ObserveDetached(Task<T> task) {
    co_await CompletionAwaiter{task.State()};
    if (task.IsFaulted()) {
        ReportUnobservedException(task.Exception());
    }
}

}  // namespace detail
}  // namespace engine
