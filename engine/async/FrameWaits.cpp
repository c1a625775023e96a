/*
 * Builds the public frame waits from four small poll classes. Each function checks its arguments,
 * then the token, then whether it can complete at once, and only after that creates a wait and
 * passes it to the scheduler. From there the class's Poll decides at each step whether the task is
 * done.
 */
#include "engine/async/FrameWaits.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/async/FrameWait.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using detail::FrameWait;
using detail::WaitTiming;

// Has no check on the creation frame, so it can complete in the frame that created it if that step
// is still to come.
class ReadyAtNextStep final : public FrameWait {
    bool Poll() override { return true; }
};

class UntilFrame final : public FrameWait {
public:
    explicit UntilFrame(std::int64_t frame) : frame_(frame) {}

private:
    // Compares with >= rather than ==, so a wait first polled after its target frame still
    // completes. DelayFrame(3) called in frame 10 targets frame 13.
    bool Poll() override { return Time::FrameCount() >= frame_; }
    std::int64_t frame_;
};

class DelayWait final : public FrameWait {
public:
    DelayWait(double seconds, DelayType type) : seconds_(seconds), type_(type) {}

private:
    bool Poll() override {
        // The creation frame's time is left out, as it had passed before the wait began. This also
        // makes a delay of 0 seconds last until the next frame.
        if (Time::FrameCount() == CreatedFrame()) {
            return false;
        }
        // Adds up whole frames, so a delay ends at the first frame that reaches it: 0.1 s at 0.04
        // s per frame gives 0.04, 0.08, 0.12 and completes on the third frame.
        elapsed_ += type_ == DelayType::Scaled ? Time::DeltaTime() : Time::UnscaledDeltaTime();
        return elapsed_ >= seconds_;
    }
    double seconds_;
    double elapsed_ = 0;
    DelayType type_;
};

class ConditionWait final : public FrameWait {
public:
    ConditionWait(std::function<bool()> predicate, bool until)
        : predicate_(std::move(predicate)), until_(until) {}

private:
    bool Poll() override {
        // Keeps the predicate from running in the creation frame, where FirstCheck::Immediately
        // has already called it and FirstCheck::NextFrame asks for it not to be called.
        if (Time::FrameCount() == CreatedFrame()) {
            return false;
        }
        // `until_` is the answer being waited for: true for WaitUntil, false for WaitWhile.
        return predicate_() == until_;
    }
    std::function<bool()> predicate_;
    bool until_;
};

Task<> Start(FrameWait* wait, WaitTiming timing, const CancellationToken& token) {
    return FrameWait::Schedule(wait, timing, token);
}

Task<> Condition(std::function<bool()> predicate, bool until, FirstCheck firstCheck,
                 const CancellationToken& token) {
    // Thrown to the caller directly, even when the token is already cancelled.
    if (!predicate) {
        throw ArgumentNullException("predicate");
    }
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    if (firstCheck == FirstCheck::Immediately) {
        try {
            if (predicate() == until) {
                return Task<>::CompletedTask();
            }
        } catch (...) {
            // An error in this first check fails the task, just as one in a later poll does, so
            // callers handle both in the same way.
            return Task<>::FromException(std::current_exception());
        }
    }
    return Start(new ConditionWait(std::move(predicate), until), WaitTiming::Update, token);
}

}  // namespace

Task<> NextFrame(CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    return Start(new UntilFrame(Time::FrameCount() + 1), WaitTiming::Update, token);
}

Task<> Yield(CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    return Start(new ReadyAtNextStep(), WaitTiming::Update, token);
}

Task<> WaitForEndOfFrame(CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    return Start(new ReadyAtNextStep(), WaitTiming::EndOfFrame, token);
}

Task<> DelayFrame(int frames, CancellationToken token) {
    if (frames < 0) {
        throw ArgumentOutOfRangeException("frames",
                                          "Failed to delay by frames: the count must not be negative");
    }
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    // Tested after the token, so a cancelled token gives a cancelled task even for zero frames.
    if (frames == 0) {
        return Task<>::CompletedTask();
    }
    return Start(new UntilFrame(Time::FrameCount() + frames), WaitTiming::Update, token);
}

Task<> Delay(double seconds, DelayType type, CancellationToken token) {
    // Written as a negation because every comparison with NaN is false; `seconds < 0` would let
    // NaN through, and the delay would never end.
    if (!(seconds >= 0)) {
        throw ArgumentOutOfRangeException("seconds", "Failed to delay: the time must not be negative");
    }
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    return Start(new DelayWait(seconds, type), WaitTiming::Update, token);
}

Task<> Delay(double seconds, CancellationToken token) {
    return Delay(seconds, DelayType::Scaled, token);
}

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return Condition(std::move(predicate), true, FirstCheck::Immediately, token);
}

Task<> WaitUntil(std::function<bool()> predicate, FirstCheck firstCheck, CancellationToken token) {
    return Condition(std::move(predicate), true, firstCheck, token);
}

Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return Condition(std::move(predicate), false, FirstCheck::Immediately, token);
}

Task<> WaitWhile(std::function<bool()> predicate, FirstCheck firstCheck, CancellationToken token) {
    return Condition(std::move(predicate), false, firstCheck, token);
}

}  // namespace engine
