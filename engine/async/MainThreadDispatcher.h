// The one door from other threads into the game: callbacks posted from any thread run on the main
// thread at the start of the next Update phase (LoopSlot::MainThreadQueue), in the order they were
// posted. Outside SDKs that call back on their own threads (ad revenue, for one) come in here;
// everything past this door is single-threaded.
//
// The main thread is the thread that started the program.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/async/Coroutine.h"
#include "engine/base/CancellationToken.h"

namespace engine {

class MainThreadDispatcher {
public:
    // Callable from any thread. A callback that throws is reported to the unobserved-error handler.
    static void Post(std::function<void()> callback);
    static bool IsMainThread() noexcept;
    // Runs the callbacks posted so far (later posts wait for the next call). The frame loop calls it.
    static void Drain();
    static std::size_t PendingCount();
};

// `co_await SwitchToMainThread(token)`: on the main thread it continues at once; on another thread
// the coroutine resumes on the main thread when the queue is next drained. The token is checked
// on the main thread: if it has been cancelled the await throws OperationCanceledException there.
class SwitchToMainThreadAwaitable {
public:
    explicit SwitchToMainThreadAwaitable(CancellationToken token) : token_(std::move(token)) {}
    bool await_ready() const noexcept { return MainThreadDispatcher::IsMainThread(); }
    void await_suspend(coro::coroutine_handle<> awaiter) const;
    void await_resume() const { token_.ThrowIfCancellationRequested(); }

private:
    CancellationToken token_;
};

inline SwitchToMainThreadAwaitable SwitchToMainThread(CancellationToken token = {}) {
    return SwitchToMainThreadAwaitable(std::move(token));
}

}  // namespace engine
