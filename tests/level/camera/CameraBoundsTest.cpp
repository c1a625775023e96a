// The bounds constraint, the wheel zoom and the view test over the camera rig.
#include "CameraTestSupport.h"
#include "engine/base/Log.h"
#include "level/camera/CameraBorder.h"
#include "level/camera/PinchWheelZoom.h"

namespace level {
namespace {

// Checks what limits or changes the view after the rig has been asked for something: the
// constraint moves the camera back inside the level, the wheel changes the zoom, and CameraBorder
// tells whether a box can be seen. The requests take effect on the next Step, so the tests set a
// position or wheel delta, step, and then read the camera. The constraint and the view test both
// depend on finding the main camera by its tag, which some tests take away.
TEST_F(CameraTest, ConstraintHoldsTheViewInsideTheLevelAndItsPaddings) {
    struct Row {
        const char* name;
        int width, height;
        float zoom;
        RectOffsetFloat paddings;
        engine::Vector2 requested;
        engine::Vector2 expected;
    };
    // The limit is the level's half size less the view's: 5.12 * 1080 / 2400 = 2.304, and 5.12 -
    // 2.304 = 2.816. A padding is scaled by the zoom, so 0.125 * 5.12 = 0.64 more room at the
    // bottom. At zoom 12 the view is 5.4 by 12 in half sizes, larger than the level on both axes,
    // so the camera goes to the middle.
    const Row rows[] = {
        {"x up to the right edge", 1080, 2400, 5.12f, {}, {10, 0}, {2.816f, 0}},
        {"x up to the left edge", 1080, 2400, 5.12f, {}, {-10, 0}, {-2.816f, 0}},
        {"x inside stays", 1080, 2400, 5.12f, {}, {1.5f, 0}, {1.5f, 0}},
        {"y held at 0", 1080, 2400, 5.12f, {}, {0, 3}, {0, 0}},
        {"bottom padding lets y go down", 1080, 2400, 5.12f, {0, 0, 0, 0.125f}, {0, -3}, {0, -0.64f}},
        {"bottom padding does not lift the top", 1080, 2400, 5.12f, {0, 0, 0, 0.125f}, {0, 3}, {0, 0}},
        {"view wider than the level: midpoint", 1080, 2400, 12.0f, {}, {3, 3}, {0, 0}},
        {"landscape: x held, y ranges", 2400, 1080, 2.304f, {}, {1, 10}, {0, 2.816f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Screen::SetResolution(row.width, row.height);
        FitRegularLevel();
        // Without the raised limit the pinch camera would cut the zoom of 12 down to the fitted
        // maximum, and the row with the wide view would not test it.
        Pinch().SetClampMax(20.0f);
        rig->SetZoom(row.zoom);
        Constraint().SetPaddings(row.paddings);
        rig->ForceToPosition({row.requested.x, row.requested.y, 0});
        Step();
        EXPECT_NEAR(CamPos().x, row.expected.x, 1e-4f);
        EXPECT_NEAR(CamPos().y, row.expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(CamPos().z, -10.0f);
    }
}

TEST_F(CameraTest, ConstraintWithoutAPlaneOrAnUnclampedAxisLeavesThatAxisFree) {
    FitRegularLevel();
    // Each axis is clamped by its own switch: x still stops at 2.816 while y keeps the requested
    // 7, far outside the level.
    Plane().ClampY = false;
    rig->ForceToPosition({10, 7, 0});
    Step();
    EXPECT_NEAR(CamPos().x, 2.816f, 1e-4f);
    EXPECT_FLOAT_EQ(CamPos().y, 7.0f);

    Constraint().SetPlane(nullptr);
    rig->ForceToPosition({10, 7, 0});
    Step();
    EXPECT_FLOAT_EQ(CamPos().x, 10.0f);
}

TEST_F(CameraTest, MissingCameraIsLoggedOnceUntilACameraAppears) {
    // Taking the tag away hides the camera from the lookup without destroying it, so it can come
    // back later in the test.
    Cam().GetGameObject().SetTag("Untagged");
    engine::LogCapture log;
    auto errors = [&] {
        int n = 0;
        for (const engine::LogEntry& e : log.Entries()) {
            n += e.type == engine::LogType::Error && e.message == OrthoCameraConstraint::MissingCameraError;
        }
        return n;
    };
    Step(5);
    EXPECT_EQ(errors(), 1);
    Cam().GetGameObject().SetTag(engine::Camera::MainCameraTag);
    Step(2);
    EXPECT_EQ(errors(), 1);
    Cam().GetGameObject().SetTag("Untagged");
    Step(3);
    // Finding a camera rearms the message, so the second loss logs one more error, again only once
    // over several frames.
    EXPECT_EQ(errors(), 2);
}

TEST_F(CameraTest, WheelZoomsBySensitivityTimesDeltaPastTheZoomGate) {
    auto& wheel = *rig->GetGameObject().GetComponent<PinchWheelZoom>();
    wheel.wheelSensitivity = 0.1f;
    FitRegularLevel();
    // The zoom gate is closed on purpose: it stops pinching, while the wheel still has to work.
    rig->DisableZoom();
    struct Row {
        float delta;
        float change;
    };
    // The first delta would change the zoom by 0.00005, more than the tolerance of 0.00001, so the
    // row proves that tiny deltas are dropped. The others follow the product: -3 * 0.1 = -0.3.
    for (Row row : {Row{0.0005f, 0.0f}, Row{1.0f, 0.1f}, Row{-3.0f, -0.3f}}) {
        SCOPED_TRACE(row.delta);
        rig->SetZoom(3.0f);
        In().Wheel(row.delta);
        Step();
        EXPECT_NEAR(rig->Zoom(), 3.0f + row.change, 1e-5f);
        Step();
        EXPECT_NEAR(rig->Zoom(), 3.0f + row.change, 1e-5f) << "the delta lasts one frame";
    }
    In().Wheel(100.0f);
    Step();
    EXPECT_FLOAT_EQ(rig->Zoom(), 5.12f) << "the pinch camera clamps";

    wheel.wheelSensitivity = CameraRig::WheelSensitivity;
    int notches = 0;
    // The limit of 100 ends the loop if a notch does not zoom in, in which case the upper bound
    // below fails.
    while (rig->Zoom() > Pinch().ClampMin() && notches < 100) {
        In().Wheel(1.0f);  // scrolling up zooms in
        Step();
        ++notches;
    }
    EXPECT_GE(notches, 15);
    EXPECT_LE(notches, 18);
}

TEST_F(CameraTest, ViewTestCountsCornersAboveTheBanner) {
    auto ads = std::make_shared<FakeAds>();
    ads->bannerHeight = 240.0f;  // a tenth of the screen: world y below -4.096 is under the banner
    CameraBorder border(ads);
    FitRegularLevel();
    struct Row {
        const char* name;
        engine::Bounds bounds;
        bool full;
        bool partial;
    };
    // A box centred on the banner's top edge has corners on both sides of it, so it counts as
    // partly but not fully visible. The flag passed below asks for all corners when true and for
    // at least one when false.
    const Row rows[] = {
        {"inside", {{0, 0, 0}, {1, 1, 0}}, true, true},
        {"bottom corners in the banner strip", {{0, -4.096f, 0}, {1, 0.5f, 0}}, false, true},
        {"wholly in the banner strip", {{0, -4.7f, 0}, {1, 0.5f, 0}}, false, false},
        {"left of the view", {{-5, 0, 0}, {1, 1, 0}}, false, false},
        {"across the top edge", {{0, 5.12f, 0}, {1, 1, 0}}, false, true},
        {"z is ignored", {{0, 0, 50}, {1, 1, 1}}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(border.IsInCameraView(row.bounds, true), row.full);
        EXPECT_EQ(border.IsInCameraView(row.bounds, false), row.partial);
    }
    EXPECT_NEAR(border.BannerTopViewportPoint().y, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(border.BannerTopViewportPoint().x, 0.5f);
}

TEST_F(CameraTest, ViewTestKeepsTheBannerTopOfItsFirstUse) {
    auto ads = std::make_shared<FakeAds>();
    CameraBorder border(ads);
    FitRegularLevel();
    engine::Bounds low{{0, -4.7f, 0}, {1, 0.5f, 0}};
    // The first call fixes the banner's top at the bottom of the screen. The same box lies wholly
    // under a banner of 240 pixels, so the later result would turn false if the height were read
    // again.
    EXPECT_TRUE(border.IsInCameraView(low, true)) << "no banner at first use";
    ads->bannerHeight = 240.0f;
    EXPECT_TRUE(border.IsInCameraView(low, true)) << "a later banner is not seen";

    // Without an ads object the whole screen counts as free, as with a banner of height 0.
    CameraBorder noAds(nullptr);
    EXPECT_TRUE(noAds.IsInCameraView(low, true));
    Cam().GetGameObject().SetTag("Untagged");
    EXPECT_FALSE(border.IsInCameraView({{0, 0, 0}, {1, 1, 0}}, false)) << "no main camera";
}

}  // namespace
}  // namespace level
