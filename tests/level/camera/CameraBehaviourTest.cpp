// Fitting a level, the zoom maximum from the screen insets, the animated zooms and moves, and the
// counted gates of the camera component.
#include <cmath>
#include <string>

#include "CameraTestSupport.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/null/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"

namespace level {
namespace {

// Drives the camera rig through the fixture's helpers and reads the results back from the rig, the
// bounds plane, the constraint and the camera. A level is fitted first where zoom or position
// matters, because the fit supplies the maximum that the zoom targets are derived from: the
// regular level spans 10.24 units, so its half size and maximum are 5.12. Zooms and moves return
// tasks that advance only while Step runs frames, about 60 to a second. Expected values are thus
// paired with frame counts, as 30 frames for half a second.
TEST_F(CameraTest, FittingSetsBoundsAndZoomToTheLevelsHalfSize) {
    Cam().GetTransform().SetPosition({3, 4, -10});
    FitRegularLevel();
    EXPECT_EQ(CamPos(), (engine::Vector3{0, 0, -10}));
    EXPECT_FLOAT_EQ(Plane().MinX, -5.12f);
    EXPECT_FLOAT_EQ(Plane().MaxX, 5.12f);
    EXPECT_FLOAT_EQ(Plane().MinY, -5.12f);
    EXPECT_FLOAT_EQ(Plane().MaxY, 5.12f);
    EXPECT_FLOAT_EQ(rig->Zoom(), 5.12f);
    EXPECT_FLOAT_EQ(rig->MaxZoom(), 5.12f);

    // Bounds and zoom are halves of the given size: 8 / 2 = 4 and 20.48 / 2 = 10.24. The old
    // maximum of 5.12 must be raised before the zoom is set, or the zoom would be clamped to it.
    rig->SetConstrains({8.0f, 20.48f});  // taller than the rig's first maximum
    EXPECT_FLOAT_EQ(Plane().MaxX, 4.0f);
    EXPECT_FLOAT_EQ(rig->Zoom(), 10.24f);
}

TEST_F(CameraTest, ZoomMaximumAndPaddingsFollowTheScreenInsets) {
    struct Row {
        const char* name;
        int width, height;
        PixelInsets insets;
        float max;
        RectOffsetFloat paddings;
    };
    // A padding is the inset divided by half the screen height, for the sides too: 150 / 1200 =
    // 0.125 in portrait and 150 / 540 = 0.2778 in landscape. The maximum grows by the share of the
    // screen that is lost: 5.12 / (2250 / 2400) = 5.4613. In landscape the width is the limit, so
    // it starts from 5.12 * 1080 / 2400 = 2.304, and 2.304 / (2100 / 2400) = 2.6331.
    const Row rows[] = {
        {"no insets", 1080, 2400, {}, 5.12f, {}},
        {"bottom inset 150", 1080, 2400, {0, 0, 0, 150}, 5.4613f, {0, 0, 0, 0.125f}},
        {"landscape", 2400, 1080, {}, 2.304f, {}},
        {"notch 100 and banner 150", 1080, 2400, {0, 0, 100, 150}, 5.7153f, {0, 0, 0.083333f, 0.125f}},
        {"landscape with side insets", 2400, 1080, {150, 150, 0, 0}, 2.63314f, {0.277778f, 0.277778f, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Screen::SetResolution(row.width, row.height);
        // Fitting again in each row, after the resolution is set, keeps the previous row's maximum
        // and zoom out of the result.
        FitRegularLevel();
        rig->RefreshPaddings(row.insets);
        EXPECT_NEAR(rig->MaxZoom(), row.max, 1e-4f);
        const RectOffsetFloat& p = Constraint().Paddings();
        EXPECT_NEAR(p.left, row.paddings.left, 1e-5f);
        EXPECT_NEAR(p.right, row.paddings.right, 1e-5f);
        EXPECT_NEAR(p.top, row.paddings.top, 1e-5f);
        EXPECT_NEAR(p.bottom, row.paddings.bottom, 1e-5f);
        EXPECT_LE(rig->Zoom(), rig->MaxZoom()) << "the pinch camera keeps the zoom within the maximum";
    }
}

TEST_F(CameraTest, InsetsThatLeaveNoUsableAreaKeepThePreviousMaximumWithAWarning) {
    FitRegularLevel();
    // A valid inset first moves the maximum and the paddings off their defaults, so the checks can
    // tell keeping them from resetting them.
    rig->RefreshPaddings({0, 0, 0, 150});
    float before = rig->MaxZoom();
    RectOffsetFloat paddings = Constraint().Paddings();
    // On a 1080 x 2400 screen the first pair uses up the width exactly (540 + 540), which would
    // mean dividing by zero; the other two exceed the width or height (1200 and 2500) and would
    // give a negative size.
    for (PixelInsets insets :
         {PixelInsets{540, 540, 0, 0}, PixelInsets{600, 600, 0, 0}, PixelInsets{0, 0, 1200, 1300}}) {
        // A capture for each round shows that each bad inset logs its own single warning.
        engine::LogCapture log;
        rig->RefreshPaddings(insets);
        EXPECT_FLOAT_EQ(rig->MaxZoom(), before);
        EXPECT_EQ(Constraint().Paddings(), paddings);
        EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 1u);
        EXPECT_TRUE(std::isfinite(rig->Zoom()));
    }
}

TEST_F(CameraTest, WithoutTheBoundsConstraintPaddingsChangeNothing) {
    FitRegularLevel();
    // With the constraint in place the same inset would raise the maximum to 5.4613; without it
    // the fitted 5.12 has to stay.
    engine::Object::DestroyImmediate(&Constraint());
    rig->RefreshPaddings({0, 0, 0, 150});
    EXPECT_FLOAT_EQ(rig->MaxZoom(), 5.12f);
}

TEST_F(CameraTest, ZoomInTargetsTheCurrentMaximumWithAnInOutEase) {
    FitRegularLevel();
    engine::Task<> zoom = rig->ZoomIn(0.3f);
    // Five frames are 0.083 s, or 28% of the time. A linear zoom would stand at 0.28 and fail the
    // limit of 0.2, so the range checks the ease and not just that something moved.
    Step(5);  // a quarter of 0.3 s: an in-out ease has barely moved
    float early = (5.12f - rig->Zoom()) / (5.12f - 3.584f);
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.2f);
    Step(20);
    EXPECT_TRUE(zoom.IsCompleted());
    // The argument is the share taken off the maximum: 5.12 * (1 - 0.3) = 3.584.
    EXPECT_NEAR(rig->Zoom(), 3.584f, 1e-4f);

    // The target comes from the maximum at the call.
    rig->SetConstrains({20.48f, 20.48f});
    // The new maximum is 10.24, so taking off half gives 5.12; a target still based on the old
    // maximum would be 2.56.
    rig->ZoomIn(0.5f, 0.1f).Forget();
    Step(10);
    EXPECT_NEAR(rig->Zoom(), 5.12f, 1e-4f);
}

TEST_F(CameraTest, ZoomOutToMaxUsesTheDefaultEaseAndTheDefaultDuration) {
    FitRegularLevel();
    rig->SetZoom(2.0f);
    engine::Task<> zoom = rig->ZoomOutToMax();
    Step(5);
    // For a zoom of 0.3 s a linear ease would be at 0.28 after five frames and out-quad at 1 -
    // 0.72 * 0.72 = 0.48, so the limit of 0.3 separates the two.
    float early = (rig->Zoom() - 2.0f) / (5.12f - 2.0f);
    EXPECT_GT(early, 0.3f) << "out-quad runs ahead at the start";
    EXPECT_FALSE(zoom.IsCompleted());
    Step(20);
    EXPECT_TRUE(zoom.IsCompleted());
    EXPECT_NEAR(rig->Zoom(), 5.12f, 1e-4f);
}

TEST_F(CameraTest, LevelStartZoomEndsAtNineTenthsAfterOneSecond) {
    FitRegularLevel();
    engine::Task<> zoom = rig->PlayZoomInAnimationOnLevelStart();
    Step(30);
    EXPECT_FALSE(zoom.IsCompleted());
    Step(30);
    EXPECT_TRUE(zoom.IsCompleted());
    // Nine tenths of the fitted maximum: 5.12 * 0.9 = 4.608. The camera's own size is checked as
    // well, since that is what changes the view.
    EXPECT_NEAR(rig->Zoom(), 4.608f, 1e-4f);
    EXPECT_NEAR(Cam().OrthographicSize(), 4.608f, 1e-4f);
}

TEST_F(CameraTest, ZoomSoundsPlayForZoomInAndLevelStartOnly) {
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The raw pointer is taken before the backend moves into the audio manager, and it can be used
    // only as long as the manager lives.
    engine::RecordingAudioBackend* recorder = backend.get();
    engine::AudioEventTable events;
    engine::AudioEventDefinition zoomSound;
    zoomSound.Key = CameraRig::ZoomSound;
    zoomSound.Clip = "zoom.wav";
    events.Add(zoomSound);
    auto audio = std::make_shared<engine::AudioManager>(std::move(events), std::move(backend));
    // The loader hands out 441 silent samples for any name, so no sound file is needed.
    audio->SetClipLoader([](const std::string&) {
        auto clip = std::make_shared<engine::AudioSamples>();
        clip->Samples.assign(441, 0.0f);
        return clip;
    });
    rig->Construct(audio);
    FitRegularLevel();

    rig->ZoomIn(0.1f).Forget();
    // There is no Step before this check, so the sound has to be started by the call itself and
    // not by a later frame.
    EXPECT_EQ(recorder->CallsOf(engine::AudioCallKind::Play).size(), 1u);
    rig->ZoomOutToMax().Forget();
    EXPECT_EQ(recorder->CallsOf(engine::AudioCallKind::Play).size(), 1u);
    rig->PlayZoomInAnimationOnLevelStart().Forget();
    EXPECT_EQ(recorder->CallsOf(engine::AudioCallKind::Play).size(), 2u);
    // Seventy frames outlast the one-second start zoom, so no animation is left running at the end
    // of the test.
    Step(70);
}

TEST_F(CameraTest, MovesKeepTheCameraDepthAndForcedMovesApplyAtOnce) {
    FitRegularLevel();
    // Half the view is 2 high and 2 * 1080 / 2400 = 0.9 wide, which leaves 5.12 - 0.9 = 4.22 and
    // 5.12 - 2 = 3.12. The targets below stay inside this, so the constraint does not alter them.
    rig->SetZoom(2.0f);  // room to move: x within ±4.22, y within ±3.12
    // The z of 99 must be ignored: taking it over would move the camera off its depth of -10. The
    // 20 frames below are a third of a second, short of the 0.5 s, and 35 frames are past it.
    engine::Task<> move = rig->MoveToPositionWithDuration({1, 2, 99}, 0.5f);
    Step(20);
    EXPECT_FALSE(move.IsCompleted());
    Step(15);
    EXPECT_TRUE(move.IsCompleted());
    EXPECT_NEAR(CamPos().x, 1.0f, 1e-4f);
    EXPECT_NEAR(CamPos().y, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(CamPos().z, -10.0f);

    engine::Task<> quick = rig->MoveToPosition({-1, -1, 0});
    Step(20);
    EXPECT_TRUE(quick.IsCompleted());
    EXPECT_NEAR(CamPos().x, -1.0f, 1e-4f);

    rig->ForceToPosition({0.5f, 0.25f, 7});
    EXPECT_EQ(CamPos(), (engine::Vector3{0.5f, 0.25f, -10}));
}

// Both zooms write the same value while they overlap. The fast one lasts 6 frames and ends first,
// the slow one lasts 30 and goes on to its own target of 5.12 * 0.5 = 2.56.
TEST_F(CameraTest, AZoomStartedDuringAnotherDoesNotStopIt) {
    FitRegularLevel();
    engine::Task<> slow = rig->ZoomIn(0.5f, 0.5f);
    Step(3);
    engine::Task<> fast = rig->ZoomOutToMax(0.1f);
    Step(10);
    EXPECT_TRUE(fast.IsCompleted());
    EXPECT_FALSE(slow.IsCompleted());
    Step(30);
    EXPECT_TRUE(slow.IsCompleted());
    EXPECT_NEAR(rig->Zoom(), 2.56f, 1e-4f) << "the slower zoom wrote last";
}

TEST_F(CameraTest, AnimationsEndWithTheCameraObject) {
    FitRegularLevel();
    engine::Task<> zoom = rig->ZoomIn(0.3f);
    engine::Task<> move = rig->MoveToPosition({1, 0, 0});
    // Five frames in all are far short of the zoom's 18, so its task can complete only because the
    // object was destroyed. A task left open would keep its awaiter waiting for good.
    Step(2);
    engine::Object::Destroy(rig->GetGameObject());
    Step(3);
    EXPECT_TRUE(zoom.IsCompleted());
    EXPECT_TRUE(move.IsCompleted());
}

TEST_F(CameraTest, GatesCountTheirRequests) {
    struct Row {
        const char* steps;  // d: disable, e: enable
        int count;
        bool open;
    };
    // The count stops at zero, so surplus enables are not saved up: "eed" ends at 1 and closed,
    // not at -1 and open.
    const Row rows[] = {
        {"d", 1, false},   {"dd", 2, false},   {"dde", 1, false},
        {"ddee", 0, true}, {"ddeee", 0, true}, {"eed", 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.steps);
        for (const char* s = row.steps; *s != '\0'; ++s) {
            if (*s == 'd') {
                rig->DisableZoom();
                rig->DisableDrag();
            } else {
                rig->EnableZoom();
                rig->EnableDrag();
            }
        }
        EXPECT_EQ(rig->DisableZoomRequestCount(), row.count);
        EXPECT_EQ(rig->DisableDragRequestCount(), row.count);
        // The two gates close in different ways: pinching by asking for 100 fingers at once,
        // dragging by disabling its component.
        EXPECT_EQ(Pinch().RequiredFingerCount(), row.open ? 2 : 100);
        EXPECT_EQ(rig->dragCamera.Get()->Enabled(), row.open);
        // The rows share one rig, so the requests left over are paid back before the next row.
        // Looping on the zoom count serves both gates because they were always asked together.
        while (rig->DisableZoomRequestCount() > 0) {
            rig->EnableZoom();
            rig->EnableDrag();
        }
    }
}

TEST_F(CameraTest, TuningSettersReachTheGestureComponents) {
    rig->SetZoomDamping(0.2f);
    rig->SetMinZoom(1.5f);
    rig->SetDragSensitivity(2.0f);
    rig->SetDragDamping(0.1f);
    rig->SetDragInertia(0.4f);
    // The values are read from the components that use them, so a setter that only stored its
    // value in the rig would fail.
    EXPECT_FLOAT_EQ(Pinch().Damping(), 0.2f);
    EXPECT_FLOAT_EQ(Pinch().ClampMin(), 1.5f);
    EXPECT_FLOAT_EQ(rig->dragCamera.Get()->Sensitivity(), 2.0f);
    EXPECT_FLOAT_EQ(rig->dragCamera.Get()->Damping(), 0.1f);
    EXPECT_FLOAT_EQ(rig->dragCamera.Get()->Inertia(), 0.4f);
}

}  // namespace
}  // namespace level
