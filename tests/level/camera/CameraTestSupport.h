// Shared fixture of the level camera tests: a fresh headless player, input and screen per test,
// and the game's camera rig in the active scene.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/world/Camera.h"
#include "level/camera/CameraBehaviour.h"
#include "level/camera/CameraRig.h"
#include "tests/level/screen/TestBanner.h"

namespace level {

// An ad service whose banner height a test sets.
class FakeAds : public ads::IAdvertisementService {
public:
    float bannerHeight = 0.0f;
    engine::Task<> Initialize() override { return {}; }
    bool CanShowRewardedVideo() const override { return false; }
    engine::Task<ads::RewardVideoResult> ShowRewardedVideo(std::string, std::string) override {
        return engine::Task<ads::RewardVideoResult>{};
    }
    engine::Task<> ShowInterstitialVideo(std::string) override { return {}; }
    float GetBannerHeight() const override { return bannerHeight; }
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        engine::Screen::Reset();
        player_ = std::make_unique<engine::Player>();
        engine::Input::EnsureSampling();
        rig = &CameraRig::Build(engine::SceneManager::GetActiveScene());
    }
    void TearDown() override {
        player_.reset();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    void Step(int frames = 1) { player_->StepFrames(frames); }
    engine::InjectedInput& In() { return engine::Input::Injected(); }

    engine::Camera& Cam() const { return *rig->targetCamera.Get(); }
    engine::PinchZoomCamera& Pinch() const { return *rig->pinchCamera.Get(); }
    engine::LevelPlane& Plane() const { return *rig->constraints.Get(); }
    OrthoCameraConstraint& Constraint() const { return *rig->constraintsExt.Get(); }
    engine::Vector3 CamPos() const { return Cam().GetTransform().Position(); }

    // Fits the rig to a square level of the regular size without insets.
    void FitRegularLevel(float size = 10.24f) {
        rig->ResetPosition();
        rig->SetConstrains({size, size});
        rig->RefreshPaddings({});
    }

    CameraBehaviour* rig = nullptr;
    std::unique_ptr<engine::Player> player_;
};

}  // namespace level
