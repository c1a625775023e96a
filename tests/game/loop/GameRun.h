// One run of the game as the executable composes it, booted from "Bootstrap" on the headless player
// over the generated content, with its data folder kept between runs: a test can quit the game and
// boot it again over the same saves. Time moves only by fixed frame steps, every wait is bounded by
// a frame count, and the player acts through injected taps: at screen points, at a popup's bound
// button, at the next-level button and on the level's pets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentSettings.h"
#include "engine/base/DataPaths.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/sdk/consent/ConsentSdk.h"
#include "engine/sdk/standin/StandinConfig.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "framework/statemachine/IStateMachine.h"
#include "game/composition/GameContent.h"
#include "level/camera/ICameraModel.h"
#include "level/hud/GameplayHud.h"
#include "level/lobby/NextLevelButton.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/scope/CoreGameplayScope.h"
#include "level/states/GameplayState.h"
#include "level/states/LobbyState.h"
#include "level/view/HiddenItemView.h"
#include "ui/binding/VornButtonBinder.h"
#include "ui/core/IUIManager.h"

namespace game {

class GameRun : public ::testing::Test {
protected:
    static constexpr int W = 540;
    static constexpr int H = 1200;

    void SetUp() override {
        // The folder the run was given, before any test put its own data folder in its place.
        static const std::string base = engine::DataPaths::PersistentDataPath();
        data_ = base + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        Boot();
    }
    void TearDown() override { Quit(); }

    // Starts the game over the data folder as the executable does.
    void Boot() {
        player_.emplace();
        engine::DataPaths::SetPersistentDataPath(data_);
        engine::Screen::SetResolution(W, H);
        engine::ConsentSdk::SetInteractive(false);
        engine::ConsentSdk::SetCommandLineAnswer(false);
        // The stand-ins read their settings from this run's data folder.
        engine::StandinConfig::Reload();
        GameContent::RegisterContentTypes();
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(QUILLORY_GENERATED_CONTENT));
        GameContent::RegisterScenes();
        engine::Scenes::LoadSceneAsync(GameContent::FirstScene, engine::LoadSceneMode::Single);
    }
    // Ends the run as quitting the application does: progress is saved, every scene goes, and what
    // a test told the stand-ins is forgotten.
    void Quit() {
        container_.reset();
        if (player_) {
            player_->Shutdown();
            player_.reset();
        }
        engine::StandinConfig::Reload();
        engine::Assets::Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // Boots, moves the level lines to `regular` (and `big`) and quits, so that the next boot, which
    // this ends with, starts from that save in the lobby.
    void SaveProgress(std::int32_t regular, std::int32_t big = 0) {
        ASSERT_TRUE(StepUntil([&] { return InState<level::LobbyState>(); }));
        auto lines = Get<level::ILevelProgressProvider>();
        lines->GetLevelData(level::LevelType::Regular)->SetCurrentLevel(regular);
        if (big != 0) {
            lines->GetLevelData(level::LevelType::Big)->SetCurrentLevel(big);
        }
        Quit();
        Boot();
        ASSERT_TRUE(StepUntil([&] { return InState<level::LobbyState>(); }));
    }
    std::int32_t Line(level::LevelType type) { return (*Get<level::ILevelProgressProvider>())[type].Value(); }

    void Step() { player_->StepFrame(1.0 / 60.0); }
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step();
        }
        return done();
    }
    // A service of the game scope; the scope is looked up once per run.
    template <class T>
    std::shared_ptr<T> Get() {
        if (!container_) {
            auto* scope = engine::LifetimeScope::Find<level::CoreGameplayScope>();
            container_ = scope != nullptr ? scope->GetContainer() : nullptr;
        }
        return container_ ? container_->Resolve<T>() : nullptr;
    }
    template <class T>
    bool InState() {
        auto machine = Get<framework::IStateMachine>();
        return machine && dynamic_cast<T*>(machine->CurrentState().Value().get()) != nullptr;
    }
    // The popup of type T once it has been created and is up.
    template <class T>
    T* ShownPopup() {
        T* popup = nullptr;
        auto ui = Get<ui::IUIManager>();
        return ui && ui->TryGetPopup(popup) && popup->IsActive() ? popup : nullptr;
    }

    void TapAt(engine::Vector3 at) {
        engine::Input::Injected().Press({at.x, at.y});
        Step();
        engine::Input::Injected().Release({at.x, at.y});
        Step();
    }
    // Taps the button under `root` bound to the view model's method `method`.
    bool TapBound(engine::GameObject& root, const std::string& method) {
        for (auto* binder : root.GetComponentsInChildren<ui::VornButtonBinder>()) {
            if (binder->Method().targetName == method) {
                TapAt(binder->GetTransform().Position());
                return true;
            }
        }
        return false;
    }
    // The next-level popup once its sequence has shown the button of level `number` (1-based).
    level::NextLevelPopup* WaitForNextLevelButton(int number) {
        level::NextLevelPopup* popup = nullptr;
        StepUntil([&] {
            popup = ShownPopup<level::NextLevelPopup>();
            return popup != nullptr && popup->IsNextLevelAppeared() &&
                   popup->ChosenButton()->NextLevel().Value() == number;
        });
        if (popup != nullptr) {
            // Let the button's own appearance and the sequence's end settle.
            Wait(30);
        }
        return popup;
    }
    // Waits for the next-level button of level `number` (1-based) and taps it.
    void TapStart(int number) {
        level::NextLevelPopup* popup = WaitForNextLevelButton(number);
        ASSERT_NE(popup, nullptr) << "no button for level " << number;
        TapAt(popup->ChosenButton()->GetTransform().Position());
    }
    // Waits until the level being entered is up: its HUD is shown and the game takes taps, which is
    // once its content has arrived (a package comes from its own thread, so the bound is wide) and
    // the curtain has opened. The camera's zoom-in and the bones thrown at the start follow.
    bool WaitForPlay() {
        return StepUntil(
            [&] {
                auto ui = Get<ui::IUIManager>();
                auto* hud = ui ? dynamic_cast<level::GameplayHud*>(ui->CurrentScreen()) : nullptr;
                return InState<level::GameplayState>() && hud != nullptr && hud->IsActive() &&
                       engine::EventSystem::Current() != nullptr;
            },
            6000);
    }
    // Taps up to `count` unfound pets of the level (all by default), the camera over each one first.
    void FindPets(int count = 1 << 30) {
        auto camera = Get<level::ICameraModel>();
        for (auto* view : engine::SceneManager::FindObjectsOfType<level::HiddenItemView>()) {
            if (view->IsFound() || !InState<level::GameplayState>()) {
                continue;
            }
            if (count-- <= 0) {
                break;
            }
            const engine::Vector3 pet = view->GetTransform().Position();
            camera->ForceToPosition(pet);
            Step();
            TapAt(engine::Camera::Main()->WorldToScreenPoint(pet));
        }
    }

    std::optional<engine::Player> player_;
    std::string data_;
    std::shared_ptr<engine::Container> container_;
};

}  // namespace game
