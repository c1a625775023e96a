// The big-level win popup through the real UI manager with its shipped template: the count and
// its word, doubling by a rewarded video (the reward code, one double per show, a failed video),
// collecting, a second show starting whole, and the wait for its hide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "meta/biglevels/BigLevelTemplates.h"
#include "meta/biglevels/BigLevelWinPopup.h"
#include "tests/meta/biglevels/BigLevelTestSupport.h"
#include "tests/meta/reward/MetaUiFixture.h"

namespace meta {
namespace {

using testing::FindChild;

// Plays through the win popup as a player would: Show opens it, the Click methods press its
// buttons, and TestAds holds a requested video until the test finishes it as watched or failed.
// The popup's callbacks add "collect" or "double" to `answers`, so a test sees both which reward
// was given and how often. Reads turns the visible state into text such as "2 boosters". Some
// tests show the popup again after hiding it, to catch state left over from the first show.
class BigLevelWinPopupTest : public testing::MetaUiTest {
protected:
    void SetUp() override {
        // The types are registered before the base set-up, so they are known when the base class
        // works with the templates and data assets listed below.
        BigLevelTemplates::Register();
        BoosterData::RegisterContentType();
        level::BigLevelConfig::RegisterContentType();
        MetaUiTest::SetUp();
        BuildScope();
        manager = Resolve<ui::IUIManager>();
    }
    std::vector<std::string> Templates() const override { return {"BigLevelWinPopup"}; }
    // The two levels refer to the booster by its key. Their counts, 1 and 3, cover the singular
    // and the plural word.
    std::vector<DataAsset> DataAssets() const override {
        return {
            {"MagnifierBoosterData", "BoosterData", R"({"boosterId": "Magnifier"})"},
            {"BigLevel_0", "BigLevelConfig", R"({"rewardData": "MagnifierBoosterData", "rewardCount": 1})"},
            {"BigLevel_1", "BigLevelConfig", R"({"rewardData": "MagnifierBoosterData", "rewardCount": 3})"}};
    }
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(ads).As<ads::IAdvertisementService>();
    }
    // Returns null when the popup does not finish showing, so callers assert on the result before
    // using it. The callbacks capture the fixture, which must outlive the popup.
    BigLevelWinPopup* Show(const char* level) {
        BigLevelWinPopupData data;
        data.Config = engine::Assets::LoadAssetAsync<level::BigLevelConfig>(level).WaitForCompletion();
        data.OnCollectButtonClicked = [this] { answers.push_back("collect"); };
        data.OnDoubleCollectButtonClicked = [this] { answers.push_back("double"); };
        auto shown = manager->ShowPopupAsync<BigLevelWinPopup, BigLevelWinPopupData>(std::move(data));
        if (!Await(shown)) {
            return nullptr;
        }
        return shown.GetResult().Get();
    }
    // What the player reads: the count and the word shown beside it.
    std::string Reads(BigLevelWinPopup& popup) {
        auto* single = FindChild(popup.GetGameObject(), "Booster");
        auto* plural = FindChild(popup.GetGameObject(), "Boosters");
        // The words are joined, not chosen: if both objects were active the text would end in
        // "boosterboosters", and with neither it would end in a space. Either way the comparison
        // fails, so the check also proves that exactly one is shown.
        std::string word = single->ActiveSelf() ? "booster" : "";
        word += plural->ActiveSelf() ? "boosters" : "";
        return popup.RewardCountText().Value() + " " + word;
    }

    std::shared_ptr<testing::TestAds> ads = std::make_shared<testing::TestAds>();
    std::vector<std::string> answers;
};

TEST_F(BigLevelWinPopupTest, DoublesOnceAfterAWatchedVideo) {
    BigLevelWinPopup* popup = Show("BigLevel_0");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Reads(*popup), "1 booster");
    EXPECT_EQ(popup->DisplayRewardIcon().Value(), popup->Config()->RewardData());

    popup->ClickDoubleReward();
    // The first click's video is still open, so this one must not request another.
    popup->ClickDoubleReward();  // while the video plays
    // The reward code carries the booster id in lower case and the count before doubling.
    EXPECT_EQ(ads->requests, std::vector<std::string>{"win_popup magnifier:1"});
    ads->Finish(false);
    EXPECT_EQ(Reads(*popup), "1 booster") << "a failed video changes nothing";
    EXPECT_TRUE(answers.empty());

    // The failed video left the button usable. This time the count goes from 1 to 2, which also
    // switches the word to the plural.
    popup->ClickDoubleReward();
    ads->Finish(true);
    EXPECT_EQ(Reads(*popup), "2 boosters");
    EXPECT_EQ(answers, std::vector<std::string>{"double"});

    // Once the double reward is paid, both buttons are dead. The two requests counted are the
    // failed video and the watched one.
    popup->ClickDoubleReward();
    popup->ClickReward();
    EXPECT_EQ(ads->requests.size(), 2u) << "paid: no further video";
    EXPECT_EQ(answers, std::vector<std::string>{"double"});
}

TEST_F(BigLevelWinPopupTest, CollectsOnceAndASecondShowStartsWhole) {
    BigLevelWinPopup* popup = Show("BigLevel_1");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Reads(*popup), "3 boosters");
    // The first click takes the reward; the second click and the later try at doubling must do
    // nothing, not even request a video.
    popup->ClickReward();
    popup->ClickReward();
    popup->ClickDoubleReward();
    EXPECT_EQ(answers, std::vector<std::string>{"collect"});
    EXPECT_TRUE(ads->requests.empty());
    // Plays the fade before hiding, so the next show begins with whatever the animation left
    // behind.
    auto fade = popup->PlayHideCoreAnimation();
    ASSERT_TRUE(Await(fade));
    ASSERT_TRUE(Await(manager->HidePopupAsync<BigLevelWinPopup>()));

    popup = Show("BigLevel_0");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Reads(*popup), "1 booster");
    // The core must be fully opaque again after the earlier fade. The click that follows shows
    // that the buttons work again as well.
    EXPECT_EQ(FindChild(popup->GetGameObject(), "Core")->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    popup->ClickDoubleReward();
    EXPECT_EQ(ads->requests, std::vector<std::string>{"win_popup magnifier:1"});
    // Ends the open video, so no request is left waiting when the test finishes.
    ads->Finish(false);
}

TEST_F(BigLevelWinPopupTest, WaitForHideEndsWhenHidingStartsOrThePopupIsGone) {
    BigLevelWinPopup* popup = Show("BigLevel_0");
    ASSERT_NE(popup, nullptr);
    auto wait = popup->WaitForHide();
    // Five frames with nothing happening: the wait must not end merely because time passes.
    Step(5);
    EXPECT_FALSE(wait.IsCompleted());
    // The animation is started but not awaited, since the wait has to end when hiding starts and
    // not when the popup is fully hidden.
    popup->PlayHideCoreAnimation().Forget();
    EXPECT_TRUE(Await(wait, 3)) << "ends once the hide-core animation plays";

    ASSERT_TRUE(Await(manager->HidePopupAsync<BigLevelWinPopup>()));
    EXPECT_TRUE(popup->WaitForHide().IsCompleted()) << "a hidden popup: at once";

    popup = Show("BigLevel_0");
    ASSERT_NE(popup, nullptr);
    // Begins while the popup is visible and loses it midway. The wait must then finish normally,
    // neither faulted nor cancelled, so code awaiting it simply goes on.
    auto destroyed = popup->WaitForHide();
    engine::Object::Destroy(&popup->GetGameObject());
    EXPECT_TRUE(Await(destroyed, 3));
    EXPECT_FALSE(destroyed.IsFaulted());
    EXPECT_FALSE(destroyed.IsCanceled());
}

}  // namespace
}  // namespace meta
