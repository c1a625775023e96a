/*
 * Plays touches, mouse drags, keys and wheel turns into the pinch zoom, the drag pan and the
 * camera constraints, and checks where the camera ends up. Injected input is played by the next
 * Step, so a gesture needs one step to register the press and another for the movement. The
 * components read their fingers from Gestures, whose press filter is static and has to be put back
 * after use. Expected zooms and pans follow from pixel distances and the camera's size.
 */
#include "WorldTestSupport.h"
#include "engine/world/DragCamera.h"
#include "engine/world/Gestures.h"
#include "engine/world/LevelPlane.h"
#include "engine/world/OrthographicCameraConstraint.h"
#include "engine/world/PinchZoomCamera.h"

namespace engine {
namespace {

using GestureTest = WorldTest;

TEST_F(GestureTest, PinchZoomFollowsTheFingersAndEveryWriteIsClamped) {
    Camera& camera = MakeCamera({0, 0, -10}, 4.0f);
    PinchZoomCamera& pinch = camera.GetGameObject().AddComponent<PinchZoomCamera>();
    pinch.SetClampMin(2.0f);
    pinch.SetClampMax(6.0f);
    pinch.SetZoom(4.0f);

    In().TouchBegin(1, {400, 1200});
    In().TouchBegin(2, {600, 1200});
    // This frame records the starting distance of 200 pixels that the next movement is measured
    // against.
    Step();
    // The zoom scales by old over new distance: 4 * 200 / 400 = 2.
    In().TouchMove(2, {800, 1200});  // distance 200 -> 400: zoom in by half
    Step();
    EXPECT_FLOAT_EQ(pinch.Zoom(), 2.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 2.0f);
    // The distance grows from 400 to 600, which would give 2 * 400 / 600 = 1.33, below the minimum
    // of 2.
    In().TouchMove(2, {1000, 1200});  // further in: held at the minimum
    Step();
    EXPECT_FLOAT_EQ(pinch.Zoom(), 2.0f);

    pinch.SetZoom(100.0f);
    EXPECT_FLOAT_EQ(pinch.Zoom(), 6.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 6.0f);
    // Lowering the limit pulls the current zoom from 6 to 5 at once, without another SetZoom or a
    // frame.
    pinch.SetClampMax(5.0f);
    EXPECT_FLOAT_EQ(pinch.Zoom(), 5.0f);

    // The zoom gate: with 100 required fingers no pinch starts.
    pinch.SetRequiredFingerCount(PinchZoomCamera::NoPinch);
    // The zoom already rests on its maximum of 5, so IsPinching below is what tells a pinch that
    // never started from one that was clamped.
    In().TouchMove(2, {500, 1200});
    Step();
    EXPECT_FLOAT_EQ(pinch.Zoom(), 5.0f);
    EXPECT_FALSE(pinch.IsPinching());
}

TEST_F(GestureTest, PinchDampingEasesTheCameraTowardsTheZoom) {
    Camera& camera = MakeCamera({0, 0, -10}, 4.0f);
    PinchZoomCamera& pinch = camera.GetGameObject().AddComponent<PinchZoomCamera>();
    // With damping, SetZoom only sets the goal and the camera's size follows over the frames.
    // After one step it must be strictly between 4 and 8.
    pinch.SetDamping(0.1f);
    pinch.SetZoom(8.0f);
    Step();
    float first = camera.OrthographicSize();
    EXPECT_GT(first, 4.0f);
    EXPECT_LT(first, 8.0f);
    Step(120);
    EXPECT_NEAR(camera.OrthographicSize(), 8.0f, 1e-3f);
}

TEST_F(GestureTest, DragPansTheCameraAndItsInertiaStopsWhenDisabled) {
    Screen::SetResolution(1000, 2000);
    Camera& camera = MakeCamera({0, 0, -10}, 5.0f);  // 200 pixels per unit
    DragCamera& drag = camera.GetGameObject().AddComponent<DragCamera>();
    // Inertia lets the camera glide on after the finger lifts, so its position must keep growing
    // through the steps that follow the release.
    drag.SetInertia(0.5f);

    In().Press({500, 1000});
    Step();
    In().MoveMouse({300, 1000});  // finger moves 1 unit left: the camera moves 1 unit right
    Step();
    EXPECT_NEAR(camera.GetTransform().Position().x, 1.0f, 1e-4f);
    In().Release({300, 1000});
    Step();
    float glided = camera.GetTransform().Position().x;
    EXPECT_GT(glided, 1.0f);
    Step(5);
    EXPECT_GT(camera.GetTransform().Position().x, glided);

    // Disabling must discard the speed of the glide; otherwise it would resume once the component
    // is enabled again.
    drag.SetEnabled(false);
    float stopped = camera.GetTransform().Position().x;
    drag.SetEnabled(true);
    Step(10);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, stopped);
    EXPECT_EQ(drag.Velocity(), Vector3{});

    // A drag without inertia stops with the finger.
    drag.SetInertia(0.0f);
    In().Press({500, 1000});
    Step();
    In().MoveMouse({700, 1000});
    Step();
    In().Release({700, 1000});
    Step();
    // Read after the release frame, so any leftover speed would show up in the five frames that
    // follow.
    float released = camera.GetTransform().Position().x;
    Step(5);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, released);
}

TEST_F(GestureTest, ModifierDragPinchesOnTheDesktop) {
    Camera& camera = MakeCamera({0, 0, -10}, 4.0f);
    PinchZoomCamera& pinch = camera.GetGameObject().AddComponent<PinchZoomCamera>();
    pinch.SetClampMin(1.0f);
    pinch.SetClampMax(10.0f);
    // The key goes down before the press, so that the press already counts as two fingers. They
    // are mirrored around the screen centre, and 4 * 200 / 400 gives a zoom of 2.
    In().KeyDown(KeyCode::LeftControl);
    In().Press({540 + 100, 1200});  // mirrored finger at 540 - 100: distance 200
    Step();
    In().MoveMouse({540 + 200, 1200});  // distance 400
    Step();
    EXPECT_FLOAT_EQ(pinch.Zoom(), 2.0f);
}

// Matches the signature the press filter expects and returns true for a press to be left out.
// Exactly 540 is not claimed.
bool ClaimLeftHalf(Vector2 position) {
    return position.x < 540.0f;
}

TEST_F(GestureTest, PressesTheFilterClaimsAreLeftOutUntilTheyLift) {
    Gestures::SetPressFilter(&ClaimLeftHalf);
    // The destructor removes the filter on every way out, including the early return of a failed
    // ASSERT, so it cannot reach into the next test.
    struct Restore {
        ~Restore() { Gestures::SetPressFilter(nullptr); }
    } restore;
    Camera& camera = MakeCamera({0, 0, -10}, 5.0f);
    camera.GetGameObject().AddComponent<DragCamera>();

    In().Press({300, 1200});  // claimed: moving out of the claimed half later changes nothing
    Step();
    In().MoveMouse({900, 1200});
    Step();
    EXPECT_EQ(Gestures::FingerCount(), 0);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, 0.0f);
    In().Release({900, 1200});
    Step();

    In().Press({700, 1200});  // not claimed, even once it moves over the claimed half
    Step();
    In().MoveMouse({300, 1200});
    Step();
    // The filter decides at the moment of the press, so the finger still counts although it now
    // lies over the claimed half.
    EXPECT_EQ(Gestures::FingerCount(), 1);
    EXPECT_GT(camera.GetTransform().Position().x, 0.0f);
    In().Release({300, 1200});
    Step();

    // The mirrored finger of a Ctrl-drag goes with its mouse.
    In().KeyDown(KeyCode::LeftControl);
    // The mirrored finger would be at 1080 - 300 = 780, in the free half, yet neither of the two
    // may count.
    In().Press({300, 1200});
    Step();
    EXPECT_EQ(Gestures::FingerCount(), 0);
    In().Release({300, 1200});
    In().KeyUp(KeyCode::LeftControl);
    Step();

    In().TouchBegin(1, {300, 1200});
    In().TouchBegin(2, {800, 1200});
    Step();
    std::vector<GestureFinger> fingers = Gestures::Fingers();
    ASSERT_EQ(fingers.size(), 1u);
    EXPECT_EQ(fingers[0].id, 2);
    // The lift gets a frame of its own before the id is used again, which ends the claim on the
    // first press.
    In().TouchEnd(1, {300, 1200});
    Step();
    In().TouchBegin(1, {900, 1200});  // the same id pressed again elsewhere is a new press
    Step();
    EXPECT_EQ(Gestures::FingerCount(), 2);
    In().TouchEnd(1, {900, 1200});
    In().TouchEnd(2, {800, 1200});
    Step();

    // The wheel has no press, so the filter is asked about the mouse position: at 300 the turn is
    // swallowed, at 800 it comes through.
    In().MoveMouse({300, 1200});
    In().Wheel(1.0f);
    Step();
    EXPECT_FLOAT_EQ(Gestures::WheelDelta(), 0.0f);
    In().MoveMouse({800, 1200});
    In().Wheel(1.0f);
    Step();
    EXPECT_FLOAT_EQ(Gestures::WheelDelta(), 1.0f);
}

// Keeps the middle of the view on y = 0 of the plane by casting a ray through the viewport centre
// and moving the camera back by the y of the hit.
class HoldYAtZero : public OrthographicCameraConstraint {
public:
    int runs = 0;

protected:
    void ApplyConstraint() override {
        // Counted before the checks below, so a run without a camera, a plane or a hit counts too.
        ++runs;
        Vector3 hit;
        Camera* camera = GetCamera();
        if (camera != nullptr && Plane() != nullptr &&
            Plane()->Raycast(camera->ViewportPointToRay({0.5f, 0.5f, 0.0f}), hit)) {
            Vector3 p = camera->GetTransform().Position();
            camera->GetTransform().SetPosition({p.x, p.y - hit.y, p.z});
        }
    }
};

TEST_F(GestureTest, ConstraintsRunOncePerFrameAfterTheDrag) {
    Camera& camera = MakeCamera({0, 0, -10}, 5.0f);
    camera.GetGameObject().AddComponent<DragCamera>();
    LevelPlane& plane = GameObject::Create("plane").AddComponent<LevelPlane>();
    HoldYAtZero& constraint = camera.GetGameObject().AddComponent<HoldYAtZero>();
    constraint.SetCamera(&camera);
    constraint.SetPlane(&plane);

    In().Press({540, 1200});
    Step();
    // The finger moves left and down, which pushes the camera right and up. Only x may remain
    // changed: a constraint that ran before the drag would leave y off zero.
    In().MoveMouse({500, 1000});
    Step();
    // Two steps, two runs: the frame of the press counts even though nothing moved in it.
    EXPECT_EQ(constraint.runs, 2);
    EXPECT_GT(camera.GetTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, 0.0f);
}

}  // namespace
}  // namespace engine
