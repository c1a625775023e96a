// Shared fixture of the world tests: a fresh headless player, input and screen per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/world/Camera.h"

namespace engine {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input and Screen are reached through static calls, so their state would carry over from
        // one test to the next; both are reset before the player exists and again once it is gone.
        Input::Reset();
        Screen::Reset();
        player_ = std::make_unique<Player>();
        Input::EnsureSampling();
    }
    void TearDown() override {
        // The player is destroyed ahead of the resets, so whatever its teardown might still write
        // to input or screen is wiped as well.
        player_.reset();
        Input::Reset();
        Screen::Reset();
    }
    void Step(int frames = 1) { player_->StepFrames(frames); }
    InjectedInput& In() { return Input::Injected(); }

    Camera& MakeCamera(Vector3 position, float size) {
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag(Camera::MainCameraTag);
        object.GetTransform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(size);
        return camera;
    }

    std::unique_ptr<Player> player_;
};

}  // namespace engine
