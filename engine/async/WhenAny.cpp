/*
 * Turns the state of one completed task into the result of a race; callers pass only completed or
 * null states, since the last branch treats every other status as a failure.
 */
#include "engine/async/WhenAny.h"

namespace engine::detail {

void SettleWinner(const TaskStateBase* state, TaskCompletionSource<std::size_t>& winner, std::size_t index) {
    if (state == nullptr || state->Status() == TaskStatus::Succeeded) {
        winner.TrySetResult(index);
    } else if (state->Status() == TaskStatus::Canceled) {
        winner.TrySetCanceled();
    } else {
        winner.TrySetException(state->Error());
    }
}

void ThrowNoTasks() {
    throw ArgumentException("Failed to wait for any task: the set is empty", "tasks");
}

}  // namespace engine::detail
