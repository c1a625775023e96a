#include "engine/async/TaskScheduler.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/FrameWait.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/PlayerLoop.h"

namespace engine {
namespace {

using detail::FrameWait;
using detail::WaitTiming;

// Waits of one timing. `waits` receives new registrations at any time; a step moves them to
// `running`, so a wait registered while the step runs is first polled by the next step.
struct WaitQueue {
    std::vector<FrameWait*> waits;
    std::vector<FrameWait*> running;
    std::vector<FrameWait*> kept;
    bool stepping = false;
};

struct WaitQueues {
    WaitQueue update;
    WaitQueue endOfFrame;
};

// Shared with the loop hooks, which may outlive this file's statics when the program ends.
const std::shared_ptr<WaitQueues>& Queues() {
    static const auto queues = std::make_shared<WaitQueues>();
    return queues;
}

WaitQueue& Queue(WaitTiming timing) {
    WaitQueues& queues = *Queues();
    return timing == WaitTiming::Update ? queues.update : queues.endOfFrame;
}

// Frees the waits that have completed (cancelled ones, say) but still sit in their queue.
void DropFinished(WaitQueue& queue) {
    std::vector<FrameWait*> finished;
    std::erase_if(queue.waits, [&finished](FrameWait* wait) {
        if (!wait->IsCompleted()) {
            return false;
        }
        finished.push_back(wait);
        return true;
    });
    for (FrameWait* wait : finished) {
        wait->Release();
    }
}

// Lives in a loop hook. When a reset drops the hooks (the player shutting down) no step is left to
// free the completed waits, so they go now; pending ones stay for the next run to cancel.
struct DroppedWithHooks {
    explicit DroppedWithHooks(std::shared_ptr<WaitQueues> q) : queues(std::move(q)) {}
    DroppedWithHooks(const DroppedWithHooks&) = delete;
    DroppedWithHooks& operator=(const DroppedWithHooks&) = delete;
    ~DroppedWithHooks() {
        DropFinished(queues->update);
        DropFinished(queues->endOfFrame);
    }
    std::shared_ptr<WaitQueues> queues;
};

void RunStep(WaitQueue& queue) {
    queue.stepping = true;
    queue.running.swap(queue.waits);
    // Index loop: continuations resumed here append to `waits`, never to `running`.
    for (std::size_t i = 0; i < queue.running.size(); ++i) {
        FrameWait* wait = queue.running[i];
        if (wait->Step()) {
            wait->Release();
        } else {
            queue.kept.push_back(wait);
        }
    }
    queue.running.clear();
    // Waits still pending stay ahead of those registered during the step.
    queue.kept.insert(queue.kept.end(), queue.waits.begin(), queue.waits.end());
    queue.waits.swap(queue.kept);
    queue.kept.clear();
    queue.stepping = false;
}

// Epoch of the player loop whose hooks are ours; a reset of the loop moves its epoch on.
constexpr std::uint64_t NoHooks = ~std::uint64_t{0};
std::uint64_t hooksEpoch = NoHooks;

std::vector<FrameWait*> TakeWaits() {
    std::vector<FrameWait*> taken;
    for (WaitTiming timing : {WaitTiming::Update, WaitTiming::EndOfFrame}) {
        WaitQueue& queue = Queue(timing);
        taken.insert(taken.end(), queue.waits.begin(), queue.waits.end());
        queue.waits.clear();
    }
    return taken;
}

void CancelAll(const std::vector<FrameWait*>& waits) {
    for (FrameWait* wait : waits) {
        wait->Cancel();
        wait->Release();
    }
}

TaskScheduler::UnobservedExceptionHandler& Handler() {
    static TaskScheduler::UnobservedExceptionHandler handler;
    return handler;
}

void LogUnobserved(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Failed to run a forgotten task: it threw something that is not an exception");
    }
}

}  // namespace

namespace detail {

void EnqueueWait(FrameWait* wait, WaitTiming timing) {
    TaskScheduler::Install();
    Queue(timing).waits.push_back(wait);
}

void ReportUnobservedException(const std::exception_ptr& error) noexcept {
    TaskScheduler::PublishUnobservedException(error);
}

}  // namespace detail

void TaskScheduler::Install() {
    if (IsInstalled()) {
        return;
    }
    // Waits left when the loop was reset belong to the loop that ended (their frame numbers mean
    // nothing to the new one): they are cancelled, after the new hooks are in place so that
    // coroutines unwinding from them may wait again.
    std::vector<FrameWait*> orphans;
    if (hooksEpoch != NoHooks) {
        orphans = TakeWaits();
    }
    hooksEpoch = PlayerLoop::Epoch();
    PlayerLoop::Add(LoopPhase::Update, LoopSlot::MainThreadQueue, [] { MainThreadDispatcher::Drain(); });
    auto guard = std::make_shared<DroppedWithHooks>(Queues());
    PlayerLoop::Add(LoopPhase::Update, LoopSlot::Tasks, [guard] { RunStep(Queue(WaitTiming::Update)); });
    PlayerLoop::Add(LoopPhase::EndOfFrame, LoopSlot::EndOfFrameWaits,
                    [] { RunStep(Queue(WaitTiming::EndOfFrame)); });
    CancelAll(orphans);
}

bool TaskScheduler::IsInstalled() {
    return hooksEpoch == PlayerLoop::Epoch();
}

void TaskScheduler::Reset() {
    for (WaitTiming timing : {WaitTiming::Update, WaitTiming::EndOfFrame}) {
        WaitQueue& queue = Queue(timing);
        if (queue.stepping) {
            throw InvalidOperationException("Failed to reset 'TaskScheduler': a loop step is running");
        }
    }
    // A cancelled coroutine may start new waits; a few rounds cancel those too, and a coroutine
    // that keeps waiting after every cancellation is left pending instead of looping forever.
    for (int round = 0; round < 8; ++round) {
        std::vector<FrameWait*> waits = TakeWaits();
        if (waits.empty()) {
            break;
        }
        CancelAll(waits);
    }
}

std::size_t TaskScheduler::PendingWaitCount() {
    std::size_t count = 0;
    for (WaitTiming timing : {WaitTiming::Update, WaitTiming::EndOfFrame}) {
        const WaitQueue& queue = Queue(timing);
        for (const auto* list : {&queue.waits, &queue.running, &queue.kept}) {
            for (const FrameWait* wait : *list) {
                count += wait->IsCompleted() ? 0 : 1;
            }
        }
    }
    return count;
}

void TaskScheduler::SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
    Handler() = std::move(handler);
}

void TaskScheduler::PublishUnobservedException(const std::exception_ptr& error) noexcept {
    if (!error || detail::IsCancellation(error)) {
        return;
    }
    try {
        if (Handler()) {
            Handler()(error);
        } else {
            LogUnobserved(error);
        }
    } catch (...) {
        // A failing handler must not take the frame loop down with it.
    }
}

}  // namespace engine
