/*
 * Runs the engine from a clean start to an orderly end, with one player registered at a time. The
 * constructor resets what earlier code left and installs the component hooks, each frame goes
 * through StepFrame to PlayerLoop, and Shutdown tears the state down once. RunRealTime adds pacing
 * on top by measuring a clock and sleeping up to each frame's deadline.
 */
#include "engine/core/Player.h"

#include <chrono>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Player* current = nullptr;
std::uint64_t runs = 0;

class SystemRealtime final : public RealtimeSource {
public:
    double NowSeconds() override {
        // A steady clock does not jump when the system time is changed. Its zero point is
        // arbitrary, so only differences between readings mean anything.
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void Sleep(double seconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

// Frames at most this late are caught up by shorter sleeps; a longer stall restarts the schedule
// instead of running a burst of frames.
constexpr double kMaxLagFrames = 1.0;

}  // namespace

Player::Player() {
    // Checked before any state is touched, so a refused player leaves the running one undisturbed.
    if (current != nullptr) {
        throw InvalidOperationException("Failed to start a player: another player is running");
    }
    current = this;
    ++runs;
    // Leftovers of code that ran without a player go first, so every run starts alike.
    SceneManager::Reset();
    Time::Reset();
    detail::Lifecycle::EnsureHooks();
    SceneManager::GetActiveScene();
}

Player::~Player() {
    Shutdown();
}

Player* Player::Current() {
    return current;
}

std::uint64_t Player::RunCount() {
    return runs;
}

void Player::StepFrame(double deltaSeconds) {
    if (shutDown_) {
        throw InvalidOperationException("Failed to run a frame: the player has shut down");
    }
    PlayerLoop::RunFrame(deltaSeconds);
}

void Player::StepFrames(int count, double deltaSeconds) {
    for (int i = 0; i < count; ++i) {
        StepFrame(deltaSeconds);
    }
}

void Player::SetRealtimeSource(RealtimeSource* source) {
    realtime_ = source;
}

RunResult Player::RunRealTime(double seconds, std::int64_t maxFrames) {
    SystemRealtime system;
    RealtimeSource& clock = realtime_ != nullptr ? *realtime_ : static_cast<RealtimeSource&>(system);
    RunResult result;
    const double start = clock.NowSeconds();
    double last = start;
    double next = start;
    // Tiny slack so that a schedule of exact frame lengths does not run one frame too many.
    constexpr double kSlack = 1e-9;
    while (maxFrames < 0 || result.frames < maxFrames) {
        double now = clock.NowSeconds();
        // Without the slack, a clock reading just under the limit through rounding would let one
        // more frame start.
        if (now - start + kSlack >= seconds) {
            break;
        }
        int rate = Application::TargetFrameRate();
        // A target rate of zero or less falls back to 60.
        double frameLength = 1.0 / (rate > 0 ? rate : 60);
        // The first frame has no earlier start to measure from, so it takes the nominal length.
        StepFrame(result.frames == 0 ? frameLength : now - last);
        last = now;
        ++result.frames;
        if (Application::IsQuitRequested()) {
            break;
        }
        // The deadline moves by a fixed step, not from the current time, so small delays do not
        // add up. At 50 frames a second, a first frame of 25 ms misses its 20 ms deadline and
        // skips the sleep, yet the second is still due at 40 ms.
        next += frameLength;
        double after = clock.NowSeconds();
        if (after - next > frameLength * kMaxLagFrames) {
            next = after;
        } else if (next > after) {
            clock.Sleep(next - after);
        }
    }
    result.seconds = clock.NowSeconds() - start;
    return result;
}

void Player::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Set first, so a quit handler that calls Shutdown again returns at once.
    shutDown_ = true;
    // Quit goes out before the scenes are reset, while their components still exist to receive it.
    Application::RaiseQuit();
    SceneManager::Reset();
    detail::Lifecycle::Reset();
    PlayerLoop::Reset();
    Time::Reset();
    Application::Reset();
    if (current == this) {
        current = nullptr;
    }
}

}  // namespace engine
