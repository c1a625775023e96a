// The debug options' set-up with the real game scope: the shared game scene fixture with music in
// the application scope, and the daily missions' stand-in and a recording ad service in the game
// scope (where the game registers its ad service), the lobby's views with the game's own
// next-level popup, and a test level of three pets with the real pet views under the level's view
// controller, loaded by the level load command.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/async/FrameWaits.h"
#include "engine/core/SceneManager.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "events/contracts/DailyMissionService.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/effects/HiddenItemEffectPlayer.h"
#include "level/loading/LoadLevelCommand.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/scene/GameViews.h"
#include "level/states/GameStateViews.h"
#include "level/view/HiddenItemColliderChanger.h"
#include "level/view/HiddenItemHighlighter.h"
#include "level/view/HiddenItemView.h"
#include "level/view/HiddenItemsViewController.h"
#include "meta/collection/CollectionTemplates.h"
#include "meta/reward/RewardTemplates.h"
#include "tests/level/support/GameSceneFixture.h"
#include "tests/level/support/LobbyFixture.h"

namespace app::testing {

// Records each ad asked for ("placement/reward id"); a video completes after three frames.
class RecordingAds : public ads::IAdvertisementService {
public:
    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
    bool CanShowRewardedVideo() const override { return true; }
    engine::Task<ads::RewardVideoResult> ShowRewardedVideo(std::string placementId,
                                                           std::string rewardId) override {
        calls.push_back(placementId + "/" + rewardId);
        return Play(placementId);
    }
    engine::Task<> ShowInterstitialVideo(std::string placement) override {
        calls.push_back(placement);
        return engine::DelayFrame(3);
    }
    float GetBannerHeight() const override { return 0.0f; }
    std::vector<std::string> calls;

private:
    static engine::Task<ads::RewardVideoResult> Play(std::string placement) {
        co_await engine::DelayFrame(3);
        ads::RewardVideoResult result;
        result.IsSuccess = true;
        result.RewardInfo.Placement = std::move(placement);
        co_return result;
    }
};

inline std::shared_ptr<engine::Sprite> FlatSprite(float units) {
    auto texture = std::make_shared<engine::Texture2D>();
    texture->width = 4;
    texture->height = 4;
    texture->rgba.assign(64, 200);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = engine::Rect(0, 0, 4, 4);
    sprite->pixelsPerUnit = 4.0f / units;
    sprite->texture = std::move(texture);
    return sprite;
}

// Three pets built as the level template builds them, under the level's view controller.
inline engine::GameObject& TestLevel() {
    auto& root = engine::GameObject::Create("TestLevel");
    root.AddComponent<level::HiddenItemsViewController>();
    for (int id = 0; id < 3; ++id) {
        auto& pet = engine::GameObject::Create("Pet_" + std::to_string(id), &root);
        pet.GetTransform().SetPosition({-1.5f + 1.5f * static_cast<float>(id), 0.0f, 0.0f});
        auto& renderer = pet.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(FlatSprite(1.0f));
        auto& collider = pet.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(0.6f);
        auto& changer = pet.AddComponent<level::HiddenItemColliderChanger>();
        changer.SetTargets(collider, renderer);
        auto& effects = pet.AddComponent<level::HiddenItemEffectPlayer>();
        effects.SetTargetSpriteRenderer(&renderer);
        auto& highlighter = pet.AddComponent<level::HiddenItemHighlighter>();
        highlighter.SetHighlight(engine::GameObject::Create("Ring", &pet));
        pet.AddComponent<level::HiddenItemView>().SetParts(nullptr, changer, effects, highlighter);
    }
    return root;
}

class DebugOptionsFixture : public level::testing::GameSceneFixture {
protected:
    static constexpr int LevelCount = 4;

    void SetUp() override {
        engine::ContentTypes::RegisterBuilder(
            "TestLevel", [](const engine::LoadContext&) -> engine::GameObject& { return TestLevel(); });
        // The game's own next-level popup, with the views its end-of-level sequence opens.
        level::GameStateViews::Register();
        meta::RewardTemplates::Register();
        meta::CollectionTemplates::Register();
        AddData("InputConfig", "InputConfig", {{"missClickTemplate", level::GameViews::MISS_CLICK_VFX}});
        AddData("GlobalGameConfig", "GlobalGameConfig", {{"CoreBigLevelRequiredLevel", {5}}});
        for (int i = 0; i < LevelCount; ++i) {
            AddData("Level_" + std::to_string(i), "LevelConfig",
                    {{"PetsToFind", 3}, {"health", 3}, {"LevelTemplate", "TestLevel"}});
        }
        AddData("BigLevel_0", "BigLevelConfig", {{"PetsToFind", 3}, {"LevelTemplate", "TestLevel"}});
        for (const char* key : {"GameplayHud", "CurtainPopup", "TextPopup", "CounterPopup", "LobbyScreen",
                                "TimeRunningOutPopup", level::GameViews::MISS_CLICK_VFX, "TestLevel",
                                "NextLevelPopup", "PetCollectionPopup", "RewardPopup"}) {
            AddTemplate(key);
        }
        configureApplication = [this](engine::ContainerBuilder& builder) {
            builder.RegisterInstance<IMusicService>(std::make_shared<leveltest::TestMusic>(trace));
        };
        configureGame = [this](engine::ContainerBuilder& builder) {
            builder.Register<events::DailyMissionService>(engine::Lifetime::Singleton).AsSelf();
            builder.RegisterInstance<ads::IAdvertisementService>(ads);
        };
        BuildScene("debug-options-content");
    }

    std::shared_ptr<LevelData> Line(level::LevelType type = level::LevelType::Regular) {
        return Get<level::ILevelProgressProvider>()->GetLevelData(type);
    }
    // Loads the line's current level as the gameplay state does.
    void LoadCurrentLevel() {
        auto load = Get<framework::ICommandExecutor>()->ExecuteAsync<level::LoadLevelCommand>(
            level::LevelCommandData{level::LevelType::Regular, Line()});
        ASSERT_TRUE(StepUntil([&] { return load.IsCompleted(); }));
        ASSERT_TRUE(load.IsCompletedSuccessfully());
        player.StepFrame();
    }
    static std::vector<level::HiddenItemView*> Views() {
        return engine::SceneManager::FindObjectsOfType<level::HiddenItemView>(false);
    }

    leveltest::Trace trace = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
};

}  // namespace app::testing
