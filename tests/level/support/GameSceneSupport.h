// What the game scene's tests and benchmarks build it with: an installer from a function, an
// application scope serving what the real one does for the game scene (the progress manager over a
// fresh record, audio, a balance with the start stock, a two-step reward track and one pet, the
// progress variables, the remote config and its project settings), and the game scene itself with
// every tutorial counting as completed, so levels play without any. Needs no test framework, so
// benchmarks include it too.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/contracts/RemoteConfigProjectSettings.h"
#include "app/data/PlayerProgressData.h"
#include "app/remoteconfig/MockRemoteConfigService.h"
#include "app/shell/ApplicationScope.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/balance/IBalanceObject.h"
#include "framework/di/ComponentInstaller.h"
#include "framework/save/ProgressManager.h"
#include "framework/variables/DefaultProgressVariablesLoader.h"
#include "framework/variables/InMemoryProgressVariableAssets.h"
#include "framework/variables/ProgressVariables.h"
#include "level/scene/GameScene.h"
#include "meta/collection/CollectionService.h"
#include "tests/meta/reward/RewardTestSupport.h"
#include "tutorial/contracts/ITutorialService.h"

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

// The "ApplicationScope" object of a test or benchmark and the services it serves.
class TestApplicationScope {
public:
    // Set before `Build`: the sound events to play (none by default) and balance objects to serve
    // besides the start stock, the track and the pet.
    std::shared_ptr<engine::AudioManager> audio = std::make_shared<engine::AudioManager>();
    std::vector<std::shared_ptr<framework::IBalanceObject>> moreBalance;

    // Builds the object over a fresh player record; `configure`, when set, registers more.
    void Build(const std::function<void(engine::ContainerBuilder&)>& configure = {}) {
        progress->AddToCache(std::make_shared<app::PlayerProgressData>(), "PlayerProgress");
        {
            engine::LogCapture quiet;  // no variable assets: the defaults' load warns
            defaults_->Initialize();
        }
        engine::ObjectBuildScope build;
        auto& appObject = engine::GameObject::Create("ApplicationScope");
        appObject.AddComponent<SceneInstaller>([this, configure](engine::ContainerBuilder& builder) {
            builder.RegisterInstance<framework::IProgressManager>(progress);
            builder.RegisterInstance(audio);
            // What the meta game's services read from the application scope.
            builder.RegisterInstance<framework::IBalance>(MetaBalance());
            builder.RegisterInstance<framework::IProgressVariables>(variables_);
            // And the whistle offer's remote values.
            builder.RegisterInstance<app::IRemoteConfigService>(
                std::make_shared<app::MockRemoteConfigService>());
            builder.Register<ads::RemoteConfigProjectSettings>(engine::Lifetime::Singleton).AsSelf();
            if (configure) {
                configure(builder);
            }
        });
        appObject.AddComponent<app::ApplicationScope>();
    }
    void Dispose() { variables_->Dispose(); }

    std::shared_ptr<framework::ProgressManager> progress = std::make_shared<framework::ProgressManager>();

private:
    // The start stock, the two-step reward track and one pet.
    std::shared_ptr<framework::IBalance> MetaBalance() const {
        auto balance = meta::testing::StartBalance();
        for (const auto& object : moreBalance) {
            balance->Register(object);
        }
        balance->Register(meta::testing::TwoStepTrack());
        auto pets = std::make_shared<meta::PetCollectionBalanceObject>();
        pets->SetName(meta::CollectionService::BALANCE_ID);
        pets->petItemsData.emplace_back();
        pets->petItemsData.back().RequireLevel = 5;
        pets->OnAfterLoad();
        balance->Register(pets);
        return balance;
    }

    std::shared_ptr<framework::DefaultProgressVariablesLoader> defaults_ =
        std::make_shared<framework::DefaultProgressVariablesLoader>(
            std::make_shared<framework::InMemoryProgressVariableAssets>());
    std::shared_ptr<framework::ProgressVariables> variables_ =
        std::make_shared<framework::ProgressVariables>(progress, defaults_);
};

// Builds the game scene into the active scene under the application scope already built;
// `configure`, when set, registers more in the game scene's scope.
inline void BuildGameSceneWithCompletedTutorials(
    const std::function<void(engine::ContainerBuilder&)>& configure = {}) {
    GameScene::Build(engine::SceneManager::GetActiveScene(), [configure](engine::GameObject& scopeObject) {
        scopeObject.AddComponent<SceneInstaller>([configure](engine::ContainerBuilder& builder) {
            builder.Register<CompletedTutorials>(engine::Lifetime::Singleton).AsImplementedInterfaces();
            if (configure) {
                configure(builder);
            }
        });
    });
}

}  // namespace level::testing
