// Measures the frame rate while the application has focus. `Start` takes the first sample at once
// (the frame before the call) and then one per frame at the update step; out of focus it samples
// nothing, and once focus is back it waits for the end of that frame before sampling again.
// `AvgFps` is a running average in which each new sample weighs one half.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/core/ApplicationEvent.h"

namespace framework {

struct FpsTrackingResult {
    int Avg = 0;
    int Min = 0;
    int Max = 0;

    bool operator==(const FpsTrackingResult&) const = default;
};

class FpsTracker {
public:
    static std::unique_ptr<FpsTracker> Start();
    ~FpsTracker();
    FpsTracker(const FpsTracker&) = delete;
    FpsTracker& operator=(const FpsTracker&) = delete;

    // Ends the measuring for good; the values stay readable. Calling it again changes nothing.
    FpsTrackingResult Stop();
    void Reset();

    int AvgFps() const { return avgFps_; }
    int MinFps() const { return minFps_; }
    int MaxFps() const { return maxFps_; }

private:
    FpsTracker() = default;

    static engine::Task<> MeasureLoop(FpsTracker* tracker, engine::CancellationToken token);
    void TakeSample(float unscaledDeltaTime);

    engine::CancellationTokenSource cts_;
    engine::Task<> loop_;
    engine::ApplicationEvent<bool>::HandlerId focusHandler_ = 0;
    bool running_ = false;
    bool inFocus_ = true;
    int avgFps_ = 0;
    int minFps_ = std::numeric_limits<std::int32_t>::max();
    int maxFps_ = std::numeric_limits<std::int32_t>::min();
};

}  // namespace framework
