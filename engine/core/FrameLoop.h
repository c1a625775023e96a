// The executable's real-time run, in its platform's own way. On the desktop the run blocks in
// `Player::RunRealTime` and `finished` is called before `Run` returns. In a web page the browser's
// animation frames drive one frame each (nothing sleeps: the page paces them), `Run` returns at
// once and `finished` is called from the frame that ends the run. Whatever the run uses must live
// until `finished`. Each platform brings its own library behind this header (engine/core/desktop,
// engine/core/web); the executable links one.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Player.h"

namespace engine::FrameLoop {

// Runs for `seconds` of real time, at most `maxFrames` frames when that is not negative, or until
// Application::Quit is requested.
void Run(Player& player, double seconds, std::int64_t maxFrames, std::function<void(RunResult)> finished);

}  // namespace engine::FrameLoop
