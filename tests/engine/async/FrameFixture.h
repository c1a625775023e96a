// Test fixture that owns the frame loop: every test starts from frame 0 with a clean loop and
// leaves no pending wait behind. Frames are stepped with a fixed delta.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/async/TaskScheduler.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"

namespace engine::testing {

class FrameFixture : public ::testing::Test {
protected:
    static constexpr double Step = 0.1;

    void SetUp() override {
        PlayerLoop::Reset();
        Time::Reset();
        TaskScheduler::SetUnobservedExceptionHandler({});
        TaskScheduler::Install();
    }
    void TearDown() override {
        TaskScheduler::Reset();
        TaskScheduler::SetUnobservedExceptionHandler({});
        Time::SetTimeScale(1.0f);
        PlayerLoop::Reset();
        Time::Reset();
    }

    static void Frames(int count, double delta = Step) {
        for (int i = 0; i < count; ++i) {
            PlayerLoop::RunFrame(delta);
        }
    }
    // Steps frames until `done` holds, at most `limit` frames; returns the frames stepped.
    static int FramesUntil(const std::function<bool()>& done, int limit, double delta = Step) {
        int frames = 0;
        while (!done() && frames < limit) {
            PlayerLoop::RunFrame(delta);
            ++frames;
        }
        return frames;
    }
};

}  // namespace engine::testing
