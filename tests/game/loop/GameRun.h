// One run of the game as the executable composes it, booted from "Bootstrap" on the headless player
// over the generated content, with its data folder kept between runs: a test can quit the game and
// boot it again over the same saves. Time moves only by fixed frame steps, every wait is bounded by
// a frame count, and the player acts through injected taps.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentSettings.h"
#include "engine/base/DataPaths.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/sdk/consent/ConsentSdk.h"
#include "engine/world/Camera.h"
#include "framework/statemachine/IStateMachine.h"
#include "game/composition/GameContent.h"
#include "level/camera/ICameraModel.h"
#include "level/lobby/NextLevelButton.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/scope/CoreGameplayScope.h"
#include "level/states/GameplayState.h"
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
        GameContent::RegisterContentTypes();
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(QUILLORY_GENERATED_CONTENT));
        GameContent::RegisterScenes();
        engine::Scenes::LoadSceneAsync(GameContent::FirstScene, engine::LoadSceneMode::Single);
    }
    // Ends the run as quitting the application does: progress is saved, every scene goes.
    void Quit() {
        container_.reset();
        if (player_) {
            player_->Shutdown();
            player_.reset();
        }
        engine::Assets::Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    void Step() { player_->StepFrame(1.0 / 60.0); }
    void Steps(int frames) {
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
            Steps(30);
        }
        return popup;
    }
    // Taps every pet of the level still to find, the camera over each one first.
    void FindAllPets() {
        auto camera = Get<level::ICameraModel>();
        for (auto* view : engine::SceneManager::FindObjectsOfType<level::HiddenItemView>()) {
            if (view->IsFound() || !InState<level::GameplayState>()) {
                continue;
            }
            const engine::Vector3 pet = view->GetTransform().Position();
            camera->ForceToPosition(pet);
            Step();
            TapAt(engine::Camera::Main()->WorldToScreenPoint(pet));
        }
    }

    // One frame drawn offscreen, as RGBA rows from the top.
    std::vector<std::uint8_t> Draw() {
        engine::OffscreenRenderer output{W, H};
        engine::FrameRenderer frame{output};
        frame.AttachToLoop();
        Step();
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

    std::optional<engine::Player> player_;
    std::string data_;
    std::shared_ptr<engine::Container> container_;
};

}  // namespace game
