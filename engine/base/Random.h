// The engine's global random generator (xorshift128), used by gameplay code for picks, shuffles
// and simulated scores. It is seeded from the clock and the system's entropy at start-up, so two
// runs differ; tests call `InitState` to get a repeatable sequence. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    // Integer in [min, max): `min` when the two are equal. When max < min the range is taken the
    // other way round, (max, min], so callers never need to order the bounds.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();
    // Restarts the sequence from a seed; the same seed always gives the same sequence.
    static void InitState(std::int32_t seed);

private:
    static std::uint32_t NextUInt();
};

}  // namespace engine
