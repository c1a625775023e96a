/*
 * Blocks until the player's real-time run ends, then calls finished before Run returns.
 */
#include "engine/core/FrameLoop.h"

namespace engine::FrameLoop {

void Run(Player& player, double seconds, std::int64_t maxFrames, std::function<void(RunResult)> finished) {
    RunResult result = player.RunRealTime(seconds, maxFrames);
    finished(result);
}

}  // namespace engine::FrameLoop
