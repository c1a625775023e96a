// The state of the current tournament, as the tournament service reports it to the rest of the
// game (stored and compared as a 32-bit value).
#pragma once

#include <cstdint>

namespace events {

enum class LeaderboardState : std::int32_t { Locked = 0, Awaits = 1, InProgress = 2, Completed = 3 };

}  // namespace events
