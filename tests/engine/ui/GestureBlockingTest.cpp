// Input that starts over UI stays with the UI: the camera gestures leave out a finger pressed on a
// raycast target and the wheel over one, while presses on the world (colliders included) drag.
#include "UiTestSupport.h"
#include "engine/world/DragCamera.h"
#include "engine/world/Gestures.h"

namespace engine {
namespace {

using GestureBlockingTest = UiTest;

TEST_F(GestureBlockingTest, APressOnUiDoesNotDragTheWorldUnderIt) {
    DragCamera& drag = camera_->GetGameObject().AddComponent<DragCamera>();
    MakeButton("Booster", canvas_->GetGameObject(), {0, -900}, {400, 300});  // screen y 150..450
    MakeWorldItem("Pet", {0, 2}, 1.0f);
    Step();

    In().Press({540, 300});  // on the button
    Step();
    In().MoveMouse({540, 1300});
    Step(3);
    In().Release({540, 1300});
    Step();
    EXPECT_EQ(camera_->GetTransform().Position(), (Vector3{0, 0, -10}));
    EXPECT_FALSE(drag.IsDragging());

    In().Press({540, 1680});  // on the pet's collider: the world drags
    Step();
    In().MoveMouse({540, 1580});
    Step();
    EXPECT_GT(camera_->GetTransform().Position().y, 0.0f);
    In().Release({540, 1580});
    Step();

    // A finger down on the button and another on the world: only the second counts.
    In().TouchBegin(1, {540, 300});
    In().TouchBegin(2, {540, 1200});
    Step();
    std::vector<GestureFinger> fingers = Gestures::Fingers();
    ASSERT_EQ(fingers.size(), 1u);
    EXPECT_EQ(fingers[0].id, 2);
    In().TouchEnd(1, {540, 300});
    In().TouchEnd(2, {540, 1200});
    Step();

    In().MoveMouse({540, 300});
    In().Wheel(2.0f);
    Step();
    EXPECT_FLOAT_EQ(Gestures::WheelDelta(), 0.0f) << "the wheel over UI";
    In().MoveMouse({540, 1200});
    In().Wheel(2.0f);
    Step();
    EXPECT_FLOAT_EQ(Gestures::WheelDelta(), 2.0f);

    // Without a current event system nothing is claimed.
    system_->SetEnabled(false);
    In().Press({540, 300});
    Step();
    EXPECT_EQ(Gestures::FingerCount(), 1);
    In().Release({540, 300});
    Step();
}

}  // namespace
}  // namespace engine
