/*
 * Keeps the game's clocks in one shared state that changes only when a frame begins, the scale is
 * set or everything is reset, so reads within a frame agree.
 */
#include "engine/core/Time.h"

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

struct TimeState {
    double delta = 0;
    double unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    float scale = 1.0f;
    std::int64_t frame = 0;
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime() {
    return static_cast<float>(State().delta);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(State().unscaledDelta);
}
double Time::TimeSinceStart() {
    return State().time;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return State().unscaledTime;
}
float Time::TimeScale() {
    return State().scale;
}
std::int64_t Time::FrameCount() {
    return State().frame;
}

void Time::SetTimeScale(float scale) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(scale >= 0.0f)) {
        throw ArgumentException("Time scale must not be negative", "scale");
    }
    State().scale = scale;
}

// A negative length counts as 0. With 0.02 seconds at scale 0.5, scaled time grows by 0.01 and
// unscaled time by 0.02.
void Time::BeginFrame(double unscaledDeltaSeconds) {
    TimeState& s = State();
    s.frame += 1;
    s.unscaledDelta = unscaledDeltaSeconds < 0 ? 0 : unscaledDeltaSeconds;
    s.delta = s.unscaledDelta * s.scale;
    s.time += s.delta;
    s.unscaledTime += s.unscaledDelta;
}

void Time::Reset() {
    State() = TimeState{};
}

}  // namespace engine
