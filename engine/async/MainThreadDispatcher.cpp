#include "engine/async/MainThreadDispatcher.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"

namespace engine {
namespace {

// Initialised while the program starts, which happens on the main thread.
const std::thread::id mainThreadId = std::this_thread::get_id();

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> callbacks;
};

Queue& PostQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> callback) {
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    if (IsMainThread()) {
        TaskScheduler::Install();
    }
    Queue& queue = PostQueue();
    std::lock_guard lock(queue.mutex);
    queue.callbacks.push_back(std::move(callback));
}

bool MainThreadDispatcher::IsMainThread() noexcept {
    return std::this_thread::get_id() == mainThreadId;
}

void MainThreadDispatcher::Drain() {
    Queue& queue = PostQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queue.mutex);
        batch.swap(queue.callbacks);
    }
    for (auto& callback : batch) {
        try {
            callback();
        } catch (...) {
            TaskScheduler::PublishUnobservedException(std::current_exception());
        }
    }
}

std::size_t MainThreadDispatcher::PendingCount() {
    Queue& queue = PostQueue();
    std::lock_guard lock(queue.mutex);
    return queue.callbacks.size();
}

void SwitchToMainThreadAwaitable::await_suspend(coro::coroutine_handle<> awaiter) const {
    // Nothing of this awaiter may be touched after the post: the main thread may already have
    // resumed the coroutine and ended it.
    MainThreadDispatcher::Post([awaiter] { detail::ResumeAwaiter(awaiter); });
}

}  // namespace engine
