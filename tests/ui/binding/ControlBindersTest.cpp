// Control binders: the standard button and slider, the animated button that waits for its
// animations, the smooth slider fed without drawing, the gradient fill and the icon sprite. Each
// takes its control at binding, before its own set-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/ui/binding/BindingTestViews.h"
#include "tests/ui/support/TestAnimations.h"
#include "ui/binding/ButtonBinder.h"
#include "ui/binding/ImageSliderBinder.h"
#include "ui/binding/RewardIconBinder.h"
#include "ui/binding/SliderBinder.h"
#include "ui/binding/VornButtonBinder.h"
#include "ui/binding/VornSliderBinder.h"
#include "ui/controls/UIAnimationWaiter.h"
#include "ui/controls/VornButton.h"

namespace ui {
namespace {

using test::AddBinder;
using test::BuildView;
using test::SampleView;

// Checks the link between view and control in both directions: values set on the view must show up
// on sliders, images and texts, and events fired on buttons must end up in the view's list of
// calls. AddControlBinder adds the binder before its control, so a binder that looked for the
// control on being added would find none. Binding happens when BuildView commits, which is why
// names, formats and waiters are set in its callback. Time moves only through Step, so a test
// decides how far an animation gets.
class ControlBindersTest : public ::testing::Test {
protected:
    // A binder added before its control on the same object: it must find the control at binding.
    template <class B, class Control>
    std::pair<B*, Control*> AddControlBinder(engine::GameObject& root, const char* name) {
        B& binder = AddBinder<B>(root, name);
        // The template keyword is required because the type of binder depends on B; without it the
        // compiler would read the angle bracket as less-than.
        Control& control = binder.GetGameObject().template AddComponent<Control>();
        return {&binder, &control};
    }
    // At the default 0.1 s a frame, a fade of 0.3 s needs at least three frames.
    void Step(int frames, double seconds = 0.1) { player_.StepFrames(frames, seconds); }

    engine::Player player_;
};

// Three sliders cover a current value with a maximum, a current value alone, and a normalized
// value whose text cannot be formatted.
TEST_F(ControlBindersTest, TheSliderBinderMovesTheSliderAndWritesItsProgressText) {
    engine::LogCapture capture;
    engine::Slider* slider = nullptr;
    engine::Slider* bare = nullptr;
    engine::Slider* normalized = nullptr;
    engine::Text* text = nullptr;
    engine::Text* normalizedText = nullptr;
    SampleView& view = BuildView([&](engine::GameObject& root, SampleView&) {
        auto [binder, control] = AddControlBinder<SliderBinder, engine::Slider>(root, "Slider");
        slider = control;
        // Leaves room for the current value, which is written before the bound maximum. With the
        // default range the slider would cut 3 down to 1, as the bare slider below shows, and
        // raising the maximum to 10 afterwards would not bring it back.
        slider->SetMaxValue(100.0f);
        binder->CurrentValue().targetName = "Current";
        binder->MaxValue().targetName = "Maximum";
        text = &binder->GetGameObject().AddComponent<engine::Text>();
        binder->SetProgressText(text);

        auto [bareBinder, bareControl] = AddControlBinder<SliderBinder, engine::Slider>(root, "Bare");
        bare = bareControl;
        bareBinder->CurrentValue().targetName = "Current";

        // The normalized kind with the default two-argument format cannot format its text.
        auto [normBinder, normControl] = AddControlBinder<SliderBinder, engine::Slider>(root, "Normalized");
        normalized = normControl;
        normBinder->Progress().targetName = "Progress";
        normBinder->SetStringFormat(SliderBinder::StringFormat::NormalizedValue);
        normalizedText = &normBinder->GetGameObject().AddComponent<engine::Text>();
        // A marker text: if it is still there later, the failed formatting wrote nothing.
        normalizedText->SetText("before");
        normBinder->SetProgressText(normalizedText);
    });
    // The current value is set while the maximum is still 100, then the maximum follows.
    EXPECT_EQ(text->GetText(), "3/10");
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    EXPECT_FLOAT_EQ(bare->Value(), 1.0f);  // clamped by its own range
    EXPECT_FLOAT_EQ(normalized->NormalizedValue(), 0.5f);
    EXPECT_EQ(normalizedText->GetText(), "before");
    // Only the normalized binder may log. The bare one has neither a maximum nor a progress text,
    // and that is not an error.
    ASSERT_EQ(capture.Messages(engine::LogType::Error).size(), 1u);
    // The format asks for a second argument, which the normalized kind does not supply. The
    // message quotes the format, so the faulty setting can be found from the log.
    EXPECT_NE(
        capture.Messages(engine::LogType::Error)[0].find("Failed to format the progress text '{0}/{1}'"),
        std::string::npos);

    // Fractions are kept while whole numbers print without decimals, hence "2.5/10". The maximum
    // keeps its last value.
    view.current.SetValue(2.5f);
    EXPECT_EQ(text->GetText(), "2.5/10");
    view.progress.SetValue(0.25f);
    // The slider still follows its property; a text that cannot be formatted does not stop the
    // movement.
    EXPECT_FLOAT_EQ(normalized->NormalizedValue(), 0.25f);
    EXPECT_EQ(normalizedText->GetText(), "before");
}

// Clicks are raised on the control's own event, so the path runs from the button through the
// binder to the view's method.
TEST_F(ControlBindersTest, TheButtonBinderCallsTheMethodOnEveryClick) {
    engine::Button* button = nullptr;
    SampleView& view = BuildView([&](engine::GameObject& root, SampleView&) {
        auto [binder, control] = AddControlBinder<ButtonBinder, engine::Button>(root, "Close");
        binder->TargetMethod().targetName = "CloseSelf";
        button = control;
    });
    button->OnClick().Invoke();
    button->OnClick().Invoke();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"CloseSelf", "CloseSelf"}));
    // Index 0 is the only binder in this view. After the unbinding the button still raises its
    // event, but the count stays at two.
    view.GetComponent<UIBinderController>()->RegisteredBinders()[0]->Unbind(view);
    button->OnClick().Invoke();
    EXPECT_EQ(view.calls.size(), 2u);
}

// Adds a builder for the animated button. Build must run before Click, as it sets the pointers
// below; they point at components of the view's tree.
class VornButtonBinderTest : public ControlBindersTest {
protected:
    // The close button of a view, with a waiter over a fade that plays for `fade` seconds.
    SampleView& Build(const char* method, bool withWaiter) {
        return BuildView([&](engine::GameObject& root, SampleView&) {
            auto [b, control] = AddControlBinder<VornButtonBinder, VornButton>(root, "Close");
            binder_ = b;
            button_ = control;
            binder_->Method().targetName = method;
            // Without a waiter fade_ stays null, so a test that plays the fade has to pass true.
            if (withWaiter) {
                engine::GameObject& animated = engine::GameObject::Create("Animated", &root);
                animated.AddComponent<engine::CanvasGroup>();
                fade_ = &animated.AddComponent<test::TestFadeAnimation>();
                // Short enough for a few steps, yet longer than one frame, so the held state can
                // be observed.
                fade_->duration = 0.3f;
                auto& waiter = animated.AddComponent<UIAnimationWaiter>();
                waiter.SetAnimations({fade_});
                binder_->SetWaiter(&waiter);
            }
        });
    }
    // Raises the released event, which is what this binder listens to, unlike the standard
    // button's OnClick.
    void Click() { button_->OnReleased().Invoke(); }

    VornButtonBinder* binder_ = nullptr;
    VornButton* button_ = nullptr;
    test::TestFadeAnimation* fade_ = nullptr;
};

// The waiter is present but its fade was never started. No Step follows the click, so the call
// must happen within Click itself.
TEST_F(VornButtonBinderTest, WithoutAnimationsTheClickCallsAtOnce) {
    SampleView& view = Build("CloseSelf", true);
    Click();  // nothing playing: the same call goes on
    EXPECT_EQ(view.calls, (std::vector<std::string>{"CloseSelf"}));
    EXPECT_TRUE(button_->Interactable());
}

TEST_F(VornButtonBinderTest, APlayingWaiterHoldsTheCallAndTheButtonUntilTheAnimationsEnd) {
    SampleView& view = Build("CloseSelf", true);
    fade_->Play();
    Click();
    // Holds as soon as Click returns, before any frame has run, so a second press cannot get in
    // while the call is pending.
    EXPECT_FALSE(button_->Interactable());
    int frames = 0;
    // The frame limit turns a call that never comes into a failed expectation below instead of an
    // endless loop.
    while (view.calls.empty() && frames < 20) {
        EXPECT_FALSE(button_->Interactable());
        // Binding only on the first pass: the fade has to be playing right after the click. On
        // later passes it may have ended shortly before the call goes out.
        EXPECT_TRUE(fade_->IsPlaying() || frames > 0);
        Step(1);
        ++frames;
    }
    EXPECT_EQ(view.calls, (std::vector<std::string>{"CloseSelf"}));
    EXPECT_FALSE(fade_->IsPlaying());
    // A lower bound only, since the call may follow the end of the fade by a frame.
    EXPECT_GE(frames, 3);  // 0.3 s of fade at 0.1 s a frame
    EXPECT_TRUE(button_->Interactable());
}

// Covers both routes to the method: straight through with nothing playing, and after a wait.
TEST_F(VornButtonBinderTest, AFailingMethodLeavesTheButtonInteractable) {
    engine::LogCapture capture;
    SampleView& view = Build("CloseSelf", true);
    // The view records the call before it throws, so its list counts the attempts and not the
    // successes.
    view.closeThrows = true;
    Click();
    EXPECT_TRUE(button_->Interactable());
    fade_->Play();
    Click();
    // Ten frames make 1 s, well past the 0.3 s fade, so the held call has gone out and failed by
    // then.
    Step(10);
    EXPECT_EQ(view.calls.size(), 2u);
    EXPECT_TRUE(button_->Interactable());
    // One exception for each click: the failure is reported and not swallowed, while the button is
    // given back both times.
    EXPECT_EQ(capture.Messages(engine::LogType::Exception).size(), 2u);  // the unobserved-error handler
}

// The waiting does not depend on the method being found: the button is held for the fade and
// released, with nothing called at the end.
TEST_F(VornButtonBinderTest, AnUnresolvedMethodStillTogglesTheButtonAndADisabledBinderDoesNotListen) {
    engine::LogCapture capture;
    SampleView& view = Build("Close", true);
    EXPECT_EQ(capture.Messages(engine::LogType::Error), (std::vector<std::string>{"Method Close not found"}));
    fade_->Play();
    Click();
    EXPECT_FALSE(button_->Interactable());
    Step(10);
    EXPECT_TRUE(button_->Interactable());
    EXPECT_TRUE(view.calls.empty());

    // The fade plays again, so a binder that still listened would turn the button off at this
    // click. Staying interactable shows that the click went unheard.
    binder_->SetEnabled(false);
    fade_->Play();
    Click();
    EXPECT_TRUE(button_->Interactable());
}

// The binder only stores numbers in the smooth slider; moving the engine slider is left to whoever
// draws it.
TEST_F(ControlBindersTest, TheSmoothSliderBinderStoresValuesWithoutDrawing) {
    SmoothSliderWithText* smooth = nullptr;
    engine::Slider* slider = nullptr;
    SampleView& view = BuildView([&](engine::GameObject& root, SampleView&) {
        auto [binder, control] = AddControlBinder<VornSliderBinder, SmoothSliderWithText>(root, "Progress");
        smooth = control;
        slider = &control->GetGameObject().AddComponent<engine::Slider>();
        smooth->SetSlider(slider);
        binder->CurrentValue().targetName = "Level";
        binder->MaxValue().targetName = "MaxLevel";
    });
    // Level and MaxLevel are int observables, and the control holds them as floats.
    EXPECT_FLOAT_EQ(smooth->CurrentValue(), 3.0f);
    EXPECT_FLOAT_EQ(smooth->MaxValue(), 10.0f);
    EXPECT_EQ(slider->Value(), 0.0f);
    view.level.SetValue(5);
    // 5 / 10 = 0.5. The ratio follows the stored values at once, while the visible slider stays at
    // zero.
    EXPECT_FLOAT_EQ(smooth->Ratio(), 0.5f);
    EXPECT_EQ(slider->Value(), 0.0f);  // until the owner draws
    // Drawing writes the ratio and not the raw value, so the slider ends at 0.5 rather than 5.
    smooth->DrawWithoutAnimation();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

// One value drives two things on the fill image, its amount and its tint.
TEST_F(ControlBindersTest, TheImageBindersFillTintAndShowSprites) {
    engine::Image* fill = nullptr;
    engine::Image* icon = nullptr;
    SampleView& view = BuildView([&](engine::GameObject& root, SampleView& v) {
        auto [fillBinder, fillImage] = AddControlBinder<ImageSliderBinder, engine::Image>(root, "Fill");
        fill = fillImage;
        fillBinder->Ratio().targetName = "Progress";
        // Colour runs from red to black and alpha from 1 to 0, so halfway both the red channel and
        // the alpha are 0.5.
        fillBinder->SetGradient(engine::Gradient(
            {{engine::Color::Red(), 0.0f}, {engine::Color::Black(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}));
        auto [iconBinder, iconImage] = AddControlBinder<RewardIconBinder, engine::Image>(root, "Icon");
        icon = iconImage;
        iconBinder->IconSprite().targetName = "RewardIcon";
        // Set before the commit, so the icon has to come from the value delivered at binding and
        // not from a later change.
        v.icon.SetValue(std::make_shared<engine::Sprite>());
    });
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    const engine::Color middle = fill->GetColor();
    EXPECT_FLOAT_EQ(middle.r, 0.5f);
    EXPECT_FLOAT_EQ(middle.g, 0.0f);
    EXPECT_FLOAT_EQ(middle.a, 0.5f);
    EXPECT_EQ(icon->GetSprite(), view.icon.Value());
    // Guards the comparison above, which would also hold if both sprites were null.
    ASSERT_NE(icon->GetSprite(), nullptr);
    view.icon.SetValue(nullptr);  // none clears the sprite
    EXPECT_EQ(icon->GetSprite(), nullptr);
}

}  // namespace
}  // namespace ui
