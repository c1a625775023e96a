// Frame time as the game sees it. The loop calls `BeginFrame` with the real frame length;
// scaled time is that length times `TimeScale` (0 freezes game time but not real time).
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();              // scaled seconds of this frame
    static float UnscaledDeltaTime();      // real seconds of this frame
    static double TimeSinceStart();        // scaled seconds since the player started
    static double UnscaledTime();          // unscaled seconds since the player started
    static double RealtimeSinceStartup();  // real seconds since the player started
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are rejected with ArgumentException
    // Frames begun so far: 1 during the first frame, 0 before it.
    static std::int64_t FrameCount();

    static void BeginFrame(double unscaledDeltaSeconds);
    static void Reset();
};

}  // namespace engine
