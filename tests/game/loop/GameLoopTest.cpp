// The whole loop on the game as the executable composes it, played by injected taps only: the
// lobby's start button, the level's pets (the camera is put over each one first), the win and its
// next-level sequence, the start button again and the next level with the pet it opens; a level
// lost by misses and restarted from the lose popup, whose win pays the reward track's first step;
// one lost and revived by a rewarded video of the ad stand-in (a failing video first, which gives
// the popup back).
#include "tests/game/loop/GameLoopFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level/model/ILevelModel.h"
#include "level/play/IPlayerHealth.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/states/GameStateViews.h"
#include "level/states/LobbyState.h"
#include "level/states/RegularLevelWinState.h"
#include "meta/collection/PetCollectionPopup.h"
#include "meta/reward/RewardPopup.h"

namespace game {
namespace {

using GameLoopTest = GameLoopFixture;

TEST_F(GameLoopTest, LobbyStartPlayWinSequenceAndTheNextLevel) {
    ASSERT_TRUE(StepUntil([&] { return InState<level::LobbyState>(); }));
    auto lines = Get<level::ILevelProgressProvider>();
    ASSERT_EQ((*lines)[level::LevelType::Regular].Value(), 0);

    TapStart(1);
    ASSERT_TRUE(WaitForPlay());
    auto model = Get<level::ILevelModel>();
    ASSERT_GT(model->RequiredItemsCount().Value(), 0);
    // Play starts once the camera has zoomed in.
    Wait(180);
    const auto level = Draw();
    FindPets();
    EXPECT_EQ(model->CollectedItemsCount().Value(), model->RequiredItemsCount().Value());
    ASSERT_TRUE(StepUntil([&] { return InState<level::RegularLevelWinState>(); }, 60));
    EXPECT_EQ((*lines)[level::LevelType::Regular].Value(), 1);

    // The win popup over the level: its panel while the confetti falls, the level dimmed below it.
    Wait(60);
    const auto won = Draw();
    EXPECT_TRUE(Near(At(won, 0.15f, 0.35f), level::GameStateViews::WinPanelColor));
    EXPECT_LT(Brightness(At(won, 0.5f, 0.7f)), Brightness(At(level, 0.5f, 0.7f)) - 0.2f);

    // The sequence over the win popup ends with the button for the next level.
    TapStart(2);
    ASSERT_TRUE(WaitForPlay());
    // The first win paid bones, and a fresh level throws them first: their flights end before the taps.
    Wait(600);
    FindPets();
    ASSERT_TRUE(StepUntil([&] { return InState<level::RegularLevelWinState>(); }, 60));
    EXPECT_EQ((*lines)[level::LevelType::Regular].Value(), 2);

    // The second win opens the collection's first pet: the card celebrates it until a tap.
    meta::PetCollectionPopup* pets = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] { return Get<ui::IUIManager>()->TryGetPopup(pets) && pets->IsBackgroundClickAvailable(); }));
    TapAt({0.5f * W, 0.95f * H, 0.0f});

    // The third level is lost by misses, a costly one every 3 s; its line stays where it was.
    TapStart(3);
    ASSERT_TRUE(WaitForPlay());
    Wait(240);
    auto health = Get<level::IPlayerHealth>();
    level::HealthLeftPopup* lose = LoseByMisses();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(health->Health().Value(), 0);
    EXPECT_EQ((*lines)[level::LevelType::Regular].Value(), 2);
    // The ad stand-in has no video by default: the popup offers none.
    EXPECT_FALSE(lose->RewardedAdAvailable().Value());
    // Restart: the same level again from its start, with full hearts.
    ASSERT_TRUE(TapBound(lose->GetGameObject(), "OnRestartButtonClicked"));
    ASSERT_TRUE(WaitForPlay());
    Wait(240);
    EXPECT_EQ(model->CollectedItemsCount().Value(), 0);
    EXPECT_EQ(health->Health().Value(), health->MaxHealth().Value());
    FindPets();
    ASSERT_TRUE(StepUntil([&] { return InState<level::RegularLevelWinState>(); }, 60));
    EXPECT_EQ((*lines)[level::LevelType::Regular].Value(), 3);

    // The third win completes the reward track's first step: its popup is collected.
    meta::RewardPopup* reward = nullptr;
    ASSERT_TRUE(StepUntil([&] { return Get<ui::IUIManager>()->TryGetPopup(reward) && reward->IsActive(); }));
    Wait(30);
    ASSERT_TRUE(TapBound(reward->GetGameObject(), "AddBoosters"));

    // The fourth level is lost after a few finds, with a video that breaks off: no revive, the
    // popup comes back. With one that pays, the level goes on where it stopped, hearts full.
    TapStart(4);
    ASSERT_TRUE(WaitForPlay());
    Wait(240);
    FindPets(3);
    // Bones thrown at the start may find some more, and a late one may land while the level is
    // being lost: what the revive must keep is counted once the lose popup is up.
    ASSERT_GE(model->CollectedItemsCount().Value(), 3);
    ASSERT_LT(model->CollectedItemsCount().Value(), model->RequiredItemsCount().Value());
    engine::StandinConfig::Override(nlohmann::json::parse(R"({"ads": {"rewardedVideo": "fails"}})"));
    lose = LoseByMisses();
    ASSERT_NE(lose, nullptr);
    const int found = model->CollectedItemsCount().Value();
    ASSERT_LT(found, model->RequiredItemsCount().Value());
    ASSERT_TRUE(lose->RewardedAdAvailable().Value());
    ASSERT_TRUE(TapBound(lose->GetGameObject(), "OnWatchButtonClicked"));
    ASSERT_TRUE(StepUntil([&] { return !lose->IsActive(); }));
    lose = LosePopupShown();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(health->Health().Value(), 0);
    EXPECT_EQ(model->CollectedItemsCount().Value(), found);
    EXPECT_TRUE(InState<level::LoseState>());

    engine::StandinConfig::Override(nlohmann::json::parse(R"({"ads": {"rewardedVideo": "ready"}})"));
    ASSERT_TRUE(TapBound(lose->GetGameObject(), "OnWatchButtonClicked"));
    ASSERT_TRUE(StepUntil([&] { return InState<level::GameplayState>(); }));
    Wait(120);
    EXPECT_EQ(health->Health().Value(), health->MaxHealth().Value());
    EXPECT_EQ(model->CollectedItemsCount().Value(), found);
    EXPECT_EQ((*lines)[level::LevelType::Regular].Value(), 3);
    FindPets();
    ASSERT_TRUE(StepUntil([&] { return InState<level::RegularLevelWinState>(); }, 60));
    EXPECT_EQ((*lines)[level::LevelType::Regular].Value(), 4);
}

}  // namespace
}  // namespace game
