/*
 * Feeds made-up mouse, touch and key events into Input and checks what its static queries report
 * after each frame. Events go in through In() and the queries are read after Step() has run a
 * frame, so everything injected between two steps belongs to one frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Input's state is static and outlives a test, so it is cleared before the new Player is made
    // and again once that Player is gone.
    void SetUp() override {
        Input::Reset();
        player_ = std::make_unique<Player>();
        Input::EnsureSampling();
    }
    void TearDown() override {
        player_.reset();
        Input::Reset();
    }
    void Step() { player_->StepFrame(); }
    InjectedInput& In() { return Input::Injected(); }

    std::unique_ptr<Player> player_;
};

TEST_F(InputTest, ButtonEdgesLastOneFrameAndWheelStepsAddUp) {
    In().Press({10, 20});
    In().Wheel(1.0f);
    In().Wheel(2.0f);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
    // Both wheel steps fell in the same frame, so they add up: 1 + 2 = 3. The next frame starts
    // again from 0.
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 3.0f);
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 0.0f);
    In().Release({30, 40});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    In().Press({5, 5});
    In().Release({5, 5});
    Step();
    // A quick click leaves the held state false, so only the two edges show that it happened.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TouchesCarryPhasesAndTheFirstFingerDrivesMouseButtonZero) {
    In().TouchBegin(7, {100, 100});
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // GetTouch takes a position in the list, not the finger id: finger 7 is at index 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    In().TouchBegin(8, {300, 300});
    In().TouchMove(7, {110, 130});
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position less the last one: {110, 130} - {100, 100} = {10, 30}.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 30}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::MousePosition(), (Vector2{110, 130}));
    // Finger 8 came down while finger 7 already held the button, so there is no new press.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // The first finger lifts: the second takes over the mouse, the button stays down.
    In().TouchEnd(7, {110, 130});
    Step();
    // A lifted finger stays listed for the frame in which it ends.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // Finger 7 has left the list, so finger 8 moves from index 1 to index 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    In().TouchEnd(8, {320, 300});
    Step();
    // No finger remains to take over, so this time the button does go up, at the place where the
    // last finger lifted.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{320, 300}));
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), ArgumentOutOfRangeException);
}

TEST_F(InputTest, KeysAndTypedTextHoldForTheirFrame) {
    In().KeyDown(KeyCode::LeftControl);
    In().Type("h\xC3\xA9");
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftControl));
    EXPECT_EQ(Input::InputString(), "h\xC3\xA9");
    Step();
    // The key was never released, so it stays held while its edge and the typed text last one
    // frame.
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftControl));
    EXPECT_EQ(Input::InputString(), "");
}

}  // namespace
}  // namespace engine
