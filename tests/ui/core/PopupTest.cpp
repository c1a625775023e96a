// Popups and the element sequences on stepped frames: interactable only between the end of the
// show animation and the start of the hide, canvas off after the hide animation, closing by the
// close button, by a later tap (never the opening one) and after the delay in scaled time, a show
// that overtakes a running hide, destruction during an animation, and the widget container.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/ui/core/UIFixture.h"
#include "ui/core/UIElementEvents.h"

namespace uitest {
namespace {

using engine::GameObject;

class PopupTest : public UITest {
protected:
    // The centre of the fading popup's close button on the 540 x 1200 screen (canvas scale 0.5).
    static constexpr engine::Vector2 CloseButtonAt{270, 510};
};

TEST_F(PopupTest, APopupWithAnimationsTakesInputOnlyWhileFullyShownAndItsCanvasGoesOffAfterTheHide) {
    auto show = manager->ShowPopupAsync<FadingPopup>();
    FadingPopup* p = nullptr;
    for (int i = 0; i < 10 && !manager->TryGetPopup(p); ++i) {
        player.StepFrame();
    }
    ASSERT_NE(p, nullptr);
    auto* canvas = p->MyCanvas();
    auto* group = p->MyCanvasGroup();
    EXPECT_TRUE(p->IsActive());
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_FALSE(group->Interactable());
    int frames = 0;
    while (!show.IsCompleted() && frames < 60) {
        EXPECT_FALSE(group->Interactable()) << "frame " << frames;
        player.StepFrame();
        ++frames;
    }
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_GT(frames, 5);
    EXPECT_TRUE(group->Interactable());
    EXPECT_FALSE(p->IsPlayingShowAnimation());

    auto hide = manager->HidePopupAsync<FadingPopup>();
    EXPECT_FALSE(p->IsActive());
    EXPECT_FALSE(group->Interactable());
    frames = 0;
    while (!hide.IsCompleted() && frames < 60) {
        EXPECT_TRUE(canvas->Enabled()) << "frame " << frames;
        player.StepFrame();
        ++frames;
    }
    ASSERT_TRUE(hide.IsCompleted());
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_EQ(manager->OpenedPopupsCount(), 0);
}

TEST_F(PopupTest, TheCloseButtonsReleaseHidesThePopupThroughTheManager) {
    int hidden = 0;
    auto subscription = manager->OnPopupHidden().Subscribe([&](ui::UIPopup*) { ++hidden; });
    auto popup = Show<FadingPopup>();
    ASSERT_TRUE(popup);
    player.StepFrame();  // the layout of the new view
    Tap(CloseButtonAt);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_EQ(manager->OpenedPopupsCount(), 0);
    for (int i = 0; i < 60 && hidden == 0; ++i) {
        player.StepFrame();
    }
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup->MyCanvas()->Enabled());

    popup->Close();  // inactive: nothing happens
    player.StepFrames(3);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PopupTest, TapAnywhereIgnoresTheOpeningTapAndClosesOnALaterOne) {
    auto popup = Show<PlainPopup>();
    auto hide = manager->HidePopupAsync<PlainPopup>();
    ASSERT_TRUE(hide.IsCompleted());
    popup->SetAutoHideOnTapAnywhere(true);

    // Shown in the frame in which the opening tap is released.
    engine::Input::Injected().Press({10, 10});
    player.StepFrame();
    engine::Input::Injected().Release({10, 10});
    player.StepFrame();
    auto show = manager->ShowPopupAsync<PlainPopup>();
    ASSERT_TRUE(show.IsCompleted());
    player.StepFrames(3);
    EXPECT_TRUE(popup->IsActive());

    // Shown in the frame of a press; its release comes later.
    manager->HidePopupAsync<PlainPopup>().Forget();
    engine::Input::Injected().Press({10, 10});
    player.StepFrame();
    manager->ShowPopupAsync<PlainPopup>().Forget();
    engine::Input::Injected().Release({10, 10});
    player.StepFrames(3);
    EXPECT_TRUE(popup->IsActive());

    Tap({500, 1100});
    EXPECT_FALSE(popup->IsActive());
    EXPECT_EQ(manager->OpenedPopupsCount(), 0);
}

TEST_F(PopupTest, AutoHideClosesAfterTheDelayInScaledTime) {
    auto popup = Show<PlainPopup>();
    manager->HidePopupAsync<PlainPopup>().Forget();
    popup->SetEnableAutoHide(true);
    ASSERT_FLOAT_EQ(popup->AutoHideDelay(), 3.0f);
    manager->ShowPopupAsync<PlainPopup>().Forget();

    engine::Time::SetTimeScale(0.0f);
    player.StepFrames(240);
    EXPECT_TRUE(popup->IsActive());
    engine::Time::SetTimeScale(1.0f);
    player.StepFrames(170);
    EXPECT_TRUE(popup->IsActive());
    player.StepFrames(15);
    EXPECT_FALSE(popup->IsActive());

    // A delay of 0 never counts down.
    popup->SetAutoHideDelay(0.0f);
    manager->ShowPopupAsync<PlainPopup>().Forget();
    player.StepFrames(240);
    EXPECT_TRUE(popup->IsActive());
}

TEST_F(PopupTest, AShowDuringAHideStopsItAndTheOlderHideLeavesCanvasAndInputAlone) {
    int hidden = 0;
    auto subscription = manager->OnPopupHidden().Subscribe([&](ui::UIPopup*) { ++hidden; });
    auto popup = Show<FadingPopup>();
    auto hide = manager->HidePopupAsync<FadingPopup>();
    player.StepFrames(4);
    ASSERT_TRUE(popup->IsPlayingHideAnimation());

    auto show = manager->ShowPopupAsync<FadingPopup>();
    EXPECT_EQ(manager->OpenedPopupsCount(), 1);
    EXPECT_TRUE(hide.IsCompleted());  // the stopped hide ended at once
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(popup->MyCanvas()->Enabled());
    ASSERT_TRUE(Await(show));
    EXPECT_TRUE(popup->IsActive());
    EXPECT_TRUE(popup->MyCanvas()->Enabled());
    EXPECT_TRUE(popup->MyCanvasGroup()->Interactable());
    EXPECT_FLOAT_EQ(popup->MyCanvasGroup()->Alpha(), 1.0f);
}

TEST_F(PopupTest, DestructionDuringTheShowAnimationSkipsTheCompletionAndTheCallerGoesOn) {
    auto popup = Show<FadingPopup>();
    manager->HidePopupAsync<FadingPopup>().Forget();
    player.StepFrames(30);
    int completed = 0;
    auto subscription = popup->OnShowCompletedEvent().Subscribe([&] { ++completed; });
    auto show = manager->ShowPopupAsync<FadingPopup>();
    player.StepFrames(3);
    ASSERT_TRUE(popup->IsPlayingShowAnimation());
    engine::Object::Destroy(popup->GetGameObject());
    player.StepFrame();
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(popup);
    // A destroyed popup counts as not created: the next show makes a new one.
    auto next = Show<FadingPopup>();
    EXPECT_TRUE(next);
}

TEST_F(PopupTest, WaitsCompleteAtOnceWhenReachedAndOnDestruction) {
    auto popup = Show<PlainPopup>();
    manager->HidePopupAsync<PlainPopup>().Forget();
    auto close = popup->WaitForClose();
    EXPECT_TRUE(close.IsCompleted());
    auto shown = popup->WaitForShow();
    player.StepFrames(3);
    EXPECT_FALSE(shown.IsCompleted());
    engine::Object::Destroy(popup->GetGameObject());
    player.StepFrames(2);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(PopupTest, WidgetsAreFoundByTypeRegisteredOnceAndRefreshedOnShow) {
    auto popup = Show<FadingPopup>();
    auto* authored = popup->FindWidget<CountingWidget>();
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->refreshes, 1);  // the show
    EXPECT_EQ(popup->FindWidget<DerivedWidget>(), nullptr);

    auto& object = GameObject::Create("Derived", &popup->GetGameObject());
    auto& derived = object.AddComponent<DerivedWidget>();
    ui::WidgetsContainer& widgets = popup->Widgets();
    widgets.RegisterWidget(derived);
    EXPECT_EQ(derived.refreshes, 1);
    widgets.RegisterWidget(derived);
    EXPECT_EQ(derived.refreshes, 1);
    EXPECT_EQ(widgets.Widgets().size(), 2u);
    EXPECT_EQ(popup->FindWidget<CountingWidget>(), authored);  // the first T or derived
    EXPECT_EQ(popup->FindWidget<DerivedWidget>(), &derived);
    EXPECT_EQ(widgets.RemoveWidget<DerivedWidget>(), &derived);
    EXPECT_EQ(widgets.RemoveWidget<DerivedWidget>(), nullptr);
    EXPECT_EQ(widgets.Widgets().size(), 1u);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(PopupTest, ElementEventsRelayTheFourStepsWhileEnabled) {
    auto popup = Show<PlainPopup>();
    manager->HidePopupAsync<PlainPopup>().Forget();
    auto& relay = popup->GetGameObject().AddComponent<ui::UIElementEvents>();
    relay.FillTarget();
    relay.SetEnabled(false);
    relay.SetEnabled(true);  // subscribes to the target set after it woke
    std::vector<std::string> seen;
    relay.OnShowStarted().AddListener([&] { seen.push_back("show started"); });
    relay.OnShowCompleted().AddListener([&] { seen.push_back("show completed"); });
    relay.OnHideStated().AddListener([&] { seen.push_back("hide started"); });
    relay.OnHideCompleted().AddListener([&] { seen.push_back("hide completed"); });
    manager->ShowPopupAsync<PlainPopup>().Forget();
    manager->HidePopupAsync<PlainPopup>().Forget();
    relay.SetEnabled(false);
    manager->ShowPopupAsync<PlainPopup>().Forget();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"show started", "show completed", "hide started", "hide completed"}));
}

}  // namespace
}  // namespace uitest
