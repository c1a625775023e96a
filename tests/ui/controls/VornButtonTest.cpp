// Buttons on injected taps: press and release events, the click as the release wherever the
// pointer is, drags taken by a scroll area above, the interactable test at the release, and the
// press animation played forward and back from wherever it is. Then the animation waiter, the
// one-way scale, screen-independent magnitudes and the second UV set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ObjectBuildScope.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/ui/support/TestAnimations.h"
#include "ui/controls/ImageUV2.h"
#include "ui/controls/SimpleScaleAnimation.h"
#include "ui/controls/SimpleTweenScaleAnimation.h"
#include "ui/controls/UIAnimationWaiter.h"
#include "ui/controls/Vector2Extensions.h"
#include "ui/controls/VornButton.h"

namespace ui {
namespace {

using engine::Vector2;
using engine::Vector3;

// Drives a button with injected presses and releases on stepped frames, then reads two results:
// the strings its listeners add to events_ and the x scale its animation leaves on the transform.
// MakeVornButton ties both to the button it has just built, so the scale can be read only after a
// build with animation. The tests from the waiter on use the fixture for its canvas and frame
// stepping alone and build their own objects. Step counts matter throughout: a few frames land
// inside an animation, ten let the button's finish.
class VornButtonTest : public engine::UiTest {
protected:
    // A 200 x 100 button at the centre, built as a template is so the stored-fields callback runs.
    VornButton& MakeVornButton(engine::GameObject& parent, bool withAnimation) {
        engine::ObjectBuildScope scope;
        engine::Image& image = MakeImage("Button", parent, {0, 0}, {200, 100});
        engine::GameObject& object = image.GetGameObject();
        VornButton& button = object.AddComponent<VornButton>();
        button.SetTargetGraphic(&image);
        if (withAnimation) {
            animation_ = &object.AddComponent<SimpleTweenScaleAnimation>();
            animation_->SetAnimationTarget(&engine::RectTransform::Of(object));
            button.SetButtonAnimation(animation_);
        }
        button.OnPressed().AddListener([this] { events_.push_back("pressed"); });
        button.OnClick().AddListener([this] { events_.push_back("released"); });
        // Commit comes last, so the target graphic, the animation and both listeners are in place
        // when the build ends.
        scope.Commit();
        return button;
    }
    // Needs an earlier MakeVornButton with withAnimation true, as animation_ is null until then.
    float Scale() const { return animation_->GetTransform().LocalScale().x; }

    // Not owned: it belongs to the button's object and dangles once that object is destroyed,
    // until the next animated build sets it again.
    SimpleTweenScaleAnimation* animation_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(VornButtonTest, PressAndReleaseRaiseTheirEventsAndTheReleaseClicksAnywhere) {
    VornButton& button = MakeVornButton(canvas_->GetGameObject(), true);
    EXPECT_TRUE(button.HasAnimation());
    // Both accessors return the same event object, which is why the listener added through OnClick
    // records "released".
    EXPECT_EQ(&button.OnClick(), &button.OnReleased());

    In().Press(Centre());
    Step();
    EXPECT_EQ(events_, (std::vector<std::string>{"pressed"}));
    Step(10);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    // The button reaches only 50 units above its centre, so 700 is well outside it.
    In().Release(Centre() + Vector2{0, 700});  // far off the button
    Step();
    EXPECT_EQ(events_, (std::vector<std::string>{"pressed", "released"}));
    Step(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(animation_->PreparedTween().IsActive(), true);  // kept for the next press
}

TEST_F(VornButtonTest, AReleaseBeforeThePressAnimationEndsScalesBackFromWhereItIs) {
    MakeVornButton(canvas_->GetGameObject(), true);
    In().Press(Centre());
    // Three frames stop part way, strictly between the full scale of 1.0 and the pressed scale of
    // 0.9.
    Step(3);
    float reached = Scale();
    EXPECT_LT(reached, 1.0f);
    EXPECT_GT(reached, 0.9f);
    In().Release(Centre());
    Step();
    // One frame after the release the scale is already above the reached value. A return that
    // first jumped to 0.9 would fall below it.
    EXPECT_GT(Scale(), reached);
    Step(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(VornButtonTest, ANonInteractableButtonAtTheReleasePlaysNothingAndDoesNotClick) {
    engine::GameObject& groupObject = engine::GameObject::Create("Group", &canvas_->GetGameObject());
    engine::RectTransform::Of(groupObject).SetFullScreenAnchors();
    auto& group = groupObject.AddComponent<engine::CanvasGroup>();
    MakeVornButton(groupObject, true);
    In().Press(Centre());
    Step(10);
    // Switched off while the pointer is still held: the press has been recorded and the scale has
    // settled at 0.9, where it then stays.
    group.SetInteractable(false);
    In().Release(Centre());
    Step(10);
    EXPECT_EQ(events_, (std::vector<std::string>{"pressed"}));
    EXPECT_FLOAT_EQ(Scale(), 0.9f);

    // Non-interactable at the press: no press event either, and no animation.
    In().Press(Centre());
    Step();
    In().Release(Centre());
    Step();
    // The single entry is still the one from the first press; the second tap added nothing.
    EXPECT_EQ(events_, (std::vector<std::string>{"pressed"}));
}

TEST_F(VornButtonTest, ADragTakenByAScrollAreaClicksUnlessDraggingIsDisabled) {
    for (bool disableDragging : {false, true}) {
        SCOPED_TRACE(disableDragging ? "dragging disabled" : "dragging allowed");
        // Both passes share one fixture, so the events of the first must not count in the second.
        events_.clear();
        engine::Image& view = MakeImage("View", canvas_->GetGameObject(), {0, 0}, {800, 800});
        auto& scroll = view.GetGameObject().AddComponent<engine::ScrollRect>();
        engine::GameObject& content = engine::GameObject::Create("Content", &view.GetGameObject());
        engine::RectTransform::Of(content).SetFullScreenAnchors();
        scroll.SetContent(&engine::RectTransform::Of(content));
        VornButton& button = MakeVornButton(content, true);
        button.SetDisableDragging(disableDragging);

        In().Press(Centre());
        Step(10);
        for (int i = 1; i <= 4; ++i) {
            // The pointer moves 30, 60, 90 and 120 units from the centre, leaving the button at
            // the second step but staying inside the 800-unit view.
            In().MoveMouse(Centre() + Vector2{0, 30.0f * static_cast<float>(i)});
            Step();
        }
        // The release reached the button at the drag's start: the scale goes back.
        Step(10);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        std::vector<std::string> expected{"pressed"};
        // Scaling back and clicking are separate: with dragging disabled the scale still returns
        // to 1.0, but no "released" is recorded.
        if (!disableDragging) {
            expected.push_back("released");
        }
        EXPECT_EQ(events_, expected);
        // The real release after the drag adds no event in either pass, so a click already raised
        // is not repeated.
        In().Release(Centre());
        Step();
        EXPECT_EQ(events_, expected);
        // Removes the whole view with its button, so that the next pass taps only its own.
        engine::Object::DestroyImmediate(view.GetGameObject());
    }
}

TEST_F(VornButtonTest, AButtonWithoutAnimationJustRaisesItsEvents) {
    VornButton& button = MakeVornButton(canvas_->GetGameObject(), false);
    EXPECT_FALSE(button.HasAnimation());
    Tap(Centre());
    EXPECT_EQ(events_, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(VornButtonTest, TheWaiterWaitsForPlayingAnimationsThenTheExtraTime) {
    engine::GameObject& object = engine::GameObject::Create("Waiter");
    object.AddComponent<engine::CanvasGroup>();
    auto& first = object.AddComponent<test::TestFadeAnimation>();
    auto& second = object.AddComponent<test::TestFadeAnimation>();
    first.duration = 0.2f;
    auto& waiter = object.AddComponent<UIAnimationWaiter>();
    waiter.SetExtraTime(0.5f);

    // Nothing listed, or nothing playing: done at once, without the extra time.
    EXPECT_TRUE(waiter.Wait().IsCompletedSuccessfully());
    waiter.SetAnimations({&first, &second});
    EXPECT_TRUE(waiter.Wait().IsCompletedSuccessfully());

    first.Play();
    engine::Task<> wait = waiter.Wait();
    int frames = 0;
    // The limit of 200 frames ends the loop even if the wait never completes.
    for (; frames < 200 && !wait.IsCompleted(); ++frames) {
        Step();
        if (frames == 0) {
            second.Play();  // starts while the first is awaited: it counts
        }
    }
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    // The second play (0.5 s + its frame) and the extra 0.5 s, at 60 frames a second.
    EXPECT_GE(frames, 60);
    // The bounds tell the cases apart. Overlapping plays give about 30 + 30 = 60 frames, missing
    // the second play gives about 12 + 30 = 42, and playing the two in turn would give about 12 +
    // 30 + 30 = 72.
    EXPECT_LE(frames, 70);

    // A token cancelled during a wait cancels it; an empty entry fails the wait.
    engine::CancellationTokenSource source;
    first.Play();
    engine::Task<> cancelled = waiter.Wait(source.Token());
    Step(2);
    source.Cancel();
    // Read without another step, so the cancellation must reach the task at once.
    EXPECT_TRUE(cancelled.IsCanceled());
    // The entry about to be destroyed is listed ahead of the one played just before, and the
    // failure is expected without stepping a frame.
    waiter.SetAnimations({&second, &first});
    engine::Object::DestroyImmediate(&second);
    EXPECT_TRUE(waiter.Wait().IsFaulted());
}

TEST_F(VornButtonTest, TheOneWayScaleStaysAtItsEnd) {
    engine::GameObject& object = engine::GameObject::Create("Grow", &canvas_->GetGameObject());
    auto& grow = object.AddComponent<SimpleScaleAnimation>(engine::RectTransform::Of(object),
                                                           Vector2{2.0f, 3.0f}, 0.1f);
    EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    grow.StartAnimation();
    Step(10);
    // The target has only x and y, and z ends at 0 rather than keeping its 1.
    EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{2, 3, 0}));
    // A second start must not jump back to 1: three frames in, the scale is still the end value.
    grow.StartAnimation();
    Step(3);
    EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{2, 3, 0}));
}

TEST_F(VornButtonTest, TargetMagnitudeMeasuresInReferenceScreenUnits) {
    struct Row {
        int width, height;
        Vector2 v;
        float expected;
    };
    // Each axis is scaled by 1080 / width or 2400 / height before the length is taken. At width
    // 540, x becomes 1080 * 2 = 2160; at height 1200, y becomes 300 * 2 = 600. The last row needs
    // no scaling and gives the plain length of (300, 400), 500.
    for (const Row& row : std::vector<Row>{{1080, 2400, {1080, 0}, 1080.0f},
                                           {540, 2400, {1080, 0}, 2160.0f},
                                           {1080, 1200, {0, 300}, 600.0f},
                                           {1080, 2400, {300, 400}, 500.0f}}) {
        engine::Screen::SetResolution(row.width, row.height);
        EXPECT_FLOAT_EQ(Vector2Extensions::TargetMagnitude(row.v), row.expected);
    }
}

TEST_F(VornButtonTest, TheSecondUvSetSpansTheLongerSideAndCarriesTheCustomFloats) {
    engine::GameObject& object = engine::GameObject::Create("Uv2", &canvas_->GetGameObject());
    engine::RectTransform::Of(object).SetFixed({0.5f, 0.5f}, {200, 100});
    auto& image = object.AddComponent<ImageUV2>();
    image.SetCustomFloatZ(-7.0f);
    image.SetCustomFloatW(1.5f);
    // W is limited to 1, so 1.5 is stored as 1, while Z keeps its -7 unchanged.
    EXPECT_EQ(image.CustomFloatW(), 1.0f);
    EXPECT_EQ(image.CustomFloatZ(), -7.0f);
    engine::UIMesh mesh = image.GenerateMesh();
    ASSERT_FALSE(mesh.vertices.empty());
    // The starting values lie outside the expected range of -0.5 to 0.5, so they cannot pass for a
    // result.
    float minX = 1, maxX = -1, maxY = -1;
    for (const engine::UIVertex& v : mesh.vertices) {
        minX = std::min(minX, v.uv1.x);
        maxX = std::max(maxX, v.uv1.x);
        maxY = std::max(maxY, v.uv1.y);
        EXPECT_EQ(v.uv1.z, -7.0f);
        EXPECT_EQ(v.uv1.w, 1.0f);
    }
    EXPECT_FLOAT_EQ(minX, -0.5f);
    EXPECT_FLOAT_EQ(maxX, 0.5f);
    // Both axes are divided by the longer side, 200: x runs to 100 / 200 = 0.5 and y only to 50 /
    // 200 = 0.25.
    EXPECT_FLOAT_EQ(maxY, 0.25f);
}

}  // namespace
}  // namespace ui
