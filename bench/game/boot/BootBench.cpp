// From the player's start to the lobby with the game's own scenes and every start-up step the
// application scope registers (the SDK stand-ins without a config, consent declined as in a
// headless run), in fixed frame steps of 1/60 s: the frames it takes (counter "frames") and the
// time, without drawing and with the offscreen renderer drawing every frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/sdk/consent/ConsentSdk.h"
#include "engine/ui/Text.h"
#include "game/composition/GameContent.h"
#include "level/popups/LobbyScreen.h"

namespace {

// Steps frames until the lobby is up and the boot scene is gone; the number of frames.
int BootToLobby(engine::Player& player) {
    game::GameContent::RegisterScenes();
    (void)engine::Scenes::LoadSceneAsync(game::GameContent::FirstScene, engine::LoadSceneMode::Single);
    for (int frame = 1; frame <= 600; ++frame) {
        player.StepFrame();
        auto* lobby = engine::Scenes::FindLive<level::LobbyScreen>();
        if (lobby != nullptr && lobby->IsActive() &&
            engine::SceneManager::GetSceneByName(game::GameContent::FirstScene) == nullptr) {
            return frame;
        }
    }
    return -1;
}

// The game's content and a data folder of the benchmark's own, once.
void PrepareContent() {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    const auto folder =
        std::filesystem::temp_directory_path() / ("quillory-boot-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::DataPaths::SetPersistentDataPath(folder.string());
    game::GameContent::RegisterContentTypes();
    engine::Assets::Initialize(engine::ContentSettings::ForFolder(QUILLORY_CONTENT_DIR));
}

// One boot per iteration, on a fresh player; with `drawn`, every frame is rendered offscreen.
void RunBoots(benchmark::State& state, bool drawn) {
    engine::LogCapture quiet;
    PrepareContent();
    engine::Screen::SetResolution(540, 1200);
    engine::FrameRenderer::InstallTextMeasurer();
    int frames = 0;
    for (auto _ : state) {
        engine::Player player;
        std::optional<engine::OffscreenRenderer> output;
        std::optional<engine::FrameRenderer> frame;
        if (drawn) {
            output.emplace(540, 1200);
            frame.emplace(*output);
            frame->AttachToLoop();
        }
        frames = BootToLobby(player);
        state.PauseTiming();
        // The consent flow starts afresh, as in a new process.
        engine::ConsentSdk::ResetForTests();
        // Lets start-up finish (the boot scene's unload completes a frame later) before the end.
        player.StepFrames(3);
        player.Shutdown();
        engine::Scenes::ClearRegistrations();
        state.ResumeTiming();
    }
    engine::Text::SetMeasurer(nullptr);
    state.counters["frames"] = frames;
}

void BM_BootToLobby(benchmark::State& state) {
    RunBoots(state, false);
}
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond);

void BM_BootToLobbyDrawn(benchmark::State& state) {
    RunBoots(state, true);
}
BENCHMARK(BM_BootToLobbyDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
