#include "engine/async/Task.h"

#include <deque>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/CancellationToken.h"

namespace engine::detail {
namespace {

// Deep enough for any ordinary nesting of awaits, shallow enough for the unoptimised sanitizer
// build's stack.
constexpr int MaxInlineDepth = 64;

thread_local int resumeDepth = 0;
thread_local std::deque<coro::coroutine_handle<>> deferredAwaiters;
thread_local bool destroying = false;
thread_local std::vector<TaskStateBase*> deferredDestroys;

}  // namespace

void ResumeAwaiter(coro::coroutine_handle<> awaiter) noexcept {
    if (resumeDepth >= MaxInlineDepth) {
        deferredAwaiters.push_back(awaiter);
        return;
    }
    ++resumeDepth;
    awaiter.resume();
    --resumeDepth;
    if (resumeDepth == 0) {
        while (!deferredAwaiters.empty()) {
            auto next = deferredAwaiters.front();
            deferredAwaiters.pop_front();
            ++resumeDepth;
            next.resume();
            --resumeDepth;
        }
    }
}

void DestroyState(TaskStateBase& state) noexcept {
    if (destroying) {
        deferredDestroys.push_back(&state);
        return;
    }
    destroying = true;
    state.Destroy();
    while (!deferredDestroys.empty()) {
        TaskStateBase* next = deferredDestroys.back();
        deferredDestroys.pop_back();
        next->Destroy();
    }
    destroying = false;
}

bool IsCancellation(const std::exception_ptr& error) noexcept {
    if (!error) {
        return false;
    }
    // The engine's own cancellations share one error and are told apart by identity; only an error
    // raised elsewhere needs its type tested by throwing it.
    if (error == SharedCanceledError()) {
        return true;
    }
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::exception_ptr MakeCanceledError() {
    return SharedCanceledError();
}

void ThrowNotCompleted() {
    throw InvalidOperationException("Failed to get the result of 'Task': it has not completed");
}

void ThrowAlreadyCompleted() {
    throw InvalidOperationException(
        "Failed to complete 'TaskCompletionSource': its task has already completed");
}

}  // namespace engine::detail
