// The reward popup through the real UI manager with its shipped template: the track paying each
// step once as the list repeats, the popup's texts and reward code, collecting, doubling by a
// rewarded video (once per show), and a popup that fails to show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meta/reward/RewardPopup.h"
#include "meta/reward/RewardService.h"
#include "meta/reward/RewardTemplates.h"
#include "tests/meta/reward/MetaUiFixture.h"

namespace meta {
namespace {

// Each test puts a track of 2 bones after 3 levels, then 1 magnifier after 5, behind a real scope
// and plays the part of the lobby. SetLevel moves the track, ShowRewardPopup pays and opens the
// popup, and its task stays open until the popup's collect or double action ends it. ShownPopup
// steps frames until the popup can be used. Start has to run first in a test body, because it
// fills the manager and service that the helpers dereference.
class RewardPopupTest : public testing::MetaUiTest {
protected:
    void SetUp() override {
        RewardTemplates::Register();
        MetaUiTest::SetUp();
        side.balance->Register(testing::TwoStepTrack());
    }
    std::vector<std::string> Templates() const override { return {"RewardPopup"}; }
    void Configure(engine::ContainerBuilder& builder) override { RegisterRewardTrack(builder, side, ads); }
    void Start(std::int32_t level) {
        // Set before BuildScope so that the track starts its walk here; a SetLevel after it counts
        // as a change and moves the target.
        side.SetLevel(level);
        BuildScope();
        manager = Resolve<ui::IUIManager>();
        service = Resolve<IRewardService>();
    }
    RewardPopup* ShownPopup() {
        // Waits at most 60 frames for a popup that is active and past its show animation. Callers
        // must handle the null of a timeout.
        for (int frame = 0; frame < 60; ++frame) {
            RewardPopup* popup = nullptr;
            if (manager->TryGetPopup(popup) && popup->IsActive() && !popup->IsPlayingShowAnimation()) {
                return popup;
            }
            Step();
        }
        return nullptr;
    }
    std::int32_t Stock(BoosterId id) {
        for (const BoosterCount entry : *side.boosters) {
            if (entry.id == id) {
                return entry.count;
            }
        }
        // A booster without an entry counts as 0.
        return 0;
    }
    // Plays the sequence's part: draw, then the popup when due, collected at once.
    std::string PlayPopupIfDue() {
        service->UpdateDisplayLevel();
        if (!service->CanShowRewardPopup().Value()) {
            return "";
        }
        // Kept and not awaited yet: it ends only after the collect below, so awaiting it here
        // would never finish.
        auto task = service->ShowRewardPopup();
        RewardPopup* popup = ShownPopup();
        if (popup == nullptr) {
            // Not empty, so the caller adds it to its list and the comparison there fails with the
            // level named.
            return "not shown";
        }
        const std::string code = popup->RewardCode();
        popup->AddBoosters();
        EXPECT_TRUE(Await(task));
        return code;
    }

    testing::PlayerSide side;
    std::shared_ptr<testing::TestAds> ads = std::make_shared<testing::TestAds>();
    std::shared_ptr<IRewardService> service;
};

// One pass takes 3 + 5 = 8 levels, so steps end at 3, 8, 11, 16 and 19: three times 2 bones and
// twice 1 magnifier.
TEST_F(RewardPopupTest, PaysEachStepOnceAsTheListRepeats) {
    Start(0);
    std::string paid;
    for (std::int32_t level = 1; level <= 19; ++level) {
        side.SetLevel(level);
        const std::string code = PlayPopupIfDue();
        if (!code.empty()) {
            paid += std::to_string(level) + " " + code + ", ";
        }
        if (level == 3) {
            // The reward of level 3 is paid by now, so the track already stands at 0 of the next
            // step's 5.
            EXPECT_EQ(service->TargetProgressLevelForNextReward().Value(), 0);
            EXPECT_EQ(service->DisplayTotalLevelForNextReward().Value(), 5);
        }
    }
    EXPECT_EQ(paid, "3 Bone:2, 8 Magnifier:1, 11 Bone:2, 16 Magnifier:1, 19 Bone:2, ");
    // Collecting adds nothing to what the popup paid.
    EXPECT_EQ(Stock(BoosterId::Bone), 6);
    EXPECT_EQ(Stock(BoosterId::Magnifier), 2);
    EXPECT_FALSE(service->CanShowRewardPopup().Value());
}

TEST_F(RewardPopupTest, ShowsTheRewardAndItsCodeAndCollectRunsItsActionOnce) {
    Start(0);
    struct Case {
        BoosterId id;
        std::int32_t count;
        const char* text;
        const char* code;
    };
    const Case cases[] = {{BoosterId::Bone, 2, "2", "Bone:2"}, {BoosterId::Magnifier, 3, "3", "Magnifier:3"}};
    for (const Case& c : cases) {
        int collects = 0;
        int doubles = 0;
        RewardPopupData data;
        data.RewardId = c.id;
        data.RewardCount = c.count;
        // The handlers refer to locals of this pass, which is why the popup is hidden and awaited
        // before the pass ends.
        data.OnCollectButtonClicked = [&collects] { ++collects; };
        data.OnCollectDoubleButtonClicked = [&doubles] { ++doubles; };
        auto shown = manager->ShowPopupAsync<RewardPopup, RewardPopupData>(data);
        ASSERT_TRUE(Await(shown));
        RewardPopup& popup = *shown.GetResult();
        EXPECT_EQ(popup.RewardCountText().Value(), c.text);
        EXPECT_EQ(popup.RewardCode(), c.code);
        EXPECT_FALSE(popup.IsDoubleRewardButtonActive().Value());
        popup.AddBoosters();
        EXPECT_EQ(collects, 1);
        EXPECT_EQ(doubles, 0);
        ASSERT_TRUE(Await(manager->HidePopupAsync<RewardPopup>()));
    }
    EXPECT_EQ(Stock(BoosterId::Bone), 0) << "the popup itself adds nothing";
}

TEST_F(RewardPopupTest, AWatchedVideoPaysTheRewardOnceMoreAndOnlyOnce) {
    Start(2);
    side.SetLevel(3);
    service->UpdateDisplayLevel();
    auto task = service->ShowRewardPopup();
    RewardPopup* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Stock(BoosterId::Bone), 2) << "paid before the popup showed";

    // A failed video changes nothing; the player may try again.
    popup->AddBoostersDouble();
    ads->Finish(false);
    Step();
    EXPECT_EQ(popup->RewardCountText().Value(), "2");
    EXPECT_TRUE(popup->IsActive());

    popup->AddBoostersDouble();
    popup->AddBoostersDouble();  // a second tap while the video plays
    // Three taps so far but two requests: the failed one and its retry. The tap during playback
    // started none.
    EXPECT_EQ(ads->requests, (std::vector<std::string>{"reward_popup Bone:2", "reward_popup Bone:2"}));
    ads->Finish(true);
    // Read without stepping a frame, so Finish itself must run the payment and the text change.
    EXPECT_EQ(popup->RewardCountText().Value(), "x4");
    popup->AddBoostersDouble();  // and one after it paid
    EXPECT_EQ(ads->requests.size(), 2u);
    // Nobody calls AddBoosters here; the paid double ends the show by itself.
    ASSERT_TRUE(Await(task));
    // 2 paid at the show plus 2 for the video.
    EXPECT_EQ(Stock(BoosterId::Bone), 4);
}

}  // namespace
}  // namespace meta
