/*
 * Checks the camera's conversions between world, viewport and screen space, the lookup of the main
 * camera, and taps cast through the camera into the physics scene. Expected values are worked out
 * by hand from the orthographic size, which is half the view height, and from the screen's aspect.
 * The resolution is set before each conversion or tap is checked, because the results depend on
 * it.
 */
#include "WorldTestSupport.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/Physics2D.h"

namespace engine {
namespace {

using CameraTest = WorldTest;

// Compares each axis with a tolerance of 0.001, as round trips through pixel values in the
// thousands lose some float precision.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, WorldScreenViewportRoundTripsOnANonSquareScreen) {
    Screen::SetResolution(1080, 2400);
    Camera& camera = MakeCamera({3.0f, -2.0f, -10.0f}, 4.0f);
    EXPECT_NEAR(camera.Aspect(), 0.45f, 1e-6f);

    // Hand-worked: half width 4 * 0.45 = 1.8, so x spans 1.2..4.8 and y spans -6..2.
    ExpectNear(camera.WorldToViewportPoint({1.2f, -6.0f, 0.0f}), {0.0f, 0.0f, 10.0f});
    // The third component is the distance in front of the camera, 0 - (-10) = 10. The conversions
    // back to world space need it to restore z.
    ExpectNear(camera.WorldToScreenPoint({4.8f, 2.0f, 0.0f}), {1080.0f, 2400.0f, 10.0f});
    ExpectNear(camera.WorldToScreenPoint({3.0f, -2.0f, 0.0f}), {540.0f, 1200.0f, 10.0f});

    // The first and third points lie outside the view, so the conversions must not clamp; the last
    // is at depth 15 instead of 10.
    const Vector3 points[] = {
        {0.0f, 0.0f, 0.0f}, {4.5f, 1.5f, 0.0f}, {-7.25f, 12.0f, 0.0f}, {3.0f, -2.0f, 5.0f}};
    for (Vector3 world : points) {
        Vector3 screen = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToWorldPoint(screen), world);
        Vector3 viewport = camera.WorldToViewportPoint(world);
        ExpectNear(camera.ViewportToScreenPoint(viewport), screen);
        ExpectNear(camera.ScreenToViewportPoint(screen), viewport);
        ExpectNear(camera.ViewportToWorldPoint(viewport), world);
    }

    // Landscape: the same size shows a wider strip.
    Screen::SetResolution(2400, 1080);
    // The half width is now 4 * 2400 / 1080 = 8.89, which puts the right edge at x = 11.89. The
    // camera was not touched, so it must take the aspect from the current screen.
    ExpectNear(camera.ViewportToWorldPoint({1.0f, 0.5f, 10.0f}),
               {3.0f + 4.0f * 2400.0f / 1080.0f, -2.0f, 0.0f});
}

TEST_F(CameraTest, MainCameraIsLookedUpAtEveryUse) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& camera = MakeCamera({0, 0, -10}, 5);
    EXPECT_EQ(Camera::Main(), &camera);
    // Disabling the component or changing the tag is enough to drop the camera from the lookup, so
    // no result may be kept from an earlier call.
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera.SetEnabled(true);
    camera.GetGameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, TapThroughAZoomedAndPannedCameraHitsTheRightCollider) {
    Screen::SetResolution(1080, 1920);
    Camera& camera = MakeCamera({10.0f, 4.0f, -10.0f}, 2.0f);

    auto makeCircle = [](const char* name, Vector2 at, float radius) -> CircleCollider2D& {
        GameObject& o = GameObject::Create(name);
        o.GetTransform().SetPosition(Vector3{at.x, at.y, 0.0f});
        CircleCollider2D& c = o.AddComponent<CircleCollider2D>();
        c.SetRadius(radius);
        return c;
    };
    CircleCollider2D& left = makeCircle("left", {9.0f, 4.0f}, 0.3f);
    CircleCollider2D& right = makeCircle("right", {11.0f, 5.0f}, 0.3f);
    makeCircle("origin", {0.0f, 0.0f}, 0.3f);  // where an unpanned camera would look

    // Pixels per unit = 1920 / (2 * 2) = 480; the screen centre is (10, 4).
    auto tap = [&camera](float px, float py) {
        return Physics2D::GetRayIntersection(camera.ScreenPointToRay(Vector3{px, py, 0.0f})).collider;
    };
    // Pixel 60 is 480 left of the centre, or one unit: world (9, 4), the middle of the left
    // circle.
    EXPECT_EQ(tap(540.0f - 480.0f, 960.0f), &left);
    EXPECT_EQ(tap(540.0f + 480.0f, 960.0f + 480.0f), &right);
    // Pixel 1180 lies past the 1080 pixel wide screen, yet still maps to x = 11.33, just outside
    // the circle's radius of 0.3.
    EXPECT_EQ(tap(540.0f + 480.0f + 160.0f, 960.0f + 480.0f), nullptr);  // 0.33 units off the centre
    EXPECT_EQ(tap(540.0f, 960.0f), nullptr);
}

}  // namespace
}  // namespace engine
