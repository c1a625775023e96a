// The reward track's widgets of the lobby's next-level popup, placed on a test popup by their
// template code, and the reward popup, drawn offscreen: the slider's first unanimated value, the
// animated draw after a win, the single and regular looks of a step's reward, and a few pixels of
// the slider at 2/3 and of the reward popup.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/ContentTypes.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "meta/reward/RewardPopup.h"
#include "meta/reward/RewardService.h"
#include "meta/reward/RewardTemplates.h"
#include "meta/reward/ViewAuthoring.h"
#include "tests/meta/reward/MetaUiFixture.h"
#include "ui/core/WidgetsContainer.h"

namespace meta {
namespace {

// Stands in for the lobby's next-level popup: the two reward widgets on a panel.
class RewardWidgetsPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(RewardWidgetsPopup)
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

engine::GameObject& BuildTestPopup() {
    engine::GameObject& root = authoring::PopupRoot("RewardWidgetsPopup");
    auto& widgets = root.AddComponent<ui::WidgetsContainer>();
    root.AddComponent<RewardWidgetsPopup>();
    authoring::Panel(root, {0.1f, 0.1f, 0.3f, 1.0f});
    engine::GameObject& slot = authoring::Rect("Slot", root, {0.5f, 0.5f}, {700, 120}, {0, 400});
    RewardTemplates::BuildRewardWidget(slot);
    engine::GameObject& award = authoring::Rect("Award", root, {0.5f, 0.5f}, {160, 80}, {0, 200});
    RewardTemplates::BuildAwardBoosterWidget(award);
    widgets.FillFromChildren();
    return root;
}

class RewardWidgetsTest : public testing::MetaUiTest {
protected:
    void SetUp() override {
        RewardTemplates::Register();
        engine::ContentTypes::RegisterBuilder(
            "RewardWidgetsPopup",
            [](const engine::LoadContext&) -> engine::GameObject& { return BuildTestPopup(); });
        MetaUiTest::SetUp();
        frame.AttachToLoop();
        side.balance->Register(testing::TwoStepTrack());
        side.SetLevel(2);
        BuildScope();
        manager = Resolve<ui::IUIManager>();
        service = Resolve<IRewardService>();
    }
    std::vector<std::string> Templates() const override { return {"RewardPopup", "RewardWidgetsPopup"}; }
    void Configure(engine::ContainerBuilder& builder) override { RegisterRewardTrack(builder, side, ads); }
    ::testing::AssertionResult Shows(int x, int y, engine::Color expected) {
        return MetaUiTest::Shows(output.ReadPixels(), x, y, expected);
    }

    engine::OffscreenRenderer output{W, H};
    engine::FrameRenderer frame{output};
    testing::PlayerSide side;
    std::shared_ptr<testing::TestAds> ads = std::make_shared<testing::TestAds>();
    std::shared_ptr<IRewardService> service;
};

TEST_F(RewardWidgetsTest, TheSliderStartsAtTheTargetAndAnimatesTheWinThenTheNextStepShowsItsLook) {
    auto shown = manager->ShowPopupAsync<RewardWidgetsPopup>();
    ASSERT_TRUE(Await(shown));
    Step();
    RewardViewModel& slider = *shown.GetResult()->FindWidget<RewardViewModel>();
    AwardBoosterViewModel& award = *shown.GetResult()->FindWidget<AwardBoosterViewModel>();
    EXPECT_FLOAT_EQ(slider.Slider()->CurrentValue(), 2.0f);
    EXPECT_FLOAT_EQ(slider.Slider()->MaxValue(), 3.0f);
    EXPECT_EQ(slider.Slider()->GetText()->GetText(), "2/3");
    EXPECT_FALSE(slider.RewardIsReceived().Value());
    EXPECT_TRUE(slider.RegularStateActive().Value());
    EXPECT_EQ(award.BoostersCount().Value(), "x2");
    EXPECT_EQ(award.ViewState().Value(), AwardBoosterViewState::Regular);
    // Left of the middle the bar is filled, at its right end it is not: 2/3 of 552 pixels.
    EXPECT_TRUE(Shows(540 + 40 - 200, 1200 + 400, {0.98f, 0.78f, 0.20f, 1.0f}));
    EXPECT_TRUE(Shows(540 + 40 + 250, 1200 + 400, {0.35f, 0.30f, 0.28f, 1.0f}));

    side.SetLevel(3);
    auto draw = slider.DrawCurrentValue(false);
    Step(5);
    EXPECT_FALSE(draw.IsCompleted()) << "waits the slider's 0.3 s";
    ASSERT_TRUE(Await(draw, 30));
    EXPECT_TRUE(slider.RewardIsReceived().Value());
    EXPECT_EQ(slider.Slider()->GetText()->GetText(), "3/3");

    auto pay = service->ShowRewardPopup();
    Step(20);
    RewardPopup* popup = nullptr;
    ASSERT_TRUE(manager->TryGetPopup(popup));
    // The reward popup: its panel and its collect button.
    EXPECT_TRUE(Shows(890, 1300, {0.98f, 0.94f, 0.86f, 1.0f}));
    EXPECT_TRUE(Shows(700, 870, {0.30f, 0.70f, 0.35f, 1.0f}));
    popup->AddBoosters();
    ASSERT_TRUE(Await(pay));
    // The next step pays one magnifier: the single look, "x1".
    EXPECT_FALSE(slider.RegularStateActive().Value());
    EXPECT_EQ(award.BoostersCount().Value(), "x1");
    EXPECT_EQ(award.ViewState().Value(), AwardBoosterViewState::Single);
    EXPECT_FALSE(slider.RewardIsReceived().Value());
    ASSERT_TRUE(Await(slider.DrawCurrentValue(true), 2));
    EXPECT_EQ(slider.Slider()->GetText()->GetText(), "0/5");
}

}  // namespace
}  // namespace meta
