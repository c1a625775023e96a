/*
 * Runs the static PlayerLoop frame by frame with hooks that leave a trace in a local string or
 * counter, then compares the trace with the expected order. Loop and time state outlive a test, so
 * both are reset at the start. The closing reset drops hooks that still hold references to the
 * test's locals.
 */
#include "engine/core/PlayerLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

TEST(PlayerLoop, PhasesAndSlotsRunInOrderAndAddsDuringAPhaseWaitForItsNextRun) {
    PlayerLoop::Reset();
    Time::Reset();
    std::string log;
    // Added first but runs last, because the phase decides before the order of adding; likewise
    // Tweens is added before Components yet follows it.
    PlayerLoop::Add(LoopPhase::LateUpdate, 0, [&] { log += "L"; });
    PlayerLoop::Add(LoopPhase::Update, LoopSlot::Tweens, [&] { log += "T"; });
    PlayerLoop::HookId self = 0;
    // The hook captures self by reference and reads it only when a frame runs, after this
    // assignment.
    self = PlayerLoop::Add(LoopPhase::Update, LoopSlot::Components, [&] {
        log += "C";
        PlayerLoop::Add(LoopPhase::Update, LoopSlot::Components, [&] { log += "n"; });
        PlayerLoop::Remove(self);
    });
    PlayerLoop::RunFrame(0.5);
    EXPECT_EQ(log, "CTL");
    log.clear();
    PlayerLoop::RunFrame(0.5);
    // The first hook removed itself, and the one it added now runs in the same slot, still ahead
    // of Tweens.
    EXPECT_EQ(log, "nTL");
    EXPECT_EQ(Time::FrameCount(), 2);
    PlayerLoop::Reset();
}

TEST(PlayerLoop, AHookDroppedByAResetMayAddAHookToTheNextLoop) {
    PlayerLoop::Reset();
    Time::Reset();
    int ran = 0;
    // Adds a hook when the last copy of the hook that holds it is destroyed.
    struct AddsWhenDropped {
        int* ran;
        ~AddsWhenDropped() {
            PlayerLoop::Add(LoopPhase::Update, 0, [r = ran] { ++*r; });
        }
    };
    // Constructed directly with new, since destroying a temporary would already add a hook.
    auto adds = std::shared_ptr<AddsWhenDropped>(new AddsWhenDropped{&ran});
    PlayerLoop::Add(LoopPhase::Update, 0, [adds] {});
    PlayerLoop::Add(LoopPhase::Update, 1, [] {});
    // The hook's captured copy is now the last owner, so the destructor runs, and adds a hook,
    // while Reset is dropping hooks.
    adds.reset();
    const auto epoch = PlayerLoop::Epoch();
    PlayerLoop::Reset();
    EXPECT_EQ(PlayerLoop::Epoch(), epoch + 1);
    PlayerLoop::RunFrame(0.5);
    EXPECT_EQ(ran, 1);
    PlayerLoop::Reset();
}

TEST(PlayerLoop, AResetOrAThrowInsideAHookLeavesAddsDeferredToTheNextRunOfThePhase) {
    PlayerLoop::Reset();
    Time::Reset();
    std::string log;
    auto addsOneMore = [&log] {
        log += "a";
        PlayerLoop::Add(LoopPhase::Update, 1, [&log] { log += "b"; });
    };
    PlayerLoop::Add(LoopPhase::Update, 0, [addsOneMore] {
        PlayerLoop::Reset();
        PlayerLoop::Add(LoopPhase::Update, 0, addsOneMore);
    });
    PlayerLoop::RunFrame(0.5);
    EXPECT_EQ(log, "");
    // The hook that logs "a" adds the one that logs "b" while Update is running, so "b" waits for
    // a later frame.
    PlayerLoop::RunFrame(0.5);
    EXPECT_EQ(log, "a");

    PlayerLoop::Reset();
    log.clear();
    PlayerLoop::Add(LoopPhase::Update, 0, [] { throw InvalidOperationException("hook broke"); });
    EXPECT_THROW(PlayerLoop::RunFrame(0.5), InvalidOperationException);
    PlayerLoop::Reset();
    PlayerLoop::Add(LoopPhase::Update, 0, addsOneMore);
    PlayerLoop::RunFrame(0.5);
    // An "ab" here would mean the exception had left the loop unable to tell that Update was
    // running again.
    EXPECT_EQ(log, "a");
    PlayerLoop::Reset();
}

}  // namespace
}  // namespace engine
