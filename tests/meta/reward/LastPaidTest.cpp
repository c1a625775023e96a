// Where the track last paid survives the game being closed, with the real save unit and progress
// variables on the test's data folder: a win onto a step's end whose popup never showed is paid
// in the next run, once; and a popup that fails to show still leaves its step paid.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ContentTypes.h"
#include "engine/base/Log.h"
#include "meta/reward/RewardPopup.h"
#include "meta/reward/RewardService.h"
#include "meta/reward/RewardTemplates.h"
#include "tests/app/save/SaveRun.h"
#include "tests/meta/reward/MetaUiFixture.h"

namespace meta {
namespace {

class LastPaidTest : public testing::MetaUiTest {
protected:
    void SetUp() override {
        UseOwnDataFolder();
        RewardTemplates::Register();
        MetaUiTest::SetUp();
        balance->Register(testing::TwoStepTrack());
    }
    void TearDown() override {
        MetaUiTest::TearDown();
        engine::DataPaths::SetPersistentDataPath("");
    }
    std::vector<std::string> Templates() const override { return {"RewardPopup"}; }
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(levels).As<level::ILevelProgressProvider>();
        builder.RegisterInstance(boosters).As<IBoostersService>();
        builder.RegisterInstance(std::static_pointer_cast<framework::IProgressVariables>(run->variables))
            .As<framework::IProgressVariables>();
        builder.RegisterInstance(balance).As<framework::IBalance>();
        builder.RegisterInstance(ads).As<ads::IAdvertisementService>();
        builder.Register<RewardService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    }
    // A new run of the save side, loaded from the folder.
    void NewRun() {
        service.reset();
        levels.reset();
        run = std::make_unique<app::testing::SaveRun>(false);
        {
            engine::LogCapture quiet;  // no variable assets: the defaults' load warns
            run->defaults->Initialize();
        }
        run->Load();
        levels = std::make_shared<level::LevelSaveLoad>(run->progress);
        boosters = std::make_shared<BoostersService>(std::vector<std::shared_ptr<IBoosterHandler>>{});
        boosters->Initialize({});
    }
    // The track of the run without a UI.
    RewardService& Track() {
        service = std::make_unique<RewardService>(levels, boosters, nullptr, balance, run->variables);
        service->Initialize();
        return *service;
    }
    void SetLevel(std::int32_t level) { run->Player()->RegularLevelProgressData->SetCurrentLevel(level); }
    std::int32_t LastPaid() const { return run->variables->GetInt(RewardService::LAST_PAID_LEVEL_KEY, -1); }

    std::unique_ptr<app::testing::SaveRun> run;
    std::shared_ptr<level::LevelSaveLoad> levels;
    std::shared_ptr<BoostersService> boosters;
    std::shared_ptr<testing::TestBalance> balance = std::make_shared<testing::TestBalance>();
    std::shared_ptr<testing::TestAds> ads = std::make_shared<testing::TestAds>();
    std::unique_ptr<RewardService> service;
};

TEST_F(LastPaidTest, AStepWonBeforeTheGameClosedIsPaidInTheNextRunOnce) {
    NewRun();
    Track();
    EXPECT_EQ(LastPaid(), 0) << "created with the level at the first start";
    SetLevel(2);
    SetLevel(3);
    EXPECT_TRUE(service->CanShowRewardPopup().Value());
    run->saveLoad.SaveProgress();  // the game closes before the lobby shows the popup

    NewRun();
    BuildScope();
    auto track = Resolve<IRewardService>();
    EXPECT_TRUE(track->CanShowRewardPopup().Value()) << "due at start, as after the win";
    EXPECT_EQ(track->TargetProgressLevelForNextReward().Value(), 3);
    EXPECT_EQ(track->DisplayProgressLevelForNextReward().Value(), 2);
    auto shown = track->ShowRewardPopup();
    Step(30);
    RewardPopup* popup = nullptr;
    ASSERT_TRUE(Resolve<ui::IUIManager>()->TryGetPopup(popup));
    popup->AddBoosters();
    ASSERT_TRUE(Await(shown));
    EXPECT_EQ((*boosters)[BoosterId::Bone].Value(), 2);
    EXPECT_EQ(LastPaid(), 3);
    EXPECT_EQ(track->TargetTotalLevelForNextReward().Value(), 5);
    run->saveLoad.SaveProgress();

    NewRun();
    Track();
    EXPECT_FALSE(service->CanShowRewardPopup().Value());
    EXPECT_EQ(service->TargetProgressLevelForNextReward().Value(), 0);
    EXPECT_EQ(service->TargetTotalLevelForNextReward().Value(), 5);
}

TEST_F(LastPaidTest, APopupThatFailsToShowLeavesItsStepPaid) {
    // A broken template without the popup on it: its show fails.
    engine::ContentTypes::RegisterBuilder("RewardPopup",
                                          [](const engine::LoadContext&) -> engine::GameObject& {
                                              return engine::GameObject::Create("RewardPopup");
                                          });
    NewRun();
    BuildScope();
    auto track = Resolve<IRewardService>();
    SetLevel(1);
    SetLevel(2);
    SetLevel(3);
    ASSERT_TRUE(track->CanShowRewardPopup().Value());
    auto shown = track->ShowRewardPopup();
    {
        engine::LogCapture quiet;
        ASSERT_TRUE(Await(shown));
    }
    EXPECT_TRUE(shown.IsFaulted());
    EXPECT_EQ((*boosters)[BoosterId::Bone].Value(), 2);
    EXPECT_EQ(LastPaid(), 3);
    EXPECT_FALSE(track->CanShowRewardPopup().Value()) << "it cannot pay the step again";
    run->saveLoad.SaveProgress();

    NewRun();
    Track();
    EXPECT_FALSE(service->CanShowRewardPopup().Value());
}

}  // namespace
}  // namespace meta
