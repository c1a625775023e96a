// Shared fixture of the tween tests: a clean frame loop, clock and tween manager per test, and
// fixed frame steps.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        TweenManager::Reset();
        PlayerLoop::Reset();
        Time::Reset();
    }

    // Runs `frames` frames of `dt` seconds each.
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            PlayerLoop::RunFrame(dt);
        }
    }
};

}  // namespace engine
