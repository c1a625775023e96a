// The game scene over the generated content folder, for the shipped-level tests and benchmarks: the
// game's content types and views, an application scope of what the game scene reads from it (a
// save record in memory, the start balance, progress variables, remote values), the scene with its
// scope, and the operations on a level: loading one by the load command, its pet views by id, the
// world point of a pet's tap point from its committed layout, and taps through injected input.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/contracts/DefaultProjectAdsSettings.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentSettings.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/world/Camera.h"
#include "framework/commands/ICommandExecutor.h"
#include "game/composition/GameContent.h"
#include "level/camera/CameraBehaviour.h"
#include "level/config/LevelConfigExtensions.h"
#include "level/content/ILevelAvailabilityService.h"
#include "level/loading/LoadLevelCommand.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/scene/GameViews.h"
#include "level/scope/CoreGameplayScope.h"
#include "level/view/HiddenItemView.h"
#include "tests/level/support/GameSceneSupport.h"
#include "tools/levelgen/LayoutFile.h"

namespace shippedlevels {

constexpr int ScreenWidth = 540;
constexpr int ScreenHeight = 1200;

// Once per process: the builders cannot be registered twice.
inline void RegisterGameTypes() {
    static const bool registered = [] {
        game::GameContent::RegisterContentTypes();
        level::GameViews::Register();
        return true;
    }();
    (void)registered;
}

class ShippedLevelScene {
public:
    static constexpr int SettleFrames = 300;

    // `settings` opens the content folder; the scene is built on the active scene.
    ShippedLevelScene(engine::Player& player, const engine::ContentSettings& settings) : player_(player) {
        engine::Screen::SetResolution(ScreenWidth, ScreenHeight);
        RegisterGameTypes();
        engine::Assets::Initialize(settings);
        // The game's sound events, played on the build's audio backend (silent in tests), and the
        // shipped ad settings the whistle offer reads.
        application_.audio =
            std::make_shared<engine::AudioManager>(engine::AudioEventTable::LoadContent("AudioEvents"));
        application_.moreBalance.push_back(
            engine::Assets::LoadAssetAsync<ads::DefaultProjectAdsSettings>("DefaultProjectAdsSettings")
                .WaitForCompletion());
        application_.Build();
        level::testing::BuildGameSceneWithCompletedTutorials();
        if (auto* scope = engine::LifetimeScope::Find<level::CoreGameplayScope>()) {
            container = scope->GetContainer();
        }
        player_.StepFrame();
    }

    ~ShippedLevelScene() {
        // The preloading stops before its next download; the one under way gets the frames to end
        // before the asset system goes.
        if (container != nullptr) {
            if (auto preloading = container->TryResolve<level::ILevelAvailabilityService>()) {
                if (auto* disposable = dynamic_cast<engine::IDisposable*>(preloading.get())) {
                    disposable->Dispose();
                }
            }
            for (int i = 0; i < SettleFrames; ++i) {
                player_.StepFrame();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        container.reset();
        application_.Dispose();
        player_.Shutdown();
        engine::Assets::Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // Steps frames until the condition holds, for at most `maxFrames`; downloads run on a worker
    // thread, so a frame that waits for one also gives it a millisecond.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            player_.StepFrame();
            if (!done()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return done();
    }

    // Loads level `index` of the line through the load command; false if it failed or did not
    // end within the frames.
    bool Load(level::LevelType type, int index, int maxFrames = 20000) {
        auto line = container->Resolve<level::ILevelProgressProvider>()->GetLevelData(type);
        line->SetCurrentLevel(index);
        auto load = container->Resolve<framework::ICommandExecutor>()->ExecuteAsync<level::LoadLevelCommand>(
            level::LevelCommandData{type, line});
        return StepUntil([&] { return load.IsCompleted(); }, maxFrames) && load.IsCompletedSuccessfully();
    }

    // Preloads the level's template the way the game does ahead of play, then loads the level;
    // false if it never became available or did not load.
    bool PreloadAndLoad(level::LevelType type, int index, int maxFrames = 20000) {
        auto availability = container->Resolve<level::ILevelAvailabilityService>();
        availability->PreloadLevels(index, type);
        return StepUntil([&] { return availability->IsLevelAvailable(index, type); }, maxFrames) &&
               Load(type, index, maxFrames);
    }

    // The bound pet views of the loaded level, by id.
    static std::vector<level::HiddenItemView*> PetViews() {
        std::vector<level::HiddenItemView*> views;
        for (auto* view : engine::SceneManager::FindObjectsOfType<level::HiddenItemView>()) {
            if (view->Model() != nullptr) {
                views.push_back(view);
            }
        }
        std::sort(views.begin(), views.end(),
                  [](auto* a, auto* b) { return a->Model()->Id() < b->Model()->Id(); });
        return views;
    }

    static level::CameraBehaviour& Camera() {
        return *engine::SceneManager::FindObjectOfType<level::CameraBehaviour>();
    }

    // A level's committed layout, from the repository's content folder.
    static levelgen::Layout ReadLayout(const std::string& contentDir, const std::string& key) {
        return levelgen::LayoutFile::Read(
            engine::File::ReadAllText(contentDir + "/levels/" + levelgen::LayoutFile::FileName(key)), key);
    }

    // The world point of the middle of a pet's tap pixel (the level centred on the origin, y up).
    static engine::Vector3 TapPoint(const levelgen::Layout& layout, const levelgen::PetPlacement& pet) {
        const auto ppu = static_cast<float>(layout.pixelsPerUnit);
        return {(static_cast<float>(pet.tapX) + 0.5f - static_cast<float>(layout.width) / 2.0f) / ppu,
                (static_cast<float>(layout.height) / 2.0f - static_cast<float>(pet.tapY) - 0.5f) / ppu, 0.0f};
    }

    // Presses at a world point in one frame and releases in the next.
    void TapAt(engine::Vector3 world) {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        engine::Input::Injected().Press({screen.x, screen.y});
        player_.StepFrame();
        engine::Input::Injected().Release({screen.x, screen.y});
        player_.StepFrame();
    }

    std::shared_ptr<engine::Container> container;

private:
    engine::Player& player_;
    level::testing::TestApplicationScope application_;
};

}  // namespace shippedlevels
