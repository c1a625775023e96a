// The whistle offer of a level on stepped frames: the start level, the finds that may bring it,
// the three quiet seconds, its draining fill and shake, the end of the offers of a level, and the
// tap with a watched, a failed and a doubled video.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "level/loading/LevelManager.h"
#include "level/play/PlayerHealth.h"
#include "tests/meta/levelboosters/LevelBoostersFixture.h"

namespace meta::testing {
namespace {

class WhistleOfferTest : public LevelBoostersFixture {
protected:
    void Make(std::int32_t regularIndex = 10) {
        Build(regularIndex);
        ShowHud();
        offer = Widget<EventWhistleViewModel>();
        ASSERT_NE(offer, nullptr);
        offer->fillAmountRange = {0.1f, 0.9f};
        auto& shakeObject = engine::GameObject::Create("Shake", &offer->GetGameObject());
        shake = &shakeObject.AddComponent<CueRecorder>();
        offer->iconShakeAniamtion = shake;
        player.StepFrame();
    }
    // A fresh level of `pets` with the offer after `petsToActivate` finds.
    void Load(std::int32_t pets, std::int32_t petsToActivate) {
        StartLevel(pets);
        whistle->Initialize(petsToActivate);
        whistle->SetWhistleInActive(*model->CurrentData());
        next = 0;
    }
    void Find(int count = 1) {
        for (int i = 0; i < count; ++i) {
            model->CollectItem(next++, 0.0f).Forget();
        }
    }

    // Loads through the level manager, with `found` pets of the line already found.
    void LoadThroughManager(std::int32_t pets, level::WhistleSettings whistle, std::int32_t delta,
                            std::int32_t found) {
        auto config = std::make_shared<level::LevelConfig>();
        config->PetsToFind = pets;
        config->whistleSettings = whistle;
        config->petsToActivateWhistleDelta = delta;
        auto line = FreshLine();
        for (std::int32_t id = 0; id < found; ++id) {
            line->ProgressData->FoundPetIds->Add(id);
        }
        level::LevelManager manager(views, model, std::make_shared<level::PlayerHealth>(), camera, boosters,
                                    this->whistle);
        Await(manager.LoadLevel(config, line));
        next = found;
    }

    EventWhistleViewModel* offer = nullptr;
    CueRecorder* shake = nullptr;
    std::int32_t next = 0;
};

TEST_F(WhistleOfferTest, WatchedFromTheStartLevelOnAlsoWhenReachedDuringTheRun) {
    Make(9);  // level 10
    EXPECT_FALSE(whistle->IsWatchingFinds());
    Load(10, 2);
    Find(3);
    StepSeconds(4.0);
    EXPECT_FALSE(offer->IsActive());
    progress->regularIndex.SetValue(10);  // level 11
    EXPECT_TRUE(whistle->IsWatchingFinds());
    Load(10, 2);
    Find(3);
    StepSeconds(3.1);
    EXPECT_TRUE(offer->IsActive());
}

TEST_F(WhistleOfferTest, FindsThatMayBringTheOffer) {
    Make();
    struct Row {
        const char* name;
        std::int32_t petsToActivate;
        int finds;
        bool shown;
    };
    // 10 pets, from the end with delta 4: from the 6th find on while 3 or more remain.
    const Row rows[] = {{"5 finds", 6, 5, false},
                        {"6 finds", 6, 6, true},
                        {"7 finds", 6, 7, true},
                        {"8 finds", 6, 8, false},
                        {"whistle off", 11, 7, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Load(10, row.petsToActivate);
        Find(row.finds);
        StepSeconds(2.9);
        EXPECT_FALSE(offer->IsActive());
        StepSeconds(0.2);
        EXPECT_EQ(offer->IsActive(), row.shown);
        StepSeconds(12.0);  // any offer has run out and hidden
        EXPECT_FALSE(offer->IsActive());
    }
}

// A load initializes the level model, which pushes its counts, before the offer's own settings
// for the level arrive: those counts must not be judged by the previous level's settings.
TEST_F(WhistleOfferTest, ALoadJudgesItsFindsByItsOwnLevelsSettings) {
    Build(10);
    {
        // The first load of a session comes before the HUD exists.
        engine::LogCapture log;
        LoadThroughManager(10, level::WhistleSettings::CalculateFromTheEnd, 4, 0);
        StepSeconds(3.5);
        for (const engine::LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.message.find("GameplayHud"), std::string::npos) << entry.message;
        }
    }
    ShowHud();
    offer = Widget<EventWhistleViewModel>();
    ASSERT_NE(offer, nullptr);
    LoadThroughManager(10, level::WhistleSettings::CalculateFromTheBeginning, 2, 0);
    // A resumed level with 5 of 10 found, offered from the 6th find: more than the last level
    // needed, still too few for this one.
    LoadThroughManager(10, level::WhistleSettings::CalculateFromTheEnd, 4, 5);
    EXPECT_EQ(whistle->PetsToActivate(), 6);
    StepSeconds(3.5);
    EXPECT_FALSE(offer->IsActive());
    Find();
    StepSeconds(3.1);
    EXPECT_TRUE(offer->IsActive());
}

TEST_F(WhistleOfferTest, AFindEveryTwoSecondsKeepsTheOfferAway) {
    Make();
    Load(30, 2);
    for (int i = 0; i < 12; ++i) {
        Find();
        StepSeconds(2.0);
        EXPECT_FALSE(offer->IsActive());
    }
    StepSeconds(1.1);
    EXPECT_TRUE(offer->IsActive());
}

TEST_F(WhistleOfferTest, TheFillDrainsTheIconShakesAndTheOfferEndsForTheLevel) {
    Make();
    Load(10, 1);
    Find();
    StepSeconds(3.0);
    ASSERT_TRUE(offer->IsActive());
    const double shownAt = engine::Time::TimeSinceStart();
    EXPECT_NEAR(offer->Ratio().Value(), 0.9f, 0.01f);
    StepSeconds(5.0);
    EXPECT_NEAR(offer->Ratio().Value(), 0.5f, 0.01f);
    StepSeconds(5.5);
    EXPECT_NEAR(offer->Ratio().Value(), 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(whistle->TimerValue().Value(), 10.0f);
    EXPECT_FALSE(offer->IsActive());
    // Timer values within a frame of 1.2 s left start it: one or two frames of a run, near 8.8 s.
    ASSERT_GE(shake->plays.size(), 1u);
    ASSERT_LE(shake->plays.size(), 2u);
    for (double play : shake->plays) {
        EXPECT_NEAR(play - shownAt, 8.8, 0.06);
    }
    // Run out: no other offer in this level.
    Find();
    StepSeconds(4.0);
    EXPECT_FALSE(offer->IsActive());
    // A restart loads the level again and allows a new one.
    Load(10, 1);
    Find();
    StepSeconds(3.1);
    EXPECT_TRUE(offer->IsActive());
}

TEST_F(WhistleOfferTest, NoOfferDuringTheFreeTime) {
    Make();
    freeTime->freeTime = true;
    Load(10, 1);
    Find();
    StepSeconds(3.5);
    EXPECT_FALSE(offer->IsActive());
}

TEST_F(WhistleOfferTest, AFailedVideoShowsThePopupAndEndsTheOffer) {
    Make();
    adsService->succeed = false;
    Load(10, 1);
    Find();
    StepSeconds(3.1);
    ASSERT_TRUE(offer->IsActive());
    offer->ActivatWhistle();
    EXPECT_FALSE(offer->IsActive());  // hidden at once
    StepSeconds(0.5);
    EXPECT_EQ(adsService->calls, (std::vector<std::string>{"gameplay_hud/whistle"}));
    EXPECT_TRUE(TextPopupShown());
    EXPECT_FALSE(whistle->IsActivate());
    // The timer runs on to its end; later finds bring nothing.
    StepSeconds(10.0);
    Find();
    StepSeconds(4.0);
    EXPECT_FALSE(offer->IsActive());
}

TEST_F(WhistleOfferTest, AWatchedVideoBuysTheWhistleOnceForADoubleTap) {
    Make();
    adsService->frames = 10;
    Load(10, 1);
    Find();
    StepSeconds(3.1);
    ASSERT_TRUE(offer->IsActive());
    offer->ActivatWhistle();
    player.StepFrame();
    offer->ActivatWhistle();
    StepSeconds(1.0);
    EXPECT_EQ(adsService->calls.size(), 1u);
    EXPECT_TRUE(whistle->IsActivate());  // no other offer in this level
    WhistlePopup* popup = nullptr;
    ASSERT_TRUE(Manager().TryGetPopup(popup));
    StepSeconds(0.5);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FALSE(offer->IsProcessing());
}

}  // namespace
}  // namespace meta::testing
