// The meta views on the headless player: a 1080 x 2400 screen, an event system, a content folder
// whose catalog lists the meta game's view templates, and a scope with the UI root, the asset
// manager and the UI manager, plus what the test registers in `Configure`. The player's level
// line comes from a real level save unit over a progress manager, and the progress variables and
// booster stock are the real services; rewarded videos are answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/assets/Assets.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "framework/assets/AssetManagerInstaller.h"
#include "framework/di/ComponentInstaller.h"
#include "framework/di/ScopeExtensions.h"
#include "framework/save/ProgressManager.h"
#include "framework/variables/DefaultProgressVariablesLoader.h"
#include "framework/variables/InMemoryProgressVariableAssets.h"
#include "framework/variables/ProgressVariables.h"
#include "level/save/LevelSaveLoad.h"
#include "meta/boosters/BoostersService.h"
#include "meta/records/BoosterData.h"
#include "meta/reward/RewardBalance.h"
#include "tests/meta/boosters/BoosterTestSupport.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIRootTemplate.h"
#include "ui/core/VornUIInstaller.h"
#include "ui/core/VornUIRootInstaller.h"

namespace meta::testing {

// Rewarded videos that end when the test says so.
class TestAds final : public ads::IAdvertisementService {
public:
    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
    bool CanShowRewardedVideo() const override { return true; }
    engine::Task<ads::RewardVideoResult> ShowRewardedVideo(std::string placementId,
                                                           std::string rewardId) override {
        requests.push_back(placementId + " " + rewardId);
        video = engine::TaskCompletionSource<ads::RewardVideoResult>();
        return video.Task();
    }
    engine::Task<> ShowInterstitialVideo(std::string) override { return engine::Task<>::CompletedTask(); }
    float GetBannerHeight() const override { return 0.0f; }
    void Finish(bool watched) {
        ads::RewardVideoResult result;
        result.IsSuccess = watched;
        video.TrySetResult(result);
    }

    std::vector<std::string> requests;
    engine::TaskCompletionSource<ads::RewardVideoResult> video;
};

inline std::shared_ptr<BoosterData> Booster(BoosterId id) {
    auto data = std::make_shared<BoosterData>();
    data->boosterId = id;
    return data;
}

// A track of (levels, booster, count) steps, checked as a load would.
struct Step {
    std::int32_t levels;
    BoosterId booster;
    std::int32_t count;
};
inline std::shared_ptr<RewardBalance> Track(const std::vector<Step>& steps) {
    auto track = std::make_shared<RewardBalance>();
    track->SetName(RewardBalance::BALANCE_ID);
    for (const Step& step : steps) {
        track->Rewards.push_back(
            std::make_shared<RewardData>(step.levels, Booster(step.booster), step.count));
    }
    track->OnAfterLoad();
    return track;
}
// The shipped example: 3 levels for 2 bones, then 5 for 1 magnifier.
inline std::shared_ptr<RewardBalance> TwoStepTrack() {
    return Track({{3, BoosterId::Bone, 2}, {5, BoosterId::Magnifier, 1}});
}

// The player's save side without files: a record in the progress manager's cache, its level
// save unit and the progress variables.
struct PlayerSide {
    PlayerSide() {
        defaults->Initialize();
        progress->AddToCache(record, "PlayerProgress");
        levels = std::make_shared<level::LevelSaveLoad>(progress);
        variables = std::make_shared<framework::ProgressVariables>(progress, defaults);
        boosters->Initialize({});
    }
    ~PlayerSide() {
        variables->Dispose();
        levels->Dispose();
    }
    void SetLevel(std::int32_t value) { record->RegularLevelProgressData->SetCurrentLevel(value); }

    std::shared_ptr<framework::ProgressManager> progress = std::make_shared<framework::ProgressManager>();
    std::shared_ptr<app::PlayerProgressData> record = std::make_shared<app::PlayerProgressData>();
    std::shared_ptr<framework::DefaultProgressVariablesLoader> defaults =
        std::make_shared<framework::DefaultProgressVariablesLoader>(
            std::make_shared<framework::InMemoryProgressVariableAssets>());
    std::shared_ptr<level::LevelSaveLoad> levels;
    std::shared_ptr<framework::ProgressVariables> variables;
    std::shared_ptr<BoostersService> boosters =
        std::make_shared<BoostersService>(std::vector<std::shared_ptr<IBoosterHandler>>{});
    std::shared_ptr<TestBalance> balance = std::make_shared<TestBalance>();
};

class ConfigureInstaller final : public framework::ComponentInstaller {
public:
    std::function<void(engine::ContainerBuilder&)> configure;
    void Configure(engine::ContainerBuilder& builder) override {
        if (configure) {
            configure(builder);
        }
    }
};

class MetaTestScope final : public engine::LifetimeScope {
protected:
    void Configure(engine::ContainerBuilder& builder) override {
        framework::ScopeExtensions::RegisterComponentInstallers(*this, builder);
    }
};

class MetaUiTest : public ::testing::Test {
protected:
    static constexpr int W = 1080;
    static constexpr int H = 2400;

    void SetUp() override {
        engine::Screen::SetResolution(W, H);
        const std::string root = engine::DataPaths::PersistentDataPath() + "/meta-ui-content";
        std::filesystem::create_directories(root);
        std::string entries;
        for (const std::string& key : Templates()) {
            entries +=
                std::string(entries.empty() ? "" : ",") + R"({"key": ")" + key + R"(", "type": "Template"})";
        }
        engine::File::WriteAllText(root + "/catalog.json", R"({"entries": [)" + entries + "]}");
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(root));
        auto& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::PointerInputModule>();
    }
    // Builds the scope; call after setting up what `Configure` registers.
    void BuildScope() {
        engine::ObjectBuildScope build;
        auto& scopeObject = engine::GameObject::Create("GameScope");
        scopeObject.AddComponent<ui::VornUIRootInstaller>().rootTemplate = ui::UIRootTemplate::Create();
        scopeObject.AddComponent<framework::AssetManagerInstaller>();
        scopeObject.AddComponent<ui::VornUIInstaller>();
        scopeObject.AddComponent<ConfigureInstaller>().configure = [this](engine::ContainerBuilder& builder) {
            Configure(builder);
        };
        scope = &scopeObject.AddComponent<MetaTestScope>();
    }
    void TearDown() override {
        manager.reset();
        player.Shutdown();
        engine::TweenManager::Reset();
        engine::Assets::Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // The catalog keys of the templates the test shows; they are registered as builders by then.
    virtual std::vector<std::string> Templates() const = 0;
    virtual void Configure(engine::ContainerBuilder& builder) = 0;

    template <class T>
    std::shared_ptr<T> Resolve() {
        return scope->GetContainer()->Resolve<T>();
    }
    // Steps frames until the task completes, at most `maxFrames`.
    template <class Task>
    bool Await(const Task& task, int maxFrames = 240) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
            player.StepFrame();
        }
        return task.IsCompleted();
    }
    void Step(int frames = 1) { player.StepFrames(frames); }
    void Tap(engine::Vector2 at) {
        engine::Input::Injected().Press(at);
        player.StepFrame();
        engine::Input::Injected().Release(at);
        player.StepFrame();
    }

    engine::Player player;
    MetaTestScope* scope = nullptr;
    std::shared_ptr<ui::IUIManager> manager;
};

}  // namespace meta::testing
