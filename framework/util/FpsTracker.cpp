/*
 * Measures the frame rate while the application has focus. Start subscribes to focus changes and
 * launches MeasureLoop, which hands one unscaled frame time per frame to TakeSample, where the
 * minimum, maximum and running average are updated. The loop and the focus handler both hold a raw
 * pointer to the tracker, so Stop must end both before it is destroyed; the destructor calls it
 * for that reason.
 */
#include "framework/util/FpsTracker.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/async/FrameWaits.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace framework {

std::unique_ptr<FpsTracker> FpsTracker::Start() {
    std::unique_ptr<FpsTracker> tracker(new FpsTracker());
    FpsTracker* self = tracker.get();
    self->running_ = true;
    self->focusHandler_ =
        engine::Application::FocusChanged.Add([self](bool focused) { self->inFocus_ = focused; });
    self->loop_ = MeasureLoop(self, self->cts_.Token());
    return tracker;
}

FpsTracker::~FpsTracker() {
    Stop();
}

FpsTrackingResult FpsTracker::Stop() {
    // A repeated Stop, such as the destructor's after an explicit one, skips the teardown and
    // returns the current figures.
    if (running_) {
        running_ = false;
        // Cancelling resumes the loop at once, so it has unwound before the tracker can go away.
        cts_.Cancel();
        cts_.Dispose();
        engine::Application::FocusChanged.Remove(focusHandler_);
    }
    return FpsTrackingResult{avgFps_, minFps_, maxFps_};
}

void FpsTracker::Reset() {
    // Starting at the opposite extremes lets the first sample replace both bounds.
    maxFps_ = std::numeric_limits<std::int32_t>::min();
    avgFps_ = 0;
    minFps_ = std::numeric_limits<std::int32_t>::max();
}

engine::Task<> FpsTracker::MeasureLoop(FpsTracker* tracker, engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        // Nothing is sampled out of focus: the loop sleeps until the handler sets inFocus_, then
        // lets that frame finish.
        if (!tracker->inFocus_) {
            std::function<bool()> focused = [tracker] { return tracker->inFocus_; };
            co_await engine::WaitUntil(std::move(focused), engine::FirstCheck::NextFrame, token);
            co_await engine::WaitForEndOfFrame(token);
        }
        tracker->TakeSample(engine::Time::UnscaledDeltaTime());
        co_await engine::NextFrame(token);
    }
}

void FpsTracker::TakeSample(float unscaledDeltaTime) {
    // A zero-length frame has no finite rate; it is left out rather than counted as a huge one.
    if (!(unscaledDeltaTime > 0.0f)) {
        return;
    }
    const float rate = 1.0f / unscaledDeltaTime;
    // Converting a float of 2^31 or more to int is undefined, so such rates are dropped.
    if (!(rate < 2147483648.0f)) {
        return;
    }
    const int sample = static_cast<int>(rate);
    minFps_ = std::min(minFps_, sample);
    maxFps_ = std::max(maxFps_, sample);
    // Each new sample weighs half, so 60, 30, 30 gives 60, 45, 37. An average of 0 means none yet,
    // and the 64-bit sum cannot overflow.
    avgFps_ = avgFps_ == 0 ? sample : static_cast<int>((std::int64_t{avgFps_} + sample) / 2);
}

}  // namespace framework
