// The booster buttons on the HUD: the magnifier button's looks and taps against the real stock and
// a scripted video, the look switcher, and the bone widget's looks and resting bone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "meta/levelboosters/BoosterStateBinder.h"
#include "tests/meta/levelboosters/LevelBoostersFixture.h"

namespace meta::testing {
namespace {

// Taps the magnifier button and compares what it displays with what the handler, the stock and the
// ad service recorded. The fixture brings up the HUD, steps a frame and keeps the button widget; a
// test then sets the stock and the scripted answers, taps, and steps frames until the outcome is
// there. Two tests leave that button alone: one drives the look binder with a bare property, the
// other reads the bone widget directly.
class ButtonsTest : public LevelBoostersFixture {
protected:
    void SetUp() override {
        Build();
        ShowHud();
        player.StepFrame();
        button = Widget<ClickableBoosterViewModel>();
        ASSERT_NE(button, nullptr);
    }
    void SetStock(std::int32_t count) {
        boosters->RemoveBooster(BoosterId::Magnifier, (*boosters)[BoosterId::Magnifier].Value());
        boosters->AddBooster(BoosterId::Magnifier, count);
    }
    // A tap only starts the work, so frames must pass before its outcome can be read; twenty cover
    // the scripted video and the use that follows it.
    void Tap() {
        button->OnBoosterClicked();
        for (int i = 0; i < 20; ++i) {
            player.StepFrame();
        }
    }

    ClickableBoosterViewModel* button = nullptr;
};

TEST_F(ButtonsTest, TapsByStockInfinityAndVideo) {
    struct Row {
        const char* name;
        std::int32_t stock;
        bool infinite;
        bool canUse;
        bool videoSucceeds;
        BoosterViewState look;
        std::vector<BoosterCost> uses;
        std::int32_t stockAfter;
        std::size_t videos;
        bool popup;
    };
    // The cost follows the look: a stocked tap takes one (2 to 1), a tap at 0 pays with a video
    // and leaves 0, an infinite one takes nothing. In the last row the handler refuses, so no
    // video is requested and no popup opens.
    const Row rows[] = {
        {"stock 2", 2, false, true, true, BoosterViewState::Regular, {BoosterCost::Regular}, 1, 0, false},
        {"stock 0, video watched",
         0,
         false,
         true,
         true,
         BoosterViewState::RunOut,
         {BoosterCost::Ads},
         0,
         1,
         false},
        {"stock 0, video failed", 0, false, true, false, BoosterViewState::RunOut, {}, 0, 1, true},
        {"infinite", 2, true, true, true, BoosterViewState::Infinite, {BoosterCost::Unlimited}, 2, 0, false},
        {"infinite at 0",
         0,
         true,
         true,
         true,
         BoosterViewState::Infinite,
         {BoosterCost::Unlimited},
         0,
         0,
         false},
        {"nothing left at 0", 0, false, false, true, BoosterViewState::RunOut, {}, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The failed-video row leaves the popup open and the infinite row after it expects none,
        // so each pass closes it first.
        Await(Manager().HidePopupAsync<level::TextPopup>());
        magnifier->handled.clear();
        adsService->calls.clear();
        boosters->SetBoostersInfinity(row.infinite);
        SetStock(row.stock);
        magnifier->canUse = row.canUse;
        adsService->succeed = row.videoSucceeds;
        EXPECT_EQ(button->BoostersCount().Value(), std::to_string(row.stock));
        EXPECT_EQ(button->ViewState().Value(), row.look);
        Tap();
        EXPECT_EQ(magnifier->handled, row.uses);
        EXPECT_EQ((*boosters)[BoosterId::Magnifier].Value(), row.stockAfter);
        EXPECT_EQ(button->BoostersCount().Value(), std::to_string(row.stockAfter));
        EXPECT_EQ(adsService->calls.size(), row.videos);
        if (row.videos > 0) {
            EXPECT_EQ(adsService->calls.front(), "gameplay_hud/magnifier");
        }
        EXPECT_EQ(TextPopupShown(), row.popup);
        EXPECT_FALSE(button->IsProcessing());
    }
}

TEST_F(ButtonsTest, ASecondTapDuringTheVideoMakesNoSecondUse) {
    SetStock(0);
    // A ten-frame video keeps the tap busy: after 3 frames it is still processing, so the second
    // click falls inside it. The 30 frames after that outlast the remaining 7.
    adsService->frames = 10;
    button->OnBoosterClicked();
    player.StepFrames(3);
    EXPECT_TRUE(button->IsProcessing());
    button->OnBoosterClicked();
    for (int i = 0; i < 30; ++i) {
        player.StepFrame();
    }
    EXPECT_EQ(adsService->calls.size(), 1u);
    EXPECT_EQ(magnifier->handled, (std::vector<BoosterCost>{BoosterCost::Ads}));
    // The use itself runs on in its handler after the tap is done; a new tap works again.
    button->OnBoosterClicked();
    for (int i = 0; i < 30; ++i) {
        player.StepFrame();
    }
    EXPECT_EQ(adsService->calls.size(), 2u);
}

// The using-declaration makes the inherited method public, so the test can bind a property of its
// own without a view model.
class StateBinderProbe : public BoosterStateBinder {
public:
    using BoosterStateBinder::InternalBindProperty;
};

TEST_F(ButtonsTest, LookSwitcherShowsOneLookAndSkipsUnsetObjects) {
    auto& root = engine::GameObject::Create("Looks");
    auto& binder = root.AddComponent<StateBinderProbe>();
    auto& regular = engine::GameObject::Create("Regular", &root);
    auto& runOut = engine::GameObject::Create("RunOut", &root);
    binder.regularState = &regular;
    binder.runOutState = &runOut;  // no infinite look authored
    engine::ReactiveProperty<BoosterViewState> state{BoosterViewState::Regular};
    auto subscription = binder.InternalBindProperty(state);
    struct Row {
        BoosterViewState state;
        bool regular;
        bool runOut;
    };
    // Infinite has no object set, so its row expects both others off: the looks that do not match
    // are hidden and the unset one is passed over.
    for (const Row& row :
         {Row{BoosterViewState::Regular, true, false}, Row{BoosterViewState::RunOut, false, true},
          Row{BoosterViewState::Infinite, false, false}}) {
        state.SetValue(row.state);
        EXPECT_EQ(regular.ActiveSelf(), row.regular);
        EXPECT_EQ(runOut.ActiveSelf(), row.runOut);
    }
    subscription.Dispose();
}

TEST_F(ButtonsTest, BoneWidgetNeverRunsOutAndShowsItsRestingBone) {
    auto* widget = Widget<BoneBoosterViewModel>();
    ASSERT_NE(widget, nullptr);
    boosters->RemoveBooster(BoosterId::Bone, (*boosters)[BoosterId::Bone].Value());
    EXPECT_EQ(widget->BoostersCount().Value(), "0");
    // At 0 the magnifier button shows RunOut; the bone widget stays Regular and changes its look
    // for infinity.
    EXPECT_EQ(widget->ViewState().Value(), BoosterViewState::Regular);
    boosters->SetBoostersInfinity(true);
    EXPECT_EQ(widget->ViewState().Value(), BoosterViewState::Infinite);
    EXPECT_FALSE(widget->IsBoneActive());
    // With true the show completes inside the call: no frame is stepped before the check.
    EXPECT_TRUE(widget->ShowBone(true).IsCompleted());
    EXPECT_TRUE(widget->IsBoneActive());
    widget->HideBone();
    EXPECT_FALSE(widget->IsBoneActive());
}

}  // namespace
}  // namespace meta::testing
