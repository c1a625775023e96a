/*
 * Joins a set of tasks into one wait: WhenAll hands bare state pointers to AwaitAll, so its
 * coroutine must keep the tasks themselves alive until that wait ends.
 */
#include "engine/async/WhenAll.h"

#include "engine/base/CancellationToken.h"

namespace engine {

namespace detail {

Task<> AwaitAll(std::vector<TaskStateBase*> states) {
    for (TaskStateBase* state : states) {
        co_await CompletionAwaiter{state};
    }
    bool canceled = false;
    // Outcomes are read only after the last wait, and a cancellation is just noted, so an error
    // later in the list still wins over it.
    for (const TaskStateBase* state : states) {
        if (state == nullptr) {
            continue;
        }
        if (state->Status() == TaskStatus::Faulted) {
            std::rethrow_exception(state->Error());
        }
        canceled = canceled || state->Status() == TaskStatus::Canceled;
    }
    if (canceled) {
        std::rethrow_exception(SharedCanceledError());
    }
}

}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::vector<detail::TaskStateBase*> states;
    states.reserve(tasks.size());
    for (const auto& task : tasks) {
        states.push_back(task.State());
    }
    co_await detail::AwaitAll(std::move(states));
}

}  // namespace engine
