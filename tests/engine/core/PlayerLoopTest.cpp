#include "engine/core/PlayerLoop.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"

namespace engine {
namespace {

TEST(PlayerLoop, PhasesAndSlotsRunInOrderAndAddsDuringAPhaseWaitForItsNextRun) {
    PlayerLoop::Reset();
    Time::Reset();
    std::string log;
    PlayerLoop::Add(LoopPhase::LateUpdate, 0, [&] { log += "L"; });
    PlayerLoop::Add(LoopPhase::Update, LoopSlot::Tweens, [&] { log += "T"; });
    PlayerLoop::HookId self = 0;
    self = PlayerLoop::Add(LoopPhase::Update, LoopSlot::Components, [&] {
        log += "C";
        PlayerLoop::Add(LoopPhase::Update, LoopSlot::Components, [&] { log += "n"; });
        PlayerLoop::Remove(self);
    });
    PlayerLoop::RunFrame(0.5);
    EXPECT_EQ(log, "CTL");
    log.clear();
    PlayerLoop::RunFrame(0.5);
    EXPECT_EQ(log, "nTL");
    EXPECT_EQ(Time::FrameCount(), 2);
    PlayerLoop::Reset();
}

}  // namespace
}  // namespace engine
