// Waits for every task of a set. The combined task completes once all of them have completed:
// it fails with the error of the first failed task (in the order given) if any failed, is
// cancelled if none failed but one was cancelled, and otherwise succeeds, with the values in the
// order of the tasks.
#pragma once

#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

namespace detail {
// The combined wait over task states kept alive by the caller; null states count as succeeded.
Task<> AwaitAll(std::vector<TaskStateBase*> states);
}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<detail::TaskStateBase*> states;
    states.reserve(tasks.size());
    for (const auto& task : tasks) {
        states.push_back(task.State());
    }
    co_await detail::AwaitAll(std::move(states));
    std::vector<T> values;
    values.reserve(tasks.size());
    for (const auto& task : tasks) {
        values.push_back(task.GetResult());
    }
    co_return values;
}

template <class... Ts>
requires(sizeof...(Ts) > 0 && (std::is_void_v<Ts> && ...)) Task<> WhenAll(Task<Ts>... tasks) {
    return WhenAll(std::vector<Task<>>{std::move(tasks)...});
}

template <class... Ts>
requires(sizeof...(Ts) > 0 &&
         (!std::is_void_v<Ts> && ...)) Task<std::tuple<Ts...>> WhenAll(Task<Ts>... tasks) {
    // Filled one by one: g++ 12 miscompiles a braced list kept across the await.
    std::vector<detail::TaskStateBase*> states;
    (states.push_back(tasks.State()), ...);
    co_await detail::AwaitAll(std::move(states));
    co_return std::tuple<Ts...>(tasks.GetResult()...);
}

}  // namespace engine
