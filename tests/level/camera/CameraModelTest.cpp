// The camera model: finding the component, binding the tuning, mirroring the zoom, fitting with
// the screen insets and refitting when the banner changes.
#include "CameraTestSupport.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "level/camera/CameraBorder.h"
#include "level/camera/CameraModel.h"

namespace level {
namespace {

// Apart from zoomDamping, each value differs from the InputConfig default (minZoom 1,
// dragSensitivity 1, dragDamping -1, dragInertia 0), so a match on the rig can't come from an
// unset config. Each call returns a new object, so a test may change the values through its model.
std::shared_ptr<InputConfig> Tuning() {
    auto config = std::make_shared<InputConfig>();
    config->minZoom = 2;
    config->zoomDamping = -1.0f;
    config->dragSensitivity = 1.5f;
    config->dragDamping = 0.2f;
    config->dragInertia = 0.3f;
    return config;
}

TEST_F(CameraTest, ModelWaitsForTheCameraAndDoesNothingMeanwhile) {
    engine::LogCapture quiet;  // the bounds constraint misses the camera meanwhile
    // Without the main camera tag the model's lookup fails, although the rig is still in the
    // scene.
    Cam().GetGameObject().SetTag("Untagged");
    CameraModel model(Tuning(), nullptr);
    model.Start();
    Step(3);
    EXPECT_EQ(model.FindCameraBehaviour(), nullptr);
    EXPECT_EQ(model.Position(), (engine::Vector2{0, 0}));
    // With no camera the awaitable calls return tasks that are already complete, so a caller that
    // awaits one isn't held up.
    EXPECT_TRUE(model.ZoomInToLevel().IsCompleted());
    EXPECT_TRUE(model.ZoomOutToMax().IsCompleted());
    EXPECT_TRUE(model.MoveToPosition({1, 1, 0}).IsCompleted());
    EXPECT_TRUE(model.MoveToPositionWithDuration({1, 1, 0}, 1).IsCompleted());
    model.ForceToPosition({1, 1, 0});
    model.InitializeCamera({20, 20});
    EXPECT_FLOAT_EQ(Pinch().ClampMax(), CameraRig::InitialMaxZoom);
    EXPECT_FLOAT_EQ(Pinch().ClampMin(), 1.0f) << "not bound yet";
    EXPECT_FLOAT_EQ(model.Zoom().Value(), 2.0f) << "starts at the tuning's minimum";

    Cam().GetGameObject().SetTag(engine::Camera::MainCameraTag);
    // The model started above picks the camera up during these frames; it needs no second Start.
    // The minimum then moves from 1 to the tuning's 2.
    Step(2);
    EXPECT_EQ(model.FindCameraBehaviour(), rig);
    EXPECT_FLOAT_EQ(Pinch().ClampMin(), 2.0f);
    EXPECT_FLOAT_EQ(model.MaxZoom(), CameraRig::InitialMaxZoom);
}

TEST_F(CameraTest, ModelBindsTheTuningAndMirrorsTheZoom) {
    CameraModel model(Tuning(), nullptr);
    model.Start();
    Step();
    engine::DragCamera& drag = *rig->dragCamera.Get();
    EXPECT_FLOAT_EQ(Pinch().ClampMin(), 2.0f);
    EXPECT_FLOAT_EQ(Pinch().Damping(), -1.0f);
    EXPECT_FLOAT_EQ(drag.Sensitivity(), 1.5f);
    EXPECT_FLOAT_EQ(drag.Damping(), 0.2f);
    EXPECT_FLOAT_EQ(drag.Inertia(), 0.3f);

    // No frame is stepped between setting a value and reading the rig, so the bindings must push
    // changes at once.
    model.DragSensitivity().SetValue(3.0f);
    model.MinZoom().SetValue(1.25f);
    EXPECT_FLOAT_EQ(drag.Sensitivity(), 3.0f);
    EXPECT_FLOAT_EQ(Pinch().ClampMin(), 1.25f);

    std::vector<float> seen;
    auto watch = model.Zoom().Subscribe([&](const float& z) { seen.push_back(z); });
    rig->SetZoom(3.0f);
    Step(3);
    rig->SetZoom(4.0f);
    Step();
    // Subscribing delivers the current value first, which gives the leading InitialMaxZoom. Later
    // entries come from changes only: three frames at 3.0 add one entry, not three.
    EXPECT_EQ(seen, (std::vector<float>{CameraRig::InitialMaxZoom, 3.0f, 4.0f}));
    watch.Dispose();

    // The maximum is captured once: fitting a taller level leaves the model's value.
    model.InitializeCamera({20.48f, 20.48f});
    Step();
    // On the portrait screen the square level's height is the limit: 20.48 / 2 = 10.24.
    EXPECT_FLOAT_EQ(rig->MaxZoom(), 10.24f);
    EXPECT_FLOAT_EQ(model.MaxZoom(), CameraRig::InitialMaxZoom);
    rig->ForceToPosition({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(model.Position(), (engine::Vector2{1.0f, 0.0f}));

    model.Dispose();
    model.DragSensitivity().SetValue(5.0f);
    EXPECT_FLOAT_EQ(drag.Sensitivity(), 3.0f) << "bindings end with the model";
    rig->SetZoom(2.5f);
    // The mirror last ran in the step after the fit, so the model must still hold 10.24, although
    // the rig is now at 2.5.
    Step(2);
    EXPECT_FLOAT_EQ(model.Zoom().Value(), 10.24f) << "the mirror ends with the model";
}

TEST_F(CameraTest, ModelFitsWithTheBannerAndRefitsWhenItChanges) {
    // The screen is 2400 pixels high, so this leaves a 100-pixel inset at the top.
    engine::Screen::SetSafeArea({0, 0, 1080, 2300});
    auto banner = std::make_shared<TestBanner>();
    banner->canShow = true;
    banner->height = 150.0f;
    auto screen = std::make_shared<ScreenUtilsHelper>(banner);
    CameraModel model(Tuning(), screen);
    model.Start();
    Step();

    model.InitializeCamera({10.24f, 10.24f});
    EXPECT_EQ(CamPos(), (engine::Vector3{0, 0, -10}));
    // The insets leave 2400 - 100 - 150 = 2150 usable pixels, and the half-height grows to match:
    // 5.12 * 2400 / 2150 = 5.7153.
    EXPECT_NEAR(rig->MaxZoom(), 5.7153f, 1e-4f);
    // Paddings are fractions of half the screen's height: 100 / 1200 = 0.0833 at the top and 150 /
    // 1200 = 0.125 at the bottom.
    EXPECT_NEAR(Constraint().Paddings().top, 0.083333f, 1e-5f);
    EXPECT_NEAR(Constraint().Paddings().bottom, 0.125f, 1e-5f);
    EXPECT_FLOAT_EQ(rig->Zoom(), 5.12f) << "the fit leaves the zoom at the level's half-height";

    // The banner's state is set before the event is raised, because the refit runs inside Raise
    // and is checked without a step. Now 2400 - 100 - 400 = 1900 pixels are usable.
    banner->height = 400.0f;
    banner->OnHeightUpdated.Raise();
    EXPECT_NEAR(rig->MaxZoom(), 5.12f * 2400 / 1900, 1e-4f);
    // The height stays 400, but a banner that can't show takes no space, so only the top inset
    // counts: 2300 pixels.
    banner->canShow = false;
    banner->OnHidden.Raise();
    EXPECT_NEAR(rig->MaxZoom(), 5.12f * 2400 / 2300, 1e-4f);
    EXPECT_FLOAT_EQ(Constraint().Paddings().bottom, 0.0f);

    model.Dispose();
    banner->canShow = true;
    // A model still subscribed would go back to the 1900-pixel fit, about 6.467.
    banner->OnShown.Raise();
    EXPECT_NEAR(rig->MaxZoom(), 5.12f * 2400 / 2300, 1e-4f) << "a disposed model refits nothing";
}

TEST_F(CameraTest, ModelZoomsInOnLevelStartAndDisposalEndsTheWait) {
    CameraModel model(Tuning(), nullptr);
    model.Start();
    Step();
    model.InitializeCamera({10.24f, 10.24f});
    engine::Task<> zoom = model.ZoomInToLevel();
    Step(61);
    EXPECT_TRUE(zoom.IsCompleted());
    // 4.608 is nine tenths of the fitted half-height of 5.12.
    EXPECT_NEAR(model.Zoom().Value(), 4.608f, 1e-4f);

    engine::LogCapture quiet;
    Cam().GetGameObject().SetTag("Untagged");
    auto waiting = std::make_unique<CameraModel>(Tuning(), nullptr);
    waiting->Start();
    Step();
    waiting.reset();  // destroying disposes: the wait ends and never resumes
    Cam().GetGameObject().SetTag(engine::Camera::MainCameraTag);
    // Nothing is asserted here. With the camera back, these frames give a wait that had not ended
    // the chance to resume on the destroyed model.
    Step(3);
}

TEST_F(CameraTest, TheGameScopeBuildsTheCameraServicesFromTheirDeclarations) {
    engine::ContainerBuilder builder;
    builder.RegisterInstance(Tuning());
    builder.RegisterInstance(std::make_shared<ads::BannerLifetimeService>());
    builder.RegisterInstance<ads::IAdvertisementService>(std::make_shared<FakeAds>());
    builder.Register<ScreenUtilsHelper>(engine::Lifetime::Singleton).AsSelf();
    // Registering the model as an entry point makes the container start it; the test never calls
    // Start itself.
    builder.RegisterEntryPoint<CameraModel>(engine::Lifetime::Singleton);
    builder.Register<CameraBorder>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    std::shared_ptr<engine::Container> container = builder.Build();
    auto model = container->Resolve<ICameraModel>();
    auto border = container->Resolve<ICameraBorder>();
    Step(2);
    EXPECT_FLOAT_EQ(Pinch().ClampMin(), 2.0f) << "the model started and bound the tuning";
    model->InitializeCamera({10.24f, 10.24f});
    EXPECT_TRUE(border->IsInCameraView({{0, 0, 0}, {1, 1, 0}}, true));
    // The container goes first, while the player that TearDown destroys is still running.
    container->Dispose();
}

}  // namespace
}  // namespace level
