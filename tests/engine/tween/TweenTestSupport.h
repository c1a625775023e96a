// Shared fixture of the tween tests: a clean frame loop, clock and tween manager per test, and
// fixed frame steps.
#pragma once

#include <gtest/gtest.h>

#include "engine/async/TaskScheduler.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        TweenManager::Reset();
        TaskScheduler::Reset();
        PlayerLoop::Reset();
        Time::Reset();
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
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            PlayerLoop::RunFrame(dt);
        }
    }
};

}  // namespace engine
