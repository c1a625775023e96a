/*
 * Drives tweens of position, rotation and scale frame by frame and reads the transform back after
 * each Step. Most motions are given a Linear ease, so the expected values are plain arithmetic on
 * the elapsed time. Tests that run several cases call Clean before building each new object. The
 * later tests turn to lifetime: what becomes of a tween, and of a task awaiting its kill, when the
 * object or component it depends on is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/base/Random.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace engine {
namespace {

using TransformTweenTest = TweenTest;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTweenTest, MovesInWorldOrLocalSpaceWithOptionalSnapping) {
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& child = GameObject::Create("Child", &parent);
    Transform& t = child.GetTransform();

    // The child starts at the parent's position, so half-way to x = 20 is 15 in the world and 5
    // locally.
    Tween world = TransformTweens::Move(t, {20.0f, 4.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(world.Target(), &t);
    Step(0.5f);
    ExpectNear(t.Position(), {15.0f, 2.0f, 0.0f});
    ExpectNear(t.LocalPosition(), {5.0f, 2.0f, 0.0f});
    // Killing leaves the child where it is and keeps this tween from writing the position during
    // the next steps. The local move therefore starts from (5, 2).
    world.Kill();

    // Snapping rounds only what is written. The second sample is still computed from the start (5,
    // 2), not from the rounded (4, 2) of the frame before.
    TransformTweens::MoveLocal(t, {0.0f, 0.0f, 0.0f}, 1.0f, true).SetEase(Ease::Linear);
    Step(0.25f);  // (5, 2) -> (3.75, 1.5), rounded
    ExpectNear(t.LocalPosition(), {4.0f, 2.0f, 0.0f});
    Step(0.25f);  // (2.5, 1): halves go to the even neighbour
    ExpectNear(t.LocalPosition(), {2.0f, 1.0f, 0.0f});
}

TEST_F(TransformTweenTest, RotationModes) {
    // endZ is a target angle for the two Fast modes but an amount to add for the two add modes. So
    // 90 with 180 passes 180 half-way and ends at 270, while 0 to 540 passes 270 and ends at 180.
    struct Case {
        RotateMode mode;
        float startZ, endZ;
        float halfZ;  // local z angle half-way, in [0, 360)
    };
    const Case cases[] = {
        {RotateMode::Fast, 350.0f, 30.0f, 10.0f},           // the short way through 0
        {RotateMode::FastBeyond360, 0.0f, 540.0f, 270.0f},  // one and a half turns
        {RotateMode::LocalAxisAdd, 90.0f, 180.0f, 180.0f},
        {RotateMode::WorldAxisAdd, 90.0f, 180.0f, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Clean();
        Transform& t = GameObject::Create("Dial").GetTransform();
        t.SetLocalEulerAngles({0.0f, 0.0f, c.startZ});
        TransformTweens::RotateLocal(t, {0.0f, 0.0f, c.endZ}, 1.0f, c.mode).SetEase(Ease::Linear);
        Step(0.5f);
        EXPECT_NEAR(t.LocalEulerAngles().z, c.halfZ, 1e-2f);
        Step(0.5f);
        float expectedEnd = c.mode == RotateMode::LocalAxisAdd || c.mode == RotateMode::WorldAxisAdd
                                ? std::fmod(c.startZ + c.endZ, 360.0f)
                                : std::fmod(c.endZ, 360.0f);
        // Adding 360 before fmod brings an angle read as negative into [0, 360): -90 becomes 270.
        EXPECT_NEAR(std::fmod(t.LocalEulerAngles().z + 360.0f, 360.0f), expectedEnd, 1e-2f);
    }

    // Fast takes the shortest arc between any two rotations.
    Clean();
    Transform& gimbal = GameObject::Create("Gimbal").GetTransform();
    Quaternion start = Quaternion::Euler(10.0f, 200.0f, 30.0f);
    Quaternion end = Quaternion::Euler(80.0f, 20.0f, 300.0f);
    gimbal.SetRotation(start);
    TransformTweens::Rotate(gimbal, {80.0f, 20.0f, 300.0f}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // Angles between rotations are compared, not Euler angles, since different Euler triples can
    // describe the same rotation. Being half the full angle from both ends puts the midpoint in
    // the middle of the shortest arc.
    EXPECT_NEAR(Quaternion::Angle(start, gimbal.Rotation()), Quaternion::Angle(start, end) / 2.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(gimbal.Rotation(), end), Quaternion::Angle(start, end) / 2.0f, 0.05f);
    Step(0.5f);
    EXPECT_NEAR(Quaternion::Angle(gimbal.Rotation(), end), 0.0f, 0.05f);

    // The add modes differ once the object is turned: about its own axes or the world's.
    Clean();
    Transform& local = GameObject::Create("Local").GetTransform();
    Transform& world = GameObject::Create("World").GetTransform();
    for (Transform* t : {&local, &world}) {
        t->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    }
    TransformTweens::Rotate(local, {90.0f, 0.0f, 0.0f}, 1.0f, RotateMode::LocalAxisAdd);
    TransformTweens::Rotate(world, {90.0f, 0.0f, 0.0f}, 1.0f, RotateMode::WorldAxisAdd);
    Step(0.5f, 2);
    // The order of the product is the difference. An own-axis turn is applied before the 90 degree
    // yaw, which leaves forward on the y axis. A world-axis turn comes after it, when forward
    // already lies along x and a turn about x no longer moves it.
    ExpectNear(local.Forward(), Quaternion::Euler(0.0f, 90.0f, 0.0f) *
                                    (Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::Forward()));
    ExpectNear(world.Forward(), Quaternion::Euler(90.0f, 0.0f, 0.0f) *
                                    (Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::Forward()));
}

TEST_F(TransformTweenTest, APreparedTweenPlaysForwardAndBackFromWhereItIs) {
    Transform& button = GameObject::Create("Button").GetTransform();
    // Without SetAutoKill(false) the tween would be killed on reaching its end and could not be
    // played again.
    Tween press = TransformTweens::ScaleLocal(button, 0.5f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    press.Rewind();  // prepared: its start is the scale it has now
    // This later scale must not become the start. Playing runs from the captured 1 to 0.5, so
    // half-way is 0.75; a start of 2 would give 1.25.
    button.SetLocalScale({2.0f, 2.0f, 2.0f});
    Step(0.25f);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 2.0f);  // paused, untouched

    press.PlayForward();
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 0.75f);
    press.PlayBackwards();  // released half-way: back from there
    Step(0.25f);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 0.875f);
    // One frame would be enough to get back; the other three show that the tween rests at its
    // start and stays alive.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.0f);
    EXPECT_TRUE(press.IsActive());

    press.PlayForward();
    Step(0.25f, 6);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 0.5f);
    press.PlayForward();  // at its end it stays there
    Step(0.25f);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 0.5f);
}

TEST_F(TransformTweenTest, ScaleAndJump) {
    Transform& t = GameObject::Create("Ball").GetTransform();
    TransformTweens::ScaleLocal(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    // The arguments after the target are the height 2, two hops and one second, so each hop lasts
    // 0.5 s and covers 2 units of x.
    TransformTweens::Jump(t, {4.0f, 0.0f, 0.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);  // top of the first hop
    ExpectNear(t.LocalScale(), {1.5f, 1.5f, 1.5f});
    ExpectNear(t.Position(), {1.0f, 2.0f, 0.0f});
    Step(0.25f);  // between the hops
    ExpectNear(t.Position(), {2.0f, 0.0f, 0.0f});
    // At 0.625 s the second hop is a quarter done. Its height follows a parabola: 4 x 2 x 0.25 x
    // 0.75 = 1.5.
    Step(0.125f);
    ExpectNear(t.Position(), {2.5f, 1.5f, 0.0f});
    Step(0.375f);
    ExpectNear(t.Position(), {4.0f, 0.0f, 0.0f});
    ExpectNear(t.LocalScale(), {3.0f, 3.0f, 3.0f});
}

TEST_F(TransformTweenTest, PunchesSwingAroundTheStartAndEndThere) {
    Transform& t = GameObject::Create("Button").GetTransform();
    t.SetLocalPosition({1.0f, 1.0f, 0.0f});
    // Two swings in one second put the first peak at 1/8 s and the first trough at 3/8 s.
    // Elasticity 0.5 halves the backward part, and the size fades linearly to 0 at the end. The
    // peak is y = 2.75 and the trough y = 0.375.
    TransformTweens::PunchPosition(t, {0.0f, 2.0f, 0.0f}, 1.0f, 2, 0.5f).SetEase(Ease::Linear);
    TransformTweens::PunchScale(t, {1.0f, 1.0f, 0.0f}, 1.0f, 1, 0.0f).SetEase(Ease::Linear);
    Step(0.125f);  // first forward swing: sin(pi/2) x (1 - 1/8)
    EXPECT_NEAR(t.LocalPosition().y, 1.0f + 2.0f * 0.875f, 1e-4f);
    Step(0.25f);  // back past the start at half the size: -0.5 x (1 - 3/8)
    EXPECT_NEAR(t.LocalPosition().y, 1.0f - 2.0f * 0.5f * 0.625f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().x, 1.0f + std::sin(2.0f * 3.14159265f * 0.375f) * 0.625f, 1e-4f);
    Step(0.375f);  // elasticity 0: the scale never goes below its start
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    Step(0.25f);
    ExpectNear(t.LocalPosition(), {1.0f, 1.0f, 0.0f});
    ExpectNear(t.LocalScale(), {1.0f, 1.0f, 1.0f});

    Quaternion before = t.LocalRotation();
    // Swing count and elasticity are left at their defaults here, so the test only asks for a
    // visible turn and a return to the start after 0.5 s.
    TransformTweens::PunchRotation(t, {0.0f, 0.0f, 30.0f}, 0.5f);
    Step(0.125f);
    EXPECT_GT(Quaternion::Angle(before, t.LocalRotation()), 1.0f);
    Step(0.125f, 3);
    EXPECT_NEAR(Quaternion::Angle(before, t.LocalRotation()), 0.0f, 1e-2f);
}

TEST_F(TransformTweenTest, ShakeStaysWithinItsStrengthFadesAndEndsAtTheStart) {
    for (ShakeRandomnessMode mode : {ShakeRandomnessMode::Full, ShakeRandomnessMode::Harmonic}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Clean();
        // A fixed seed makes the comparison of early and late sizes come out the same on every
        // run.
        Random::InitState(7);
        Transform& t = GameObject::Create("Icon").GetTransform();
        TransformTweens::ShakeScale(t, 1.0f, {0.5f, 0.25f, 0.0f}, 8, 90.0f, true, mode).SetEase(Ease::Linear);
        float early = 0.0f, late = 0.0f;
        // 1/64 is exact in binary, so 64 frames add up to exactly one second and the last one ends
        // the shake.
        for (int frame = 0; frame < 64; ++frame) {
            Step(1.0f / 64.0f);
            Vector3 offset = t.LocalScale() - Vector3::One();
            EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
            EXPECT_LE(std::abs(offset.y), 0.25f + 1e-5f);
            EXPECT_FLOAT_EQ(offset.z, 0.0f);
            // Only the first and last quarters are compared. Single frames can be small at any
            // time, so the largest offset of each quarter is used.
            if (frame < 16) {
                early = std::max(early, offset.Magnitude());
            } else if (frame >= 48) {
                late = std::max(late, offset.Magnitude());
            }
        }
        EXPECT_LT(late, early);
        ExpectNear(t.LocalScale(), Vector3::One());
    }

    // The same seed shakes the same way.
    std::vector<float> runs[2];
    for (auto& samples : runs) {
        Clean();
        Random::InitState(11);
        Transform& t = GameObject::Create("Icon").GetTransform();
        TransformTweens::ShakeScale(t, 0.5f);
        for (int frame = 0; frame < 8; ++frame) {
            Step(1.0f / 16.0f);
            samples.push_back(t.LocalScale().x);
        }
    }
    // The samples are compared exactly. Both runs must therefore draw the same random numbers in
    // the same order, which is why each one reseeds before its shake.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(TransformTweenTest, ATweenOfADestroyedObjectEndsWithoutTouchingIt) {
    GameObject& box = GameObject::Create("Box");
    Tween move = TransformTweens::Move(box.GetTransform(), {5.0f, 0.0f, 0.0f}, 1.0f);
    Task<> wait = move.AwaitKill();
    Step(0.25f);
    // Destroy is deferred, so the object outlives this call. The tween has to notice by the second
    // step that its target is gone, and the await then ends as a success, not as a cancellation.
    Object::Destroy(box);
    Step(0.25f);  // freed at the end of this frame
    Step(0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(TransformTweenTest, ATweenMadeInAComponentUpdateStepsInThatFrame) {
    struct Mover : Component {
        Value* value = nullptr;
        Tween made;
        void Update() override {
            // Update runs every frame; the check makes the tween only once.
            if (!made.IsValid()) {
                made = value->To(1.0f, 1.0f);
            }
        }
    };
    Value a;
    // The pointer is set before the first Step because Update uses it without a null check.
    GameObject::Create("Mover").AddComponent<Mover>().value = &a;
    Step(0.25f);
    // A full quarter has already passed, so tweens are stepped after component updates within a
    // frame.
    EXPECT_FLOAT_EQ(a.v, 0.25f);
}

TEST_F(TransformTweenTest, LinkedTweensDieWithTheirObjectOrComponent) {
    struct Marker : Component {};
    GameObject& holder = GameObject::Create("Holder");
    Marker& marker = holder.AddComponent<Marker>();
    GameObject& other = GameObject::Create("Other");
    Value a, b;
    std::vector<std::string> log;
    // Ten seconds is far longer than the test runs, so only the links can end these tweens.
    Tween byObject = a.To(1.0f, 10.0f).SetLink(other).OnKill([&] { log.push_back("object"); });
    Tween byComponent = b.To(1.0f, 10.0f).SetLink(marker).OnKill([&] { log.push_back("component"); });
    Task<> wait = byComponent.AwaitKill();
    Step(0.25f);

    // No Step lies between this call and the checks: a component link acts during the destruction
    // itself.
    Object::DestroyImmediate(holder);  // the component's destruction token ends it at once
    EXPECT_EQ(log, std::vector<std::string>{"component"});
    EXPECT_TRUE(wait.IsCompletedSuccessfully());

    // The deferred destruction and the object link need frames to take effect, so the log is read
    // after two steps.
    Object::Destroy(other);
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"component", "object"}));
    EXPECT_FALSE(byObject.IsActive());
}

}  // namespace
}  // namespace engine
