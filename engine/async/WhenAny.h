// Waits for the first task of a set to complete and gives its index (the first in the order given
// when several have completed already). The combined task takes the winner's outcome: it fails
// with the winner's error and is cancelled with it. The other tasks go on; nothing cancels them,
// and each keeps a small watcher until it completes (pass tokens so that losers do end).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace engine {

namespace detail {

// Completes `winner` with the outcome of a completed task; does nothing once it has a winner.
void SettleWinner(const TaskStateBase* state, TaskCompletionSource<std::size_t>& winner, std::size_t index);
[[noreturn]] void ThrowNoTasks();

template <class T>
DetachedCoroutine RaceEntrant(Task<T> task, TaskCompletionSource<std::size_t> winner, std::size_t index) {
    co_await CompletionAwaiter{task.State()};
    SettleWinner(task.State(), winner, index);
}

}  // namespace detail

// Throws ArgumentException for an empty set.
template <class T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) {
        detail::ThrowNoTasks();
    }
    TaskCompletionSource<std::size_t> winner;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].IsCompleted()) {
            detail::SettleWinner(tasks[i].State(), winner, i);
            return winner.Task();
        }
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        detail::RaceEntrant(std::move(tasks[i]), winner, i);
    }
    return winner.Task();
}

template <class... Ts>
requires(sizeof...(Ts) > 0) Task<std::size_t> WhenAny(Task<Ts>... tasks) {
    TaskCompletionSource<std::size_t> winner;
    const detail::TaskStateBase* states[] = {tasks.State()...};
    for (std::size_t i = 0; i < sizeof...(Ts); ++i) {
        if (states[i] == nullptr || states[i]->IsCompleted()) {
            detail::SettleWinner(states[i], winner, i);
            return winner.Task();
        }
    }
    std::size_t index = 0;
    (detail::RaceEntrant(std::move(tasks), winner, index++), ...);
    return winner.Task();
}

}  // namespace engine
