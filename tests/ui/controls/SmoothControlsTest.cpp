// Smooth value controls on stepped frames: the slider's wrap through full and its one-way jump,
// the counter's half-to-even steps, the image fill's wrap, glow and delays, the captions, the
// rotation and the delayed text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "ui/controls/SliderText.h"
#include "ui/controls/SmoothCounter.h"
#include "ui/controls/SmoothImageFill.h"
#include "ui/controls/SmoothRotation.h"
#include "ui/controls/SmoothSliderWithText.h"
#include "ui/controls/SmoothText.h"
#include "ui/controls/TweenSlider.h"

namespace ui {
namespace {

// Steps the player by hand and logs what the controls do: values_ holds each slider value with its
// time, and events_ holds each event as name@frame.
class SmoothControlsTest : public engine::UiTest {
protected:
    engine::GameObject& Make(const char* name) {
        return engine::GameObject::Create(name, &canvas_->GetGameObject());
    }

    engine::Slider& MakeSlider(float value) {
        auto& slider = Make("Slider").AddComponent<engine::Slider>();
        // Set before the listener is added, so the starting value does not appear in values_.
        slider.SetValue(value);
        slider.OnValueChanged().AddListener([this](float v) { values_.push_back({time_, v}); });
        return slider;
    }
    // The slider already shows a value while the smooth control has no target yet; a test sets the
    // values and then draws, and the movement starts from what is shown.
    SmoothSliderWithText& MakeSmoothSlider(float shown) {
        engine::Slider& slider = MakeSlider(shown);
        auto& smooth = slider.GetGameObject().AddComponent<SmoothSliderWithText>();
        smooth.SetSlider(&slider);
        Record(smooth.OnValueStartedToChange(), "started");
        Record(smooth.OnValueFinishedToChange(), "finished");
        return smooth;
    }
    void Record(engine::AuthoredEvent<>& event, std::string what) {
        // The frame is read when the event fires. "started@0" therefore means the event came
        // during the call itself, before any frame ran.
        event.AddListener([this, what] { events_.push_back(what + "@" + std::to_string(frame_)); });
    }
    // Fixed frames of `seconds`; time_ and frame_ tell the listeners when they are called.
    void Run(int frames, double seconds) {
        for (int i = 0; i < frames; ++i) {
            // Both counters move on before the step, so a listener called within the frame sees
            // that frame's number and its end time.
            ++frame_;
            time_ += seconds;
            player_->StepFrame(seconds);
        }
    }
    // The value the slider showed last within frame `frame` of the run.
    std::vector<float> ValuesAt(double time) const {
        std::vector<float> result;
        for (const auto& [at, value] : values_) {
            if (std::abs(at - time) < 1e-9) {
                result.push_back(value);
            }
        }
        return result;
    }

    std::vector<std::pair<double, float>> values_;
    std::vector<std::string> events_;
    double time_ = 0;
    int frame_ = 0;
};

TEST_F(SmoothControlsTest, ADropWrapsThroughFullInProportionToTheDistanceOfEachLeg) {
    SmoothSliderWithText& smooth = MakeSmoothSlider(0.8f);
    // 2 of 10 is a ratio of 0.2, below the shown 0.8, so the movement climbs from 0.8 to 1 and
    // then from 0 to 0.2.
    smooth.SetValues(2.0f, 10.0f);
    smooth.DrawWithText();
    values_.clear();
    EXPECT_EQ(events_, (std::vector<std::string>{"started@0"}));

    // 0.8 -> 1 is 0.2 of the 0.4 covered: half of the 0.3 s.
    Run(31, 0.01);
    std::size_t full = 0;
    while (full < values_.size() && values_[full].second != 1.0f) {
        ++full;
    }
    // Proves that full was reached and that another value followed, before both are read by index.
    ASSERT_LT(full + 1, values_.size());
    // The margin is one frame of 0.01 s plus a little for rounding.
    EXPECT_NEAR(values_[full].first, 0.15, 0.0101);
    EXPECT_LT(values_[full + 1].second, 0.05f);  // then it starts again from 0
    EXPECT_FLOAT_EQ(smooth.GetSlider()->Value(), 0.2f);
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_TRUE(events_[1] == "finished@30" || events_[1] == "finished@31") << events_[1];
    EXPECT_NEAR(values_.back().first, 0.3, 0.0101);
    for (std::size_t i = 1; i < values_.size(); ++i) {
        // Skips the one pair that starts at full, where the value falls back towards 0.
        if (values_[i - 1].second != 1.0f) {
            EXPECT_GE(values_[i].second, values_[i - 1].second);  // rising except at the restart
        }
    }
}

TEST_F(SmoothControlsTest, OnlyForwardJumpsDownWithoutEventsAndRisesSmoothly) {
    SmoothSliderWithText& smooth = MakeSmoothSlider(0.8f);
    smooth.SetOnlyForward(true);
    // 1 of 5 is 0.2, again a drop from 0.8. Here it is set at once instead of wrapping, and
    // neither event fires.
    smooth.SetValues(1.0f, 5.0f);
    smooth.Draw();
    EXPECT_FLOAT_EQ(smooth.GetSlider()->Value(), 0.2f);
    EXPECT_TRUE(events_.empty());

    smooth.SetValue(3.0f);
    smooth.SetDuration(0.25f);
    smooth.Draw();
    // Two steps of 0.125 add up to exactly 0.25, since both numbers are exact in binary, so the
    // movement to 3 of 5 ends in frame 2 without slack.
    Run(1, 0.125);
    EXPECT_GT(smooth.GetSlider()->Value(), 0.2f);
    EXPECT_LT(smooth.GetSlider()->Value(), 0.6f);
    Run(1, 0.125);
    EXPECT_FLOAT_EQ(smooth.GetSlider()->Value(), 0.6f);
    EXPECT_EQ(events_, (std::vector<std::string>{"started@0", "finished@2"}));
}

TEST_F(SmoothControlsTest, ADrawAtTheShownRatioDoesNothingAndLeavesARunningMovementAlone) {
    SmoothSliderWithText& smooth = MakeSmoothSlider(0.0f);
    smooth.SetValues(5.0f, 10.0f);
    smooth.SetDuration(0.25f);
    smooth.Draw();
    Run(1, 0.125);
    // The result is the float just below 0.5, so an exact comparison would still see a difference
    // and start a second movement.
    smooth.GetSlider()->SetValue(0.5f - 2e-8f);  // approximately the ratio
    smooth.Draw();
    EXPECT_EQ(events_, (std::vector<std::string>{"started@0"}));
    // The first movement must still be running: it brings the slider to 0.5 and sends its only
    // finish in frame 2.
    Run(1, 0.125);
    EXPECT_FLOAT_EQ(smooth.GetSlider()->Value(), 0.5f);
    EXPECT_EQ(events_, (std::vector<std::string>{"started@0", "finished@2"}));
}

TEST_F(SmoothControlsTest, TheCaptionShowsTheTargetValuesAndTheFullTestIsExact) {
    SmoothSliderWithText& smooth = MakeSmoothSlider(0.0f);
    auto& caption = Make("Caption").AddComponent<engine::Text>();
    smooth.SetTextComponent(&caption);
    smooth.SetValues(2.5f, 10.0f);
    smooth.DrawWithText();
    // Checked before any frame has run: the caption shows the target at once while the slider is
    // still at the start of its movement.
    EXPECT_EQ(caption.GetText(), "2.5/10");
    EXPECT_FALSE(smooth.SliderIsFull());
    smooth.SetValues(3.0f, 3.0f);
    smooth.DrawWithoutAnimationWithText();
    EXPECT_EQ(caption.GetText(), "3/3");
    EXPECT_FLOAT_EQ(smooth.GetSlider()->Value(), 1.0f);
    EXPECT_TRUE(smooth.SliderIsFull());
    // This is the next float above 3. The full test compares the value with the maximum exactly,
    // so even this smallest step past it is not full.
    smooth.SetValue(3.0000002f);
    EXPECT_FALSE(smooth.SliderIsFull());
}

TEST_F(SmoothControlsTest, ANonPositiveMaximumShowsAnEmptySlider) {
    // Zero would mean dividing by zero and -4 would give a negative ratio of -0.75; both must
    // count as 0.
    for (float max : {0.0f, -4.0f}) {
        SCOPED_TRACE(max);
        SmoothSliderWithText& smooth = MakeSmoothSlider(0.5f);
        smooth.SetValues(3.0f, max);
        EXPECT_EQ(smooth.Ratio(), 0.0f);
        smooth.Draw();
        // One second is well past the default 0.3 s, so the animated path has ended before the
        // exact comparison. The draw without animation must then agree.
        Run(10, 0.1);
        EXPECT_EQ(smooth.GetSlider()->Value(), 0.0f);
        smooth.DrawWithoutAnimation();
        EXPECT_EQ(smooth.GetSlider()->Value(), 0.0f);
    }
}

TEST_F(SmoothControlsTest, TweenSliderAlwaysWrapsADropAndInitializeOnlySetsTheValue) {
    engine::Slider& slider = MakeSlider(0.75f);
    auto& tweenSlider = slider.GetGameObject().AddComponent<TweenSlider>();
    // Picks up the slider on its own object, as the next check confirms.
    tweenSlider.TakeDefaultSlider();
    ASSERT_EQ(tweenSlider.GetSlider(), &slider);
    tweenSlider.SetDuration(0.25f);
    Record(tweenSlider.OnValueFinishedToChange(), "finished");
    // The drop to 0.25 has two equal legs, 0.75 to 1 and 0 to 0.25, so each takes one of the two
    // frames and the slider shows exactly 1 in between.
    tweenSlider.SetValue(0.25f);
    Run(2, 0.125);
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    EXPECT_EQ(events_, (std::vector<std::string>{"finished@2"}));
    bool passedFull = false;
    for (const auto& entry : values_) {
        passedFull = passedFull || entry.second == 1.0f;
    }
    EXPECT_TRUE(passedFull);

    // From full to empty there is no distance: set at once, no finish.
    tweenSlider.Initialize(1.0f);
    // Cleared so that the check at the end sees only what SetValue causes.
    events_.clear();
    tweenSlider.SetValue(0.0f);
    EXPECT_EQ(slider.Value(), 0.0f);
    // Half a second is twice the duration, so a movement started by mistake would have sent its
    // finish by now.
    Run(5, 0.1);
    EXPECT_TRUE(events_.empty());
}

TEST_F(SmoothControlsTest, TheCounterRoundsHalvesToEvenAndEndsOnItsTarget) {
    auto& text = Make("Counter").AddComponent<engine::Text>();
    auto& counter = text.GetGameObject().AddComponent<SmoothCounter>();
    counter.SetCounterText(&text);
    counter.Initialize(0);
    EXPECT_EQ(text.GetText(), "0");

    // Frames of 1/6 s over 1 s: the exact values are 0.5, 1, 1.5, 2, 2.5, 3.
    const double sixth = 1.0 / 6.0;
    // Makes 1/6 s the current frame time. SetValue then takes its first step within the call, so
    // the first entry is already the rounded 0.5.
    Run(1, sixth);  // the first step of a count uses the frame time at the call
    counter.SetValue(3);
    std::vector<std::string> shown{text.GetText()};
    for (int i = 0; i < 6; ++i) {
        Run(1, sixth);
        shown.push_back(text.GetText());
    }
    // Halves go to the even neighbour: 0.5 shows 0, 1.5 shows 2 and 2.5 shows 2. Rounding halves
    // up would give 1, 1, 2, 2, 3. The last frame only checks that 3 stays.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2", "2", "2", "3", "3"}));
    EXPECT_EQ(counter.CurrentValue(), 3);

    // With no duration the target is reached within the call, so no frame is run before the check.
    counter.SetDuration(0.0f);
    counter.SetValue(-7);
    EXPECT_EQ(text.GetText(), "-7");
    EXPECT_EQ(counter.CurrentValue(), -7);
}

TEST_F(SmoothControlsTest, OverlappingCountsBothWriteAndTheLastToEndWins) {
    auto& text = Make("Counter").AddComponent<engine::Text>();
    auto& counter = text.GetGameObject().AddComponent<SmoothCounter>();
    counter.SetCounterText(&text);
    counter.Initialize(0);
    Run(1, 0.1);
    // This count takes 1 s and the second starts half way through it, so the first ends about 0.5
    // s earlier and the later one writes last.
    counter.SetValue(100);
    Run(5, 0.1);           // half way: about 50
    counter.SetValue(10);  // counts down from the shown value while the first keeps rising
    // Two seconds outlast both counts, so what is shown afterwards is final.
    Run(20, 0.1);
    EXPECT_EQ(counter.CurrentValue(), 10);
    EXPECT_EQ(text.GetText(), "10");
}

class SmoothImageFillTest : public SmoothControlsTest {
protected:
    SmoothImageFill& MakeFill(float shown) {
        engine::GameObject& object = Make("Fill");
        auto& image = object.AddComponent<engine::Image>();
        image.SetType(engine::Image::Type::Filled);
        image.SetFillAmount(shown);
        auto& fill = object.AddComponent<SmoothImageFill>();
        // Uses the image on the same object, so the image has to be added first.
        fill.TakeDefaultImage();
        Record(fill.OnDelayStarted(), "delay");
        Record(fill.OnValueStartedToChange(), "started");
        Record(fill.OnValueFinishedToChange(), "finished");
        return fill;
    }
};

TEST_F(SmoothImageFillTest, ForwardFillingFromFullToEmptyShowsItAtOnceWithoutFinishing) {
    SmoothImageFill& fill = MakeFill(1.0f);
    fill.SetFillingFormat(SmoothImageFill::FillingFormat::ForwardFilling);
    engine::Task<> task = fill.SetValue(0.0f);
    // Up from full and then from 0 to 0 leaves nothing to move, so the task is already complete
    // when it is returned.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(fill.TargetFillImage()->FillAmount(), 0.0f);
    EXPECT_EQ(events_, (std::vector<std::string>{"started@0"}));  // no delay by default, no finish
}

TEST_F(SmoothImageFillTest, ForwardFillingWrapsADropAndTheTaskEndsWithTheMovement) {
    SmoothImageFill& fill = MakeFill(0.75f);
    fill.SetFillingFormat(SmoothImageFill::FillingFormat::ForwardFilling);
    fill.SetDuration(0.5f);
    engine::Task<> task = fill.SetValue(0.25f);
    // The two legs add up to 0.5 in 0.5 s, a rate of 1 per second. The fill is 0.875 after 0.125
    // s, full after 0.25 s, 0.125 after 0.375 s and 0.25 at the end.
    Run(1, 0.125);  // linear: half of the first leg
    EXPECT_FLOAT_EQ(fill.TargetFillImage()->FillAmount(), 0.875f);
    Run(2, 0.125);
    EXPECT_FLOAT_EQ(fill.TargetFillImage()->FillAmount(), 0.125f);
    EXPECT_FALSE(task.IsCompleted());
    Run(1, 0.125);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FLOAT_EQ(fill.TargetFillImage()->FillAmount(), 0.25f);
    EXPECT_EQ(events_, (std::vector<std::string>{"started@0", "finished@4"}));
    EXPECT_EQ(fill.TargetFillImage()->FillAmount(), 0.25f);

    // Free filling moves straight down, and a value already shown completes at once, silently.
    fill.SetFillingFormat(SmoothImageFill::FillingFormat::FreeFilling);
    events_.clear();
    EXPECT_TRUE(fill.SetValue(0.25f).IsCompleted());
    EXPECT_TRUE(events_.empty());
    // Nothing here waits for this movement; the test only looks at it part of the way down.
    fill.SetValue(0.0f).Forget();
    Run(1, 0.1);
    EXPECT_LT(fill.TargetFillImage()->FillAmount(), 0.25f);
    EXPECT_GT(fill.TargetFillImage()->FillAmount(), 0.0f);
}

TEST_F(SmoothImageFillTest, TheGlowAnchorTurnsAFullTurnBackwardsOverTheFill) {
    SmoothImageFill& fill = MakeFill(0.0f);
    engine::GameObject& glow = engine::GameObject::Create("Glow", &fill.GetGameObject());
    fill.SetTargetGlowAnchor(&engine::RectTransform::Of(glow));
    struct Row {
        float fill;
        float z;  // world z in [0, 360)
    };
    // The angle is 360 times (1 - fill), so a quarter gives 270. Fills outside 0 to 1 are clamped:
    // 1.5 counts as full and -0.5 as empty, and both ends are the same angle.
    for (const Row& row :
         {Row{0.25f, 270.0f}, Row{0.5f, 180.0f}, Row{1.0f, 0.0f}, Row{1.5f, 0.0f}, Row{-0.5f, 0.0f}}) {
        SCOPED_TRACE(row.fill);
        fill.UpdateView(row.fill);
        float z = glow.GetTransform().EulerAngles().z;
        // An angle a hair below 360 means 0; folding it to slightly below 0 keeps it within the
        // tolerance.
        if (z > 359.99f) {
            z -= 360.0f;
        }
        EXPECT_NEAR(z, row.z, 1e-3f);
    }
}

TEST_F(SmoothImageFillTest, ANewerValueSupersedesOneStillInItsDelay) {
    SmoothImageFill& fill = MakeFill(0.0f);
    fill.SetDelay(0.25f);
    fill.SetDuration(0.25f);
    std::vector<float> fills;
    engine::Task<> first = fill.SetValue(0.5f);
    Run(1, 0.125);
    // Comes at 0.125 s, inside the first delay. Its own delay runs to 0.375 s, which is frame 3,
    // and its movement to 0.625 s, which is frame 5. The first value would have started in frame
    // 2, and no such event may appear.
    engine::Task<> second = fill.SetValue(0.8f);
    for (int i = 0; i < 6; ++i) {
        Run(1, 0.125);
        fills.push_back(fill.TargetFillImage()->FillAmount());
    }
    // The replaced call's task must complete too, or a caller awaiting it would wait forever.
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FLOAT_EQ(fill.TargetFillImage()->FillAmount(), 0.8f);
    EXPECT_EQ(events_, (std::vector<std::string>{"delay@0", "delay@1", "started@3", "finished@5"}));
    for (std::size_t i = 1; i < fills.size(); ++i) {
        EXPECT_GE(fills[i], fills[i - 1]);  // never pulled back towards the older value
    }
}

TEST_F(SmoothImageFillTest, InitializeKillsTheMovementAndShowsTheValue) {
    SmoothImageFill& fill = MakeFill(0.0f);
    engine::Task<> task = fill.SetValue(1.0f);
    Run(1, 0.1);
    fill.Initialize(0.3f);
    // Killing the movement completes its task, but no finish event is sent because the target was
    // never reached.
    EXPECT_TRUE(task.IsCompleted());
    // Gives a movement that survived the time to pull the fill away from 0.3.
    Run(5, 0.1);
    EXPECT_FLOAT_EQ(fill.TargetFillImage()->FillAmount(), 0.3f);
    EXPECT_EQ(events_, (std::vector<std::string>{"started@0"}));
}

TEST_F(SmoothControlsTest, SliderTextFollowsItsSliderWhileEnabled) {
    engine::Slider& slider = MakeSlider(0.0f);
    slider.SetMinValue(10.0f);
    slider.SetMaxValue(20.0f);
    // In a range of 10 to 20, 15 is half way, so the normalized value is 0.5; the 12 set later
    // gives 0.2.
    slider.SetValue(15.0f);
    auto& label = Make("Label").AddComponent<engine::Text>();
    slider.GetGameObject().SetActive(false);  // set up before it is enabled
    auto& caption = slider.GetGameObject().AddComponent<SliderText>();
    caption.SetLabelText(&label);
    caption.SetTextType(SliderText::TextType::NormalizedValue);
    caption.SetFormat("{0}");
    // Enabling writes the first text, so the label, the type and the format have to be in place
    // before it.
    slider.GetGameObject().SetActive(true);
    EXPECT_EQ(label.GetText(), "0.5");
    slider.SetValue(12.0f);
    EXPECT_EQ(label.GetText(), "0.2");
    caption.SetEnabled(false);
    // The slider moves but the disabled caption no longer follows; enabling it again below brings
    // the text up to date without another change.
    slider.SetValue(20.0f);
    EXPECT_EQ(label.GetText(), "0.2");
    caption.SetTextType(SliderText::TextType::ValueAndMax);
    caption.SetFormat("{0}/{1}");
    caption.SetEnabled(true);
    EXPECT_EQ(label.GetText(), "20/20");
}

TEST_F(SmoothControlsTest, TheRotationTurnsByProgressTheShortWay) {
    engine::GameObject& target = Make("Dial");
    auto& rotation = target.AddComponent<SmoothRotation>();
    rotation.SetTarget(&target);
    rotation.SetAngles({0, 0, 0}, {0, 0, 90});
    rotation.SetDuration(0.2f);
    // Initialize shows the angle at once, without a frame, so the movement below starts from 90
    // degrees.
    rotation.Initialize(2.0f);  // clamped to 1
    EXPECT_NEAR(target.GetTransform().EulerAngles().z, 90.0f, 1e-3f);
    // Half way between 0 and 90 is 45, so the dial turns back by 45 degrees in 0.2 s and is
    // between the two after one frame of 0.1 s.
    rotation.SetValue(0.5f);
    Run(1, 0.1);
    const float between = target.GetTransform().LocalEulerAngles().z;
    EXPECT_GT(between, 45.0f);
    EXPECT_LT(between, 90.0f);
    Run(2, 0.1);
    EXPECT_NEAR(target.GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(SmoothControlsTest, TheTextChangesAfterItsDelayAndTheShownTextKeepsAPendingChange) {
    auto& text = Make("Title").AddComponent<engine::Text>();
    auto& smooth = text.GetGameObject().AddComponent<SmoothText>();
    smooth.SetTargetText(&text);
    smooth.Initialize("Level 1");
    smooth.SetValue("Level 2");
    // 0.2 s is still within the default delay. The change to "Level 2" must then arrive within the
    // next 0.2 s, so asking for the shown text neither cancels it nor starts its delay again.
    Run(2, 0.1);
    EXPECT_EQ(text.GetText(), "Level 1");
    smooth.SetValue("Level 1");  // shown already: the pending change stays
    Run(2, 0.1);
    EXPECT_EQ(text.GetText(), "Level 2");
    smooth.SetValue("Level 3");
    smooth.SetValue("Level 4");  // replaces the pending change
    // Half a second is longer than the delay, so the pending change has been made; had both stayed
    // pending, "Level 3" would have been written as well.
    Run(5, 0.1);
    EXPECT_EQ(text.GetText(), "Level 4");
}

}  // namespace
}  // namespace ui
