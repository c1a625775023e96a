#include "engine/core/FrameLoop.h"

#include <emscripten.h>

#include <memory>
#include <utility>

#include "engine/core/Application.h"

namespace engine::FrameLoop {

namespace {

struct ActiveRun {
    Player* player = nullptr;
    double seconds = 0;
    std::int64_t maxFrames = -1;
    std::function<void(RunResult)> finished;
    double start = 0;
    double last = 0;
    RunResult result;
};

// The run in progress; the page has one frame loop.
std::unique_ptr<ActiveRun> current;

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

void End() {
    emscripten_cancel_main_loop();
    std::unique_ptr<ActiveRun> run = std::move(current);
    run->result.seconds = NowSeconds() - run->start;
    run->finished(run->result);
}

void Step() {
    ActiveRun& run = *current;
    double now = NowSeconds();
    if ((run.maxFrames >= 0 && run.result.frames >= run.maxFrames) || now - run.start >= run.seconds) {
        End();
        return;
    }
    int rate = Application::TargetFrameRate();
    double frameLength = 1.0 / (rate > 0 ? rate : 60);
    // A lower target than the display's rate skips animation frames; a little slack keeps a
    // 60 fps target from dropping frames that arrive a hair early.
    if (run.result.frames > 0 && rate > 0 && now - run.last < frameLength * 0.9) {
        return;
    }
    run.player->StepFrame(run.result.frames == 0 ? frameLength : now - run.last);
    run.last = now;
    ++run.result.frames;
    if (Application::IsQuitRequested()) {
        End();
    }
}

}  // namespace

void Run(Player& player, double seconds, std::int64_t maxFrames, std::function<void(RunResult)> finished) {
    current = std::make_unique<ActiveRun>();
    current->player = &player;
    current->seconds = seconds;
    current->maxFrames = maxFrames;
    current->finished = std::move(finished);
    current->start = NowSeconds();
    current->last = current->start;
    // Frame rate 0: the browser's animation frames. The call returns; main may return too, and the
    // runtime stays alive for the loop.
    emscripten_set_main_loop(Step, 0, 0);
}

}  // namespace engine::FrameLoop
