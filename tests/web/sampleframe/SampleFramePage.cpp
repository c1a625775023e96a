// Steps the sample scene drawn offscreen at the window's size, as bench/game/sample does on the
// desktop, and reports the mean cost of one frame in milliseconds to the page as
// Module.quillorySampleFrameMs.
#include <emscripten.h>

#include "engine/core/Player.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Text.h"
#include "game/sample/SampleScene.h"

namespace {

// clang-format off
EM_JS(void, Report, (double milliseconds), { Module['quillorySampleFrameMs'] = milliseconds; });
// clang-format on

constexpr int kWarmUpFrames = 10;
constexpr int kMeasuredFrames = 300;

}  // namespace

int main() {
    engine::Player player;
    constexpr int width = 540;
    constexpr int height = 1200;
    engine::Screen::SetResolution(width, height);
    engine::OffscreenRenderer output(width, height);
    engine::FrameRenderer::InstallTextMeasurer();
    engine::FrameRenderer frame(output);
    frame.AttachToLoop();
    game::SampleScene sample;
    sample.Build(nullptr);
    player.StepFrames(kWarmUpFrames);
    double start = emscripten_get_now();
    player.StepFrames(kMeasuredFrames);
    Report((emscripten_get_now() - start) / kMeasuredFrames);
    engine::Text::SetMeasurer(nullptr);
    player.Shutdown();
    return 0;
}
