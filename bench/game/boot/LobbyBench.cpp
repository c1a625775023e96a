// The game as the executable composes it, over the generated content (levels, big levels and every
// meta service on the game scope), headless in fixed frame steps of 1/60 s: from the player's start
// to the interactive lobby, that is the lobby state with the next-level popup's button up (counter
// "frames"), and one forced next-level sequence of a lobby already up, from the popup's forced hide
// to its button shown again (counter "frames").
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/sdk/consent/ConsentSdk.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/statemachine/IStateMachine.h"
#include "game/composition/GameContent.h"
#include "level/lobby/HideNextLevelPopupCommand.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/lobby/ShowNextLevelPopupCommand.h"
#include "level/scope/CoreGameplayScope.h"
#include "level/states/LobbyState.h"
#include "ui/core/IUIManager.h"

namespace {

constexpr int kMaxFrames = 1200;

std::shared_ptr<engine::Container> GameScope() {
    auto* scope = engine::LifetimeScope::Find<level::CoreGameplayScope>();
    return scope != nullptr ? scope->GetContainer() : nullptr;
}

bool LobbyIsInteractive() {
    auto container = GameScope();
    if (!container) {
        return false;
    }
    auto machine = container->Resolve<framework::IStateMachine>();
    level::NextLevelPopup* popup = nullptr;
    return dynamic_cast<level::LobbyState*>(machine->CurrentState().Value().get()) != nullptr &&
           container->Resolve<ui::IUIManager>()->TryGetPopup(popup) && popup->IsActive() &&
           popup->IsNextLevelAppeared();
}

// Steps frames until the lobby takes the start tap; the number of frames, or -1.
int BootToInteractiveLobby(engine::Player& player) {
    game::GameContent::RegisterScenes();
    (void)engine::Scenes::LoadSceneAsync(game::GameContent::FirstScene, engine::LoadSceneMode::Single);
    for (int frame = 1; frame <= kMaxFrames; ++frame) {
        player.StepFrame(1.0 / 60.0);
        if (LobbyIsInteractive()) {
            return frame;
        }
    }
    return -1;
}

// A fresh data folder per run, so every boot starts from the same first-run lobby.
void Prepare(const std::string& run) {
    static bool types = false;
    if (!types) {
        types = true;
        game::GameContent::RegisterContentTypes();
    }
    const auto folder =
        std::filesystem::temp_directory_path() / ("quillory-lobby-bench-" + std::to_string(::getpid())) / run;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::DataPaths::SetPersistentDataPath(folder.string());
    engine::Screen::SetResolution(540, 1200);
    engine::Assets::Initialize(engine::ContentSettings::ForFolder(QUILLORY_GENERATED_CONTENT));
}

void Finish(engine::Player& player) {
    player.Shutdown();
    engine::Assets::Shutdown();
    engine::Scenes::ClearRegistrations();
    engine::ConsentSdk::ResetForTests();
}

void BM_BootToInteractiveLobby(benchmark::State& state) {
    engine::LogCapture quiet;
    int frames = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Prepare("boot-" + std::to_string(run++));
        state.ResumeTiming();
        engine::Player player;
        frames = BootToInteractiveLobby(player);
        state.PauseTiming();
        Finish(player);
        state.ResumeTiming();
    }
    if (frames < 0) {
        state.SkipWithError("the lobby did not become interactive");
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToInteractiveLobby)->Unit(benchmark::kMillisecond);

void BM_ForcedLobbySequence(benchmark::State& state) {
    engine::LogCapture quiet;
    Prepare("sequence");
    engine::Player player;
    if (BootToInteractiveLobby(player) < 0) {
        state.SkipWithError("the lobby did not become interactive");
        Finish(player);
        return;
    }
    auto executor = GameScope()->Resolve<framework::ICommandExecutor>();
    int frames = 0;
    for (auto _ : state) {
        auto hide =
            executor->ExecuteAsync<level::HideNextLevelPopupCommand, level::HideNextLevelPopupPayload>(
                level::HideNextLevelPopupPayload{true});
        for (int i = 0; i < kMaxFrames && !hide.IsCompleted(); ++i) {
            player.StepFrame(1.0 / 60.0);
        }
        level::ShowNextLevelPopupData data;
        data.LoadType = level::LobbyLoadType::AppStart;
        executor
            ->ExecuteAsync<level::ShowNextLevelPopupCommand, level::ShowNextLevelPopupData>(std::move(data))
            .Forget();
        frames = 0;
        while (frames < kMaxFrames && !LobbyIsInteractive()) {
            player.StepFrame(1.0 / 60.0);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    executor.reset();
    Finish(player);
}
BENCHMARK(BM_ForcedLobbySequence)->Unit(benchmark::kMillisecond);

}  // namespace
