// Shared fixture of the tween tests: a fresh headless player and tween manager per test, and
// fixed frame steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override {
        TweenManager::Reset();
        TaskScheduler::Reset();
        player_.reset();
    }

    // A fresh run: no tweens, waits or objects left from before.
    void Clean() {
        TearDown();
        player_ = std::make_unique<Player>();
        TweenManager::Install();
    }

    // A float the tests animate, with a linear tween over it.
    struct Value {
        float v = 0.0f;
        Tween To(float end, float duration) {
            return Tweens::To<float>([this] { return v; }, [this](const float& x) { v = x; }, end, duration)
                .SetEase(Ease::Linear);
        }
    };

    // Runs `frames` frames of `dt` seconds each.
    void Step(float dt, int frames = 1) { player_->StepFrames(frames, dt); }

    std::unique_ptr<Player> player_;
};

}  // namespace engine
