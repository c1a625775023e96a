/*
 * Checks how a Transform combines its local values with those of its parents, and how local values
 * are recomputed when world placement is set or the parent changes. The fixture puts a child one
 * unit along x under a parent that is moved, turned and scaled, so expected results can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

#include "tests/engine/core/NearExpect.h"

namespace engine {
namespace {

using testing::ExpectNear;
using testing::ExpectSameRotation;

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Transform& p = parent.GetTransform();
        p.SetLocalPosition({10, 0, 0});
        p.SetLocalRotation(Quaternion::Euler(0, 0, 90));
        p.SetLocalScale({2, 2, 2});
        child.GetTransform().SetLocalPosition({1, 0, 0});
    }
    // Members are initialised in declaration order: player exists before any object is created,
    // and parent before it is handed to child.
    Player player;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    GameObject& other = GameObject::Create("Other");
};

TEST_F(TransformTest, WorldPlacementComposesThroughTheParents) {
    Transform& c = child.GetTransform();
    // One unit along x, scaled by 2, turned 90 degrees about z, moved by 10.
    ExpectNear(c.Position(), {10, 2, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    ExpectNear(c.TransformPoint({1, 0, 0}), {10, 4, 0});
    ExpectNear(c.InverseTransformPoint({10, 4, 0}), {1, 0, 0});
    // Directions are only rotated, while vectors are also scaled by 2; neither picks up the
    // position.
    ExpectNear(c.TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(c.TransformVector({1, 0, 0}), {0, 2, 0});
    ExpectNear(c.LocalToWorldMatrix().MultiplyPoint({0, 0, 0}), c.Position());

    c.SetPosition({0, 0, 0});
    // The parent's placement is undone in reverse: minus 10 gives {-10, 0, 0}, turning back 90
    // degrees gives {0, 10, 0}, halving gives {0, 5, 0}.
    ExpectNear(c.LocalPosition(), {0, 5, 0});
    c.SetRotation(Quaternion::Identity());
    // Cancelling the parent's 90 degrees takes -90, reported as 270.
    ExpectNear(c.LocalEulerAngles(), {0, 0, 270});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValuesAsAsked) {
    Transform& c = child.GetTransform();
    Transform& o = other.GetTransform();
    o.SetLocalPosition({-3, 4, 5});
    o.SetLocalRotation(Quaternion::Euler(30, 45, 0));
    o.SetLocalScale({4, 4, 4});
    c.SetLocalRotation(Quaternion::Euler(0, 0, 10));
    Vector3 worldPosition = c.Position();
    Quaternion worldRotation = c.Rotation();

    child.SetParent(&other, true);
    ExpectNear(c.Position(), worldPosition);
    ExpectSameRotation(c.Rotation(), worldRotation);
    ExpectNear(c.LossyScale(), {2, 2, 2});
    // World scale 2 under a parent of scale 4 needs a local scale of 2 / 4 = 0.5.
    ExpectNear(c.LocalScale(), {0.5f, 0.5f, 0.5f});

    Vector3 local = c.LocalPosition();
    // With false the local values stay and the world placement follows the new parent, so the
    // world scale becomes 2 * 0.5 = 1.
    child.SetParent(&parent, false);
    ExpectNear(c.LocalPosition(), local);
    ExpectNear(c.LocalScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(c.Position(), parent.GetTransform().TransformPoint(local));

    c.SetParent(nullptr, true);
    EXPECT_EQ(c.Parent(), nullptr);
    ExpectNear(c.Position(), parent.GetTransform().TransformPoint(local));
    ExpectNear(c.LossyScale(), {1, 1, 1});
}

}  // namespace
}  // namespace engine
