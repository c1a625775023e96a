// The game scene on the headless player at 540 x 1200 under a test application scope that serves
// what the application scope does for it (the progress manager, audio, a balance with the start
// stock, a two-step reward track and one pet, the progress variables, the remote config and its
// project settings). A test adds its data entries and template keys, then builds the scene over a
// content folder of its own; the game's view builders are registered by then.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/contracts/RemoteConfigProjectSpecificSettings.h"
#include "app/data/PlayerProgressData.h"
#include "app/remoteconfig/MockRemoteConfigService.h"
#include "app/shell/ApplicationScope.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/world/Camera.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/di/ComponentInstaller.h"
#include "framework/save/ProgressManager.h"
#include "framework/variables/DefaultProgressVariablesLoader.h"
#include "framework/variables/InMemoryProgressVariableAssets.h"
#include "framework/variables/ProgressVariables.h"
#include "level/config/BigLevelConfig.h"
#include "level/config/GlobalGameConfig.h"
#include "level/config/InputConfig.h"
#include "level/config/LevelConfig.h"
#include "level/content/RemoteContentSettings.h"
#include "level/hud/GameplayHud.h"
#include "level/loading/LoadLevelCommand.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/scene/GameScene.h"
#include "level/scene/GameViews.h"
#include "level/scope/CoreGameplayScope.h"
#include "meta/biglevels/BigLevelSettings.h"
#include "meta/collection/CollectionService.h"
#include "tests/meta/reward/RewardTestSupport.h"
#include "tutorial/contracts/ITutorialService.h"
#include "ui/core/IUIManager.h"

namespace level::testing {

class SceneInstaller : public framework::ComponentInstaller {
public:
    explicit SceneInstaller(std::function<void(engine::ContainerBuilder&)> configure)
        : configure_(std::move(configure)) {}
    void Configure(engine::ContainerBuilder& builder) override { configure_(builder); }

private:
    std::function<void(engine::ContainerBuilder&)> configure_;
};

// Every tutorial counts as completed and none runs.
class CompletedTutorials : public tutorial::ITutorialService {
public:
    using Interfaces = engine::Interfaces<tutorial::ITutorialService>;
    void Initialize(std::shared_ptr<tutorial::TutorialProgressData>) override {}
    bool IsMainTutorialCompleted() const override { return true; }
    bool IsMainTutorialStarted() const override { return false; }
    bool IsTutorialEnabled() const override { return false; }
    bool IsTutorialCompleted(std::string_view) const override { return true; }
};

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

        progress_->AddToCache(std::make_shared<app::PlayerProgressData>(), "PlayerProgress");
        {
            engine::LogCapture quiet;  // no variable assets: the defaults' load warns
            defaults_->Initialize();
        }
        {
            engine::ObjectBuildScope build;
            auto& appObject = engine::GameObject::Create("ApplicationScope");
            appObject.AddComponent<SceneInstaller>([this](engine::ContainerBuilder& builder) {
                builder.RegisterInstance<framework::IProgressManager>(progress_);
                builder.RegisterInstance(std::make_shared<engine::AudioManager>());
                // What the meta game's services read from the application scope.
                builder.RegisterInstance<framework::IBalance>(MetaBalance());
                builder.RegisterInstance<framework::IProgressVariables>(variables_);
                // And the whistle offer's remote values.
                builder.RegisterInstance<app::IRemoteConfigService>(
                    std::make_shared<app::MockRemoteConfigService>());
                builder.Register<ads::RemoteConfigProjectSpecificSettings>(engine::Lifetime::Singleton)
                    .AsSelf();
                if (configureApplication) {
                    configureApplication(builder);
                }
            });
            appObject.AddComponent<app::ApplicationScope>();
        }
        GameScene::Build(engine::SceneManager::GetActiveScene(), [this](engine::GameObject& scopeObject) {
            scopeObject.AddComponent<SceneInstaller>([this](engine::ContainerBuilder& builder) {
                builder.Register<CompletedTutorials>(engine::Lifetime::Singleton).AsImplementedInterfaces();
                if (configureGame) {
                    configureGame(builder);
                }
            });
        });
        scope = engine::LifetimeScope::Find<CoreGameplayScope>();
        ASSERT_NE(scope, nullptr);
        container = scope->GetContainer();
        player.StepFrame();
    }
    void TearDown() override {
        container.reset();
        variables_->Dispose();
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
    // The start stock, the two-step reward track and one pet.
    static std::shared_ptr<framework::IBalance> MetaBalance() {
        auto balance = meta::testing::StartBalance();
        balance->Register(meta::testing::TwoStepTrack());
        auto pets = std::make_shared<meta::PetCollectionBalanceObject>();
        pets->SetName(meta::CollectionService::BALANCE_ID);
        pets->petItemsData.emplace_back();
        pets->petItemsData.back().RequireLevel = 5;
        pets->OnAfterLoad();
        balance->Register(pets);
        return balance;
    }

    std::vector<std::tuple<std::string, std::string, nlohmann::json>> data_;
    nlohmann::json entries_ = nlohmann::json::array();
    std::shared_ptr<framework::ProgressManager> progress_ = std::make_shared<framework::ProgressManager>();
    std::shared_ptr<framework::DefaultProgressVariablesLoader> defaults_ =
        std::make_shared<framework::DefaultProgressVariablesLoader>(
            std::make_shared<framework::InMemoryProgressVariableAssets>());
    std::shared_ptr<framework::ProgressVariables> variables_ =
        std::make_shared<framework::ProgressVariables>(progress_, defaults_);
};

}  // namespace level::testing
