// The headless player: it owns one run of the engine. Constructing it gives a fresh engine state
// (time reset, a default scene, the component hooks in the frame loop); `StepFrame` runs one frame
// with a chosen length (what tests use), `RunRealTime` runs frames at the target frame rate,
// sleeping between them. Shutting down (or destruction) raises quit to the components, destroys
// every scene's objects and clears the frame loop, so the next player starts clean. Only one
// player exists at a time.
#pragma once

#include <cstdint>

namespace engine {

// Source of real time for the real-time run; tests inject one that advances on Sleep.
class RealtimeSource {
public:
    virtual ~RealtimeSource() = default;
    virtual double NowSeconds() = 0;
    virtual void Sleep(double seconds) = 0;
};

struct RunResult {
    std::int64_t frames = 0;
    double seconds = 0;  // real seconds elapsed
};

class Player {
public:
    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;

    // Throws InvalidOperationException while another player exists.
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    static Player* Current();
    // Counts the players constructed so far, so a system that keeps state between frames can tell
    // that the run it served has ended.
    static std::uint64_t RunCount();

    void StepFrame(double deltaSeconds = DefaultFrameSeconds);
    void StepFrames(int count, double deltaSeconds = DefaultFrameSeconds);
    // Runs frames in real time for `seconds` (and at most `maxFrames` when it is not negative),
    // or until Application::Quit is requested. Frame lengths are the measured real time.
    RunResult RunRealTime(double seconds, std::int64_t maxFrames = -1);
    // Null restores the system clock.
    void SetRealtimeSource(RealtimeSource* source);

    void Shutdown();
    bool IsShutDown() const { return shutDown_; }

private:
    RealtimeSource* realtime_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace engine
