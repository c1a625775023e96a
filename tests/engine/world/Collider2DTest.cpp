/*
 * Checks collider shapes and the point and ray queries over them, then the bounds of sprites.
 * Objects are placed, turned and scaled through their transforms, and the queries must reflect
 * each change at once, as no frame is stepped in between. Sorting order decides which hit comes
 * first, then depth, then the order of enabling. The physics scene is shared static state, so a
 * collider counts from the moment it is enabled until it is disabled, deactivated or destroyed.
 */
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/Physics2D.h"
#include "engine/world/PolygonCollider2D.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {

using Collider2DTest = WorldTest;

// Each shape is probed with one point inside and one outside, chosen so that ignoring the
// transform would give a wrong answer for at least one of them.
TEST_F(Collider2DTest, ShapesFollowTheirTransform) {
    GameObject& boxObject = GameObject::Create("box");
    boxObject.GetTransform().SetPosition({5, 0, 0});
    boxObject.GetTransform().SetEulerAngles({0, 0, 90});
    BoxCollider2D& box = boxObject.AddComponent<BoxCollider2D>();
    box.SetSize({4, 1});  // after the turn: 1 wide, 4 tall

    GameObject& circleObject = GameObject::Create("circle");
    circleObject.GetTransform().SetLocalScale({2, 3, 1});
    CircleCollider2D& circle = circleObject.AddComponent<CircleCollider2D>();
    // The radius grows by the larger scale, 1 * 3 = 3, and stays a circle, while the offset is
    // scaled per axis to put the centre at (2, 0). So (2, 2.9) is inside and (5.1, 0), 3.1 away,
    // is not.
    circle.SetRadius(1.0f);
    circle.SetOffset({1, 0});

    GameObject& triangleObject = GameObject::Create("triangle");
    triangleObject.GetTransform().SetPosition({-10, 0, 0});
    PolygonCollider2D& triangle = triangleObject.AddComponent<PolygonCollider2D>();
    // The long side runs along x + y = 2 in local space. Point (-8.5, 1.5) is (1.5, 1.5) locally:
    // inside the bounding box but beyond that side.
    triangle.SetPoints({{0, 0}, {2, 0}, {0, 2}});

    struct Case {
        Collider2D* collider;
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {&box, {5.0f, 1.9f}, true},     {&box, {6.0f, 0.0f}, false},      {&circle, {2.0f, 2.9f}, true},
        {&circle, {5.1f, 0.0f}, false}, {&triangle, {-9.5f, 0.5f}, true}, {&triangle, {-8.5f, 1.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.collider->OverlapPoint(c.point), c.inside)
            << c.collider->Name() << " " << c.point.x << "," << c.point.y;
    }
    Bounds b = box.GetBounds();
    EXPECT_NEAR(b.Size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.Size().y, 4.0f, 1e-4f);
    EXPECT_NEAR(circle.GetBounds().center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(circle.WorldRadius(), 3.0f, 1e-5f);
}

TEST_F(Collider2DTest, QueriesAnswerTopmostBySortingThenByDepthAndSkipDisabledColliders) {
    auto make = [](const char* name, float z, int order) -> CircleCollider2D& {
        GameObject& o = GameObject::Create(name);
        o.GetTransform().SetPosition({0, 0, z});
        o.AddComponent<SpriteRenderer>().SetSortingOrder(order);
        return o.AddComponent<CircleCollider2D>();
    };
    CircleCollider2D& back = make("back", 1.0f, 0);
    CircleCollider2D& front = make("front", -1.0f, 0);
    // The farthest of the three but with the highest sorting order, so it shows that sorting
    // outranks depth.
    CircleCollider2D& sorted = make("sorted", 2.0f, 5);

    std::vector<Collider2D*> all = Physics2D::OverlapPointAll({0.1f, 0.1f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], &sorted);
    EXPECT_EQ(all[1], &front);
    EXPECT_EQ(all[2], &back);

    Ray ray({0.1f, 0.1f, -10.0f}, {0, 0, 1});
    std::vector<RaycastHit2D> hits = Physics2D::GetRayIntersectionAll(ray);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &sorted);
    // Second in the list is front at z = -1, and the ray starts at z = -10, which makes 9. The
    // list follows the sorting, so distances need not rise along it.
    EXPECT_NEAR(hits[1].distance, 9.0f, 1e-5f);

    // The top hit is taken away three times, by disabling, deactivating and destroying, and each
    // time the next one must answer.
    sorted.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), &front);
    front.GetGameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), &back);
    Object::DestroyImmediate(back.GetGameObject());
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), nullptr);
    // The ray stays at z = -10 and never reaches the plane of a collider; a result without a hit
    // converts to false.
    EXPECT_FALSE(Physics2D::GetRayIntersection(Ray({0, 0, -10}, {1, 0, 0})));  // parallel to every plane
}

// Ties go to the collider enabled first; leaving and rejoining the physics scene, and colliders
// moving under a parent, must keep that and the answers exact.
TEST_F(Collider2DTest, TiesFollowEnablingOrderThroughTogglesAndParentMoves) {
    // All six circles share one place and depth, so nothing but the enabling order separates them.
    GameObject& holder = GameObject::Create("holder");
    std::vector<CircleCollider2D*> circles;
    for (int i = 0; i < 6; ++i) {
        GameObject& o = GameObject::Create("c" + std::to_string(i), &holder);
        circles.push_back(&o.AddComponent<CircleCollider2D>());
    }
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), circles[0]);
    circles[0]->SetEnabled(false);
    circles[3]->GetGameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), circles[1]);
    EXPECT_EQ(Physics2D::ColliderCount(), 4u);
    circles[0]->SetEnabled(true);  // rejoins last
    circles[3]->GetGameObject().SetActive(true);
    std::vector<Collider2D*> all = Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(all.size(), 6u);
    // The order is now 1, 2, 4, 5, 0, 3: those that stayed keep their places, and the two that
    // left follow in the order they came back.
    EXPECT_EQ(all[0], circles[1]);
    EXPECT_EQ(all[4], circles[0]);
    EXPECT_EQ(all[5], circles[3]);
    // Only the parent is written, yet the children must leave the origin and be found around x =
    // 10.
    holder.GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.2f, 0}), circles[1]);
    // Local -20 under a parent at 10 is world -10, so circle 1 leaves the pile and circle 2
    // becomes the first there.
    circles[1]->GetTransform().SetLocalPosition({-20, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10.2f, 0}), circles[2]);
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 0}), circles[1]);
    // Destroying the parent takes the children with it, and their colliders must leave the scene
    // as well.
    Object::DestroyImmediate(holder);
    EXPECT_EQ(Physics2D::ColliderCount(), 0u);
}

TEST_F(Collider2DTest, SpriteBoundsUsePivotFlipAndScale) {
    GameObject& o = GameObject::Create("sprite");
    o.GetTransform().SetPosition({1, 1, 0});
    o.GetTransform().SetLocalScale({2, 2, 1});
    SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
    // 200 x 100 pixels at 100 per unit are 2 x 1 units, doubled by the scale to 4 x 2. With the
    // pivot in the lower left corner at (1, 1), x runs from 1 to 5 and y from 1 to 3.
    r.SetSpriteMetrics({200, 100}, 100.0f, {0.0f, 0.0f});
    Bounds b = r.GetBounds();
    EXPECT_NEAR(b.Min().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.Max().x, 5.0f, 1e-5f);
    EXPECT_NEAR(b.Max().y, 3.0f, 1e-5f);
    // The flip mirrors around the pivot and not around the middle of the sprite, so 1..5 becomes
    // -3..1.
    r.SetFlipX(true);
    b = r.GetBounds();
    EXPECT_NEAR(b.Min().x, -3.0f, 1e-5f);
    EXPECT_NEAR(b.Max().x, 1.0f, 1e-5f);

    // A loaded sprite brings its own metrics.
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = Rect(0, 0, 64, 32);
    sprite->pixelsPerUnit = 32.0f;
    r.SetFlipX(false);
    r.SetSprite(sprite);
    // 64 / 32 = 2 units, times the scale of 2, is 4. The centre falls on the object's own x, so
    // the sprite's pivot has replaced the corner pivot set earlier, which would have put it at 3.
    EXPECT_NEAR(r.GetBounds().Size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(r.GetBounds().center.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
