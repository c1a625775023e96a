// The game as the executable composes it, booted from "Bootstrap" on the headless player over the
// generated content, for the whole-loop tests: stepping until a condition holds, the game scope's
// services and current state, injected taps at screen points, at the next-level button, at a
// popup's bound button and on the level's background, and offscreen frames sampled at a few pixels.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentSettings.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/sdk/consent/ConsentSdk.h"
#include "engine/sdk/standin/StandinConfig.h"
#include "engine/world/Camera.h"
#include "framework/statemachine/IStateMachine.h"
#include "game/composition/GameContent.h"
#include "level/camera/ICameraModel.h"
#include "level/lobby/NextLevelButton.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/model/ILevelModel.h"
#include "level/play/IPlayerHealth.h"
#include "level/popups/HealthLeftPopup.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/scope/CoreGameplayScope.h"
#include "level/states/GameStateViews.h"
#include "level/states/GameplayState.h"
#include "level/states/LobbyState.h"
#include "level/states/LoseState.h"
#include "level/states/RegularLevelWinState.h"
#include "level/view/HiddenItemView.h"
#include "ui/binding/VornButtonBinder.h"
#include "ui/core/IUIManager.h"

namespace game {

class GameLoopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = engine::DataPaths::PersistentDataPath() + "/game-loop";
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        engine::DataPaths::SetPersistentDataPath(data_);
        engine::Screen::SetResolution(W, H);
        engine::ConsentSdk::SetInteractive(false);
        engine::ConsentSdk::SetCommandLineAnswer(false);
        GameContent::RegisterContentTypes();
        engine::StandinConfig::Reload();
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(QUILLORY_GENERATED_CONTENT));
        GameContent::RegisterScenes();
        engine::Scenes::LoadSceneAsync(GameContent::FirstScene, engine::LoadSceneMode::Single);
    }
    void TearDown() override {
        container_.reset();
        engine::StandinConfig::Reload();
        player.Shutdown();
        engine::Assets::Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            player.StepFrame(1.0 / 60.0);
        }
        return done();
    }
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
    void TapAt(engine::Vector3 at) {
        engine::Input::Injected().Press({at.x, at.y});
        player.StepFrame(1.0 / 60.0);
        engine::Input::Injected().Release({at.x, at.y});
        player.StepFrame(1.0 / 60.0);
    }
    // Waits for the next-level button of level `number` (1-based) and taps it.
    void TapStart(int number) {
        level::NextLevelPopup* popup = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            return Get<ui::IUIManager>() && Get<ui::IUIManager>()->TryGetPopup(popup) && popup->IsActive() &&
                   popup->IsNextLevelAppeared() && popup->ChosenButton()->NextLevel().Value() == number;
        }));
        // Let the button's own appearance and the sequence's end settle.
        for (int i = 0; i < 30; ++i) {
            player.StepFrame(1.0 / 60.0);
        }
        TapAt(popup->ChosenButton()->GetTransform().Position());
    }
    void Wait(int frames) {
        StepUntil([] { return false; }, frames);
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
            player.StepFrame(1.0 / 60.0);
            TapAt(engine::Camera::Main()->WorldToScreenPoint(pet));
        }
    }

    // One frame drawn offscreen, as RGBA rows from the top.
    std::vector<std::uint8_t> Draw() {
        engine::OffscreenRenderer output{W, H};
        engine::FrameRenderer frame{output};
        frame.AttachToLoop();
        player.StepFrame(1.0 / 60.0);
        return output.ReadPixels();
    }
    static engine::Color At(const std::vector<std::uint8_t>& pixels, float fx, float fyFromTop) {
        const std::size_t i =
            (static_cast<std::size_t>(fyFromTop * H) * W + static_cast<std::size_t>(fx * W)) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
    }
    static float Brightness(engine::Color c) { return c.r + c.g + c.b; }

    static constexpr int W = 540;
    static constexpr int H = 1200;
    // A point on the screen's middle band whose world point no pet covers.
    engine::Vector3 EmptySpot() {
        for (float fy : {0.5f, 0.45f, 0.55f, 0.4f, 0.6f}) {
            for (float fx : {0.5f, 0.3f, 0.7f, 0.2f, 0.8f}) {
                const engine::Vector3 screen{fx * W, fy * H, 0.0f};
                engine::Vector3 world = engine::Camera::Main()->ScreenToWorldPoint(screen);
                bool covered = false;
                for (auto* view : engine::SceneManager::FindObjectsOfType<level::HiddenItemView>()) {
                    world.z = view->GetBounds().center.z;
                    covered = covered || view->GetBounds().Contains(world);
                }
                if (!covered) {
                    return screen;
                }
            }
        }
        return {0.5f * W, 0.5f * H, 0.0f};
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

    // Misses on empty spots of the level, a costly one every 3 s, until the level is lost;
    // returns the lose popup once it is up, or null.
    level::HealthLeftPopup* LoseByMisses() {
        for (int i = 0; i < 12 && !InState<level::LoseState>(); ++i) {
            TapAt(EmptySpot());
            Wait(200);
        }
        return LosePopupShown();
    }
    // The lose popup once it is up and its opening has settled, or null.
    level::HealthLeftPopup* LosePopupShown() {
        level::HealthLeftPopup* popup = nullptr;
        if (!StepUntil([&] {
                return InState<level::LoseState>() && Get<ui::IUIManager>()->TryGetPopup(popup) &&
                       popup->IsActive() && !popup->IsPlayingHideAnimation();
            })) {
            return nullptr;
        }
        Wait(30);
        return popup;
    }

    engine::Player player;
    std::string data_;
    std::shared_ptr<engine::Container> container_;
};

}  // namespace game
