/*
 * Checks the math value types against small cases worked out by hand: rotations, 4x4 matrices,
 * scalar helpers, rectangles, boxes, colours and integer vectors. The tests share no state, so
 * they can run in any order. Results of rotation and matrix arithmetic go mostly through the
 * tolerant helpers, and rotations are compared by dot product because two quaternions of opposite
 * sign turn a vector the same way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2Int.h"

#include "tests/engine/core/NearExpect.h"

namespace engine {
namespace {

using testing::ExpectNear;
using testing::ExpectSameRotation;
using testing::kTolerance;

TEST(Quaternion, EulerAnglesRoundTripAndRotateInZxyOrder) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 rotated;
    };
    // The last two rows rotate the zero vector, which stays zero under any rotation, so they only
    // exercise the round trip below. In the {0, 90, 90} row the order shows: yaw before roll would
    // send right to back, not up.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},  // roll first, then yaw
        {{30, 200, 350}, Vector3::Zero(), Vector3::Zero()},
        {{270, 45, 0}, Vector3::Zero(), Vector3::Zero()},  // looking straight up
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q * c.input, c.rotated);
        // The angles read back may differ from the input but must give the same rotation.
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        ExpectSameRotation(q, back);
    }
    // Here the angles themselves must come back, not just an equal rotation. Negative input is
    // reported in the 0 to 360 range: -10 becomes 350.
    ExpectNear(Quaternion::Euler(30, 200, 350).EulerAngles(), {30, 200, 350});
    ExpectNear(Quaternion::Euler(-10, 0, 0).EulerAngles(), {350, 0, 0});
}

TEST(Quaternion, InverseSlerpAndAngle) {
    // The axis is deliberately not of unit length, so AngleAxis has to cope with that for the
    // inverse to undo the rotation.
    Quaternion q = Quaternion::AngleAxis(70, {1, 2, 3});
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3{4, 5, 6}), {4, 5, 6});
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(b, Quaternion::Slerp(a, b, 2.0f)), 0.0f, 1e-2f);  // clamped
    // The short way round, even when the target is given with the opposite sign.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // A blend that ignored the sign would end 135 degrees from a instead of 45.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, negB, 0.5f)), 45.0f, 1e-2f);
    // A zero axis has no direction to normalise, so the result is the identity.
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
}

TEST(Matrix4x4, TrsInverseAndPointTransforms) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    Matrix4x4 identity = m * m.Inverse();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(identity(r, c), r == c ? 1.0f : 0.0f, kTolerance);
        }
    }
    Vector3 p{0.5f, -1, 2};
    // TRS scales first, then rotates, then translates; the right-hand side spells out that order.
    ExpectNear(m.MultiplyPoint3x4(p),
               Quaternion::Euler(10, 20, 30) * Vector3::Scale(p, {2, 3, 4}) + Vector3{1, 2, 3});
    // Vectors ignore the translation, so they differ from points by exactly {1, 2, 3}.
    ExpectNear(m.MultiplyVector(p), m.MultiplyPoint3x4(p) - Vector3{1, 2, 3});
    // Rotation and translation leave the determinant alone, so it is the product of the scales: 2
    // * 3 * 4 = 24.
    EXPECT_NEAR(m.Determinant(), 24.0f, 1e-3f);
    // A zero scale on one axis cannot be undone; Inverse answers with the zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).Inverse(), Matrix4x4::Zero());
    Matrix4x4 projective = Matrix4x4::Identity();
    projective(3, 2) = 1.0f;  // w = z + 1
    // MultiplyPoint divides by w, here 1 + 1 = 2, which halves all three coordinates.
    ExpectNear(projective.MultiplyPoint({2, 4, 1}), {1, 2, 0.5f});
}

TEST(Mathf, ScalarHelpers) {
    struct Case {
        float actual;
        float expected;
    };
    // Rows come in contrasting pairs or at edges. Lerp clamps t where LerpUnclamped gives 2 + 2 *
    // 1.5 = 5, equal ends make InverseLerp return 0, Repeat(-1, 3) wraps up to 2, and Round takes
    // halves to the even neighbour.
    const Case cases[] = {
        {Mathf::Lerp(2, 4, 1.5f), 4},
        {Mathf::LerpUnclamped(2, 4, 1.5f), 5},
        {Mathf::InverseLerp(2, 4, 3), 0.5f},
        {Mathf::InverseLerp(2, 2, 3), 0},
        {Mathf::Clamp01(-1), 0},
        {Mathf::Repeat(-1, 3), 2},
        {Mathf::Repeat(7, 3), 1},
        {Mathf::PingPong(4, 3), 2},
        {Mathf::PingPong(7, 3), 1},
        {Mathf::DeltaAngle(350, 10), 20},
        {Mathf::DeltaAngle(10, 350), -20},
        {Mathf::DeltaAngle(0, 540), 180},
        {Mathf::MoveTowards(0, 10, 3), 3},
        {Mathf::MoveTowards(9, 10, 3), 10},
        {Mathf::MoveTowards(0, -10, 3), -3},
        {Mathf::Round(2.5f), 2},
        {Mathf::Round(3.5f), 4},
        {Mathf::Sign(0), 1},
        {Mathf::SmoothStep(0, 10, 0.5f), 5},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(cases[i].actual, cases[i].expected, 1e-5f) << "case " << i;
    }
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));

    // SmoothDamp approaches without overshooting and settles on the target.
    float value = 0;
    float velocity = 0;
    // 600 steps of 1/60 second make 10 seconds, over thirty times the 0.3 smoothing time. The
    // velocity variable carries the motion from one call to the next.
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(Shapes, RectAndBoundsEdges) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));  // the maximum edge is outside
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching only
    EXPECT_EQ(r.Center(), (Vector2{5, 2.5f}));
    // A negative size extends towards smaller coordinates: 10 - 10 = 0 and 5 - 5 = 0.
    EXPECT_EQ(Rect(10, 5, -10, -5).Min(), (Vector2{0, 0}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));

    // The arguments are centre and size, so this box spans -1 to 1. Unlike Rect, its maximum
    // corner counts as inside.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces intersect
    // The second box starts at 2.5 - 0.25 = 2.25, past the face at 1.
    EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {0.5f, 2, 2})));
    b.Encapsulate(Vector3{3, -1, 0});
    EXPECT_EQ(b.Min(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(b.Max(), (Vector3{3, 1, 1}));

    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color(1, 1, 1, 1), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Flooring goes towards negative infinity; truncation would turn -0.5 into 0.
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.5f}), Vector2Int(-1, 1));
    EXPECT_EQ(Vector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
}

}  // namespace
}  // namespace engine
