#include "engine/async/Task.h"

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/Sanitizers.h"

namespace engine::detail {
namespace {

// Deep enough for any ordinary nesting of awaits, shallow enough for the unoptimised sanitizer
// build's stack.
constexpr int MaxInlineDepth = 64;

thread_local int resumeDepth = 0;
thread_local std::deque<coro::coroutine_handle<>> deferredAwaiters;
thread_local bool destroying = false;
// States whose frames are freed after the one being freed, newest first, chained through the
// states themselves so the thread-local is plain data.
thread_local TaskStateBase* deferredDestroys = nullptr;

// Frames are kept in size classes of this many bytes, up to the largest class; larger ones and
// what overflows a list go to the heap. Sanitizer builds use the heap alone, so a use after free
// of a frame is still caught.
constexpr std::size_t FrameGranule = 64;
constexpr std::size_t FrameClasses = 16;
constexpr std::size_t MaxFreeFrames = 512;

constexpr bool PoolFrames = !AddressSanitizerBuild;

struct FrameLink {
    FrameLink* next;
};

// Plain data, so reaching it costs no initialisation check; the cleaner below is created by the
// first frame a thread keeps and gives the kept frames back when the thread ends.
struct FramePool {
    FrameLink* lists[FrameClasses];
    std::uint32_t counts[FrameClasses];
    bool cleanerArmed;
    bool closed;  // frames freed while the thread's statics go away bypass the pool
};

thread_local constinit FramePool framePool = {};

struct FramePoolCleaner {
    void Arm() const noexcept {}
    ~FramePoolCleaner() {
        FramePool& pool = framePool;
        pool.closed = true;
        for (std::size_t c = 0; c < FrameClasses; ++c) {
            while (pool.lists[c] != nullptr) {
                FrameLink* frame = pool.lists[c];
                pool.lists[c] = frame->next;
                ::operator delete(frame);
            }
            pool.counts[c] = 0;
        }
    }
};

thread_local FramePoolCleaner framePoolCleaner;

}  // namespace

// Out of line on purpose (as is FreeFrame): the thread-local address is found afresh by every
// call, never kept by a coroutine across a suspension.
[[gnu::noinline]] void* AllocateFrame(std::size_t size) {
    std::size_t c = (size + FrameGranule - 1) / FrameGranule - 1;
    if (!PoolFrames || c >= FrameClasses) {
        return ::operator new(size);
    }
    FramePool& pool = framePool;
    if (FrameLink* frame = pool.lists[c]) {
        pool.lists[c] = frame->next;
        --pool.counts[c];
        return frame;
    }
    return ::operator new((c + 1) * FrameGranule);
}

[[gnu::noinline]] void FreeFrame(void* frame, std::size_t size) noexcept {
    std::size_t c = (size + FrameGranule - 1) / FrameGranule - 1;
    FramePool& pool = framePool;
    if (!PoolFrames || c >= FrameClasses || pool.closed || pool.counts[c] >= MaxFreeFrames) {
        ::operator delete(frame);
        return;
    }
    if (!pool.cleanerArmed) {
        pool.cleanerArmed = true;
        framePoolCleaner.Arm();
    }
    auto* node = static_cast<FrameLink*>(frame);
    node->next = pool.lists[c];
    pool.lists[c] = node;
    ++pool.counts[c];
}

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
        state.nextToDestroy_ = deferredDestroys;
        deferredDestroys = &state;
        return;
    }
    destroying = true;
    state.Destroy();
    while (deferredDestroys != nullptr) {
        TaskStateBase* next = deferredDestroys;
        deferredDestroys = next->nextToDestroy_;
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
