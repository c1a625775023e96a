// Test fixture that runs a headless player per test: every test starts from frame 0 with a clean
// loop and leaves no pending wait behind. Frames are stepped with a fixed delta.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"

namespace engine::testing {

class FrameFixture : public ::testing::Test {
protected:
    static constexpr double Step = 0.1;

    void SetUp() override {
        TaskScheduler::SetUnobservedExceptionHandler({});
        player_.emplace();
        TaskScheduler::Install();
    }
    void TearDown() override {
        TaskScheduler::Reset();
        TaskScheduler::SetUnobservedExceptionHandler({});
        player_.reset();
    }

    Player& GetPlayer() { return *player_; }
    void Frames(int count, double delta = Step) { player_->StepFrames(count, delta); }
    // Steps frames until `done` holds, at most `limit` frames; returns the frames stepped.
    int FramesUntil(const std::function<bool()>& done, int limit, double delta = Step) {
        int frames = 0;
        while (!done() && frames < limit) {
            player_->StepFrame(delta);
            ++frames;
        }
        return frames;
    }

private:
    std::optional<Player> player_;
};

}  // namespace engine::testing
