// The game scene on the headless player at 540 x 1200 under the test application scope of
// GameSceneSupport.h. A test adds its data entries and template keys, then builds the scene over a
// content folder of its own; the game's view builders are registered by then.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/world/Camera.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/config/BigLevelConfig.h"
#include "level/config/GlobalGameConfig.h"
#include "level/config/InputConfig.h"
#include "level/config/LevelConfig.h"
#include "level/content/RemoteContentSettings.h"
#include "level/hud/GameplayHud.h"
#include "level/loading/LoadLevelCommand.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/scene/GameViews.h"
#include "level/scope/CoreGameplayScope.h"
#include "meta/biglevels/BigLevelSettings.h"
#include "tests/level/support/GameSceneSupport.h"
#include "ui/core/IUIManager.h"

namespace level::testing {

class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr int W = 540;
    static constexpr int H = 1200;

    // A data entry: `value` written as the file of `key`.
    void AddData(const std::string& key, const std::string& type, const nlohmann::json& value) {
        data_.emplace_back(key, type, value);
    }
    void AddTemplate(const std::string& key) { entries_.push_back({{"key", key}, {"type", "Template"}}); }

    // More registrations of a test, run after the fixture's own in the application scope and in
    // the game scope.
    std::function<void(engine::ContainerBuilder&)> configureApplication;
    std::function<void(engine::ContainerBuilder&)> configureGame;

    // Writes the content folder `folder`, builds the application scope and the game scene, whose
    // tutorials are all completed, and steps one frame.
    void BuildScene(const std::string& folder) {
        engine::Screen::SetResolution(W, H);
        const std::string root = engine::DataPaths::PersistentDataPath() + "/" + folder;
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/data");
        LevelConfig::RegisterContentType();
        BigLevelConfig::RegisterContentType();
        InputConfig::RegisterContentType();
        GlobalGameConfig::RegisterContentType();
        RemoteContentSettings::RegisterContentType();
        meta::BigLevelSettings::RegisterContentType();
        GameViews::Register();
        nlohmann::json entries = entries_;
        for (const auto& [key, type, value] : data_) {
            engine::File::WriteAllText(root + "/data/" + key + ".json", value.dump());
            entries.push_back({{"key", key}, {"type", type}, {"file", "data/" + key + ".json"}});
        }
        engine::File::WriteAllText(root + "/catalog.json", nlohmann::json{{"entries", entries}}.dump());
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(root));

        application_.Build(configureApplication);
        BuildGameSceneWithCompletedTutorials(configureGame);
        scope = engine::LifetimeScope::Find<CoreGameplayScope>();
        ASSERT_NE(scope, nullptr);
        container = scope->GetContainer();
        player.StepFrame();
    }
    void TearDown() override {
        container.reset();
        application_.Dispose();
        player.Shutdown();
        engine::Assets::Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return container->Resolve<T>();
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            player.StepFrame();
        }
        return done();
    }
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            player.StepFrame();
        }
    }
    // Loads the current level of the line and shows the HUD.
    void LoadAndShow(LevelType type) {
        auto line = Get<ILevelProgressProvider>()->GetLevelData(type);
        auto load =
            Get<framework::ICommandExecutor>()->ExecuteAsync<LoadLevelCommand>(LevelCommandData{type, line});
        ASSERT_TRUE(StepUntil([&] { return load.IsCompleted(); }));
        ASSERT_TRUE(load.IsCompletedSuccessfully());
        auto hud = Get<ui::IUIManager>()->ShowScreenAsync<GameplayHud>(GameplayHudData{true});
        ASSERT_TRUE(StepUntil([&] { return hud.IsCompleted(); }));
        hud_ = hud.GetResult().Get();
    }
    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        auto point = engine::Camera::Main()->WorldToScreenPoint(world);
        return {point.x, point.y};
    }
    void TapAt(engine::Vector2 at) {
        engine::Input::Injected().Press(at);
        player.StepFrame();
        engine::Input::Injected().Release(at);
        player.StepFrame();
    }
    // The object at a '/'-separated path of names under the HUD, or null.
    engine::GameObject* Under(const std::string& path) {
        engine::GameObject* at = &hud_->GetGameObject();
        std::size_t start = 0;
        while (at != nullptr && start <= path.size()) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            engine::GameObject* next = nullptr;
            for (engine::GameObject* child : at->Children()) {
                if (child->Name() == name) {
                    next = child;
                }
            }
            at = next;
            start = end + 1;
        }
        return at;
    }

    engine::Player player;
    CoreGameplayScope* scope = nullptr;
    std::shared_ptr<engine::Container> container;
    GameplayHud* hud_ = nullptr;

private:
    std::vector<std::tuple<std::string, std::string, nlohmann::json>> data_;
    nlohmann::json entries_ = nlohmann::json::array();
    TestApplicationScope application_;
};

}  // namespace level::testing
