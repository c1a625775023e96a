/*
 * Checks when tweens read their start, advance, loop, complete and die. The tests animate floats
 * on the stack and step a headless player by fixed frame times; a new tween registers with the
 * static manager and leaves its value alone until a step runs. The setters hold references to test
 * locals, which must outlive the last step that can reach them. Frame times are binary fractions
 * such as 0.25, so their sums land exactly on loop and delay ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using TweenTimeline = TweenTest;

TEST_F(TweenTimeline, RunsFromTheValueAtItsStartAndIsKilledAfterCompleting) {
    Value a;
    a.v = 2.0f;
    Tween t = a.To(10.0f, 1.0f);
    a.v = 6.0f;  // the start is read at the first step, not when the tween is made
    // From 6 the distance is 4, so a quarter of the time gives 7; a start read at creation would
    // give 4.
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 7.0f);
    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(a.v, 10.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(TweenManager::ActiveTweenCount(), 0);
}

TEST_F(TweenTimeline, DefaultEaseIsTheProjectSetting) {
    Value a, b;
    Tweens::To<float>([&] { return a.v; }, [&](const float& x) { a.v = x; }, 1.0f, 1.0f);
    // The ease is fixed when a tween is made, so changing the setting in between gives the two
    // different curves. Half way, OutQuad is 1 - 0.5 * 0.5 = 0.75 and InQuad 0.5 * 0.5 = 0.25.
    TweenSettings::DefaultEase = Ease::InQuad;
    Tweens::To<float>([&] { return b.v; }, [&](const float& x) { b.v = x; }, 1.0f, 1.0f);
    TweenSettings::DefaultEase = Ease::OutQuad;
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.v, 0.75f);  // OutQuad
    EXPECT_FLOAT_EQ(b.v, 0.25f);  // InQuad
}

TEST_F(TweenTimeline, LoopTypes) {
    struct Case {
        LoopType type;
        float at25, at125, at225, end;
    };
    // Yoyo runs its second loop from 10 back to 0, giving 7.5 at 1.25 s, and its third forward
    // again. Incremental starts a loop where the previous one ended: 10 + 2.5, then 20 + 2.5,
    // ending at 30.
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 2.5f, 2.5f, 10.0f},
        {LoopType::Yoyo, 2.5f, 7.5f, 2.5f, 10.0f},
        {LoopType::Incremental, 2.5f, 12.5f, 22.5f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Clean();
        Value a;
        Tween t = a.To(10.0f, 1.0f).SetLoops(3, c.type);
        Step(0.25f);
        EXPECT_FLOAT_EQ(a.v, c.at25);
        Step(0.25f, 4);
        EXPECT_FLOAT_EQ(a.v, c.at125);
        EXPECT_EQ(t.CompletedLoops(), 1);
        Step(0.25f, 4);
        EXPECT_FLOAT_EQ(a.v, c.at225);
        Step(0.25f, 3);
        EXPECT_FLOAT_EQ(a.v, c.end);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTimeline, YoyoWithAnEvenCountEndsAtTheStartAndEndlessLoopsNeverComplete) {
    Value a;
    Tween twice = a.To(10.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    Value b;
    bool completed = false;
    Tween endless = b.To(1.0f, 0.5f).SetLoops(-1).OnComplete([&] { completed = true; });
    // Eight steps are 2 s: both passes of a, and four half-second loops of b. The 200 steps below
    // add 50 s and 100 loops, hence 104.
    Step(0.25f, 8);
    EXPECT_FLOAT_EQ(a.v, 0.0f);
    EXPECT_FALSE(twice.IsActive());
    Step(0.25f, 200);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(endless.CompletedLoops(), 104);
    endless.Complete();  // has no end to jump to
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTimeline, DelayAppliesOnceBeforeTheFirstLoopAndItsRemainderCarriesOn) {
    Value a;
    a.v = 1.0f;
    std::vector<std::string> log;
    Tween t = a.To(5.0f, 1.0f)
                  .SetDelay(0.5f)
                  .SetLoops(2)
                  .OnPlay([&] { log.push_back("play"); })
                  .OnStart([&] { log.push_back("start@" + std::to_string(a.v)); })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    Step(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"play"});
    a.v = 3.0f;  // still in the delay: the start is read when it ends
    // Of the 0.75 s passed, 0.5 were delay. The other 0.25 s are spent in this same step, a
    // quarter of the way from 3 to 5.
    Step(0.5f);  // 0.25 s into the first loop
    EXPECT_FLOAT_EQ(a.v, 3.5f);
    Step(1.0f);  // 0.25 s into the second loop: no second delay
    EXPECT_FLOAT_EQ(a.v, 3.5f);
    // At 2.5 s the delay and two loops are over. OnStart ran once for both loops, and complete
    // comes before kill.
    Step(0.75f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"play", "start@3.000000", "complete", "kill"}));
}

TEST_F(TweenTimeline, ControlsOfOneTween) {
    Value a;
    int starts = 0, plays = 0, completes = 0;
    Tween t = a.To(8.0f, 1.0f)
                  .SetDelay(0.5f)
                  .SetAutoKill(false)
                  .OnPlay([&] { ++plays; })
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] { ++completes; });
    Step(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.v, 4.0f);

    t.Pause();
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(a.v, 4.0f);

    t.PlayBackwards();  // from where it is back to the start, without the delay
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 2.0f);
    // More steps than needed: the value stays at the start and the tween stops playing. Arriving
    // there backwards is no completion, as the count of 1 further down shows.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(a.v, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());  // auto-kill is off

    t.PlayForward();
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.v, 4.0f);

    t.Complete();
    EXPECT_FLOAT_EQ(a.v, 8.0f);
    EXPECT_EQ(completes, 1);

    t.Rewind();  // to the start, the delay included, paused
    EXPECT_FLOAT_EQ(a.v, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    Step(0.5f, 2);
    EXPECT_FLOAT_EQ(a.v, 0.0f);

    t.Restart();
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.v, 0.0f);  // the delay again
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 2.0f);
    // Once in the first run and once after Restart; PlayForward from the start value adds none.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(plays, 4);  // first step, PlayBackwards, PlayForward, Restart

    t.Kill(true);
    EXPECT_FLOAT_EQ(a.v, 8.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(t.IsActive());
    t.Restart();  // a killed tween ignores its controls
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 8.0f);
}

TEST_F(TweenTimeline, ControlByIdAndByTarget) {
    Value a, b, c;
    int targetObject = 0;
    Tween ta = a.To(4.0f, 1.0f).SetId("ui");
    Tween tb = b.To(4.0f, 1.0f).SetId(&targetObject);
    // c has an id and a target, while b has the same pointer as its id, so mixing up ids and
    // targets would change the counts below.
    Tween tc = c.To(4.0f, 1.0f).SetId("ui").SetTarget(&targetObject);
    Step(0.5f);
    EXPECT_TRUE(TweenManager::IsTweening("ui"));
    EXPECT_TRUE(TweenManager::IsTweening(&targetObject));
    EXPECT_TRUE(TweenManager::IsTweeningTarget(&targetObject));
    EXPECT_FALSE(TweenManager::IsTweening("other"));

    EXPECT_EQ(TweenManager::Rewind("ui"), 2);
    EXPECT_FLOAT_EQ(a.v, 0.0f);
    EXPECT_FLOAT_EQ(c.v, 0.0f);
    EXPECT_FLOAT_EQ(b.v, 2.0f);
    EXPECT_TRUE(TweenManager::IsTweening("ui"));  // rewound tweens are paused, not gone

    // b has the pointer as its id, not its target, and stays at 2. Completing c also kills it, as
    // auto-kill is on.
    EXPECT_EQ(TweenManager::CompleteTarget(&targetObject), 1);
    EXPECT_FLOAT_EQ(c.v, 4.0f);
    EXPECT_FALSE(tc.IsActive());

    EXPECT_EQ(TweenManager::Kill(&targetObject), 1);  // the pointer as an id
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FLOAT_EQ(b.v, 2.0f);

    EXPECT_EQ(TweenManager::Kill("ui", true), 1);
    EXPECT_FLOAT_EQ(a.v, 4.0f);
    EXPECT_FALSE(TweenManager::IsTweening("ui"));
    EXPECT_EQ(TweenManager::Kill(TweenId()), 0);  // no id matches nothing
}

TEST_F(TweenTimeline, TimeScales) {
    Value global, own, real;
    global.To(10.0f, 1.0f);
    own.To(10.0f, 1.0f).SetTimeScale(2.0f);
    real.To(10.0f, 1.0f).SetUpdate(true);
    // The step becomes 0.125 s of scaled time: 1.25 for the plain tween, 2.5 with its own scale of
    // 2. The real-time tween ignores this scale and also reaches 2.5.
    Time::SetTimeScale(0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(global.v, 1.25f);
    EXPECT_FLOAT_EQ(own.v, 2.5f);
    EXPECT_FLOAT_EQ(real.v, 2.5f);

    TweenManager::SetTimeScale(0.0f);
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(global.v, 1.25f);
    EXPECT_FLOAT_EQ(real.v, 2.5f);  // the global tween scale applies to real-time tweens too

    TweenManager::SetTimeScale(5.0f);
    Step(0.25f);
    // 0.25 s * 0.5 * 5 is 0.625 s, or 6.25 more: the two scales multiply.
    EXPECT_FLOAT_EQ(global.v, 1.25f + 6.25f);
    EXPECT_THROW(TweenManager::SetTimeScale(-1.0f), ArgumentException);
}

TEST_F(TweenTimeline, ZeroLengthTweensEndAtOnceWhateverTheirLoops) {
    Value a;
    // The zero duration wins over the endless loop count: one step sets the end value and kills
    // the tween.
    Tween t = a.To(3.0f, 0.0f).SetLoops(-1);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 3.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTimeline, CallbacksMayKillAndMakeTweensWhileTheyRun) {
    Value a, b, c;
    Tween tb = b.To(1.0f, 1.0f);
    Tween made;
    Tween ta = a.To(1.0f, 1.0f).OnUpdate([&] {
        tb.Kill();
        // OnUpdate runs again on later steps; without this check it would start another tween on
        // c.
        if (!made.IsValid()) {
            made = c.To(1.0f, 1.0f);  // steps from the next frame on
        }
        TweenManager::Kill("none");
    });
    Tween self;
    // Declared before it is assigned because the lambda captures it by reference; the tween kills
    // itself from its own callback.
    self = a.To(1.0f, 1.0f).SetId("self").OnUpdate([&] { self.Kill(); });
    Step(0.25f);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(c.v, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(c.v, 0.25f);
}

TEST_F(TweenTimeline, AFailingCallbackIsLoggedAndAFailingSetterEndsOnlyItsTween) {
    LogCapture log;
    Value a, b;
    // An exception from a callback is logged and its tween goes on; one from the setter ends that
    // tween.
    Tween noisy = a.To(1.0f, 1.0f).OnUpdate([] { throw InvalidOperationException("callback broke"); });
    Tween broken =
        Tweens::To<float>([] { return 0.0f; },
                          [](const float&) { throw InvalidOperationException("setter broke"); }, 1.0f, 1.0f);
    Tween fine = b.To(1.0f, 1.0f);
    Step(0.5f);
    EXPECT_TRUE(log.Contains(LogType::Exception, "callback broke"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "setter broke"));
    EXPECT_TRUE(noisy.IsActive());
    EXPECT_FALSE(broken.IsActive());
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
}

TEST_F(TweenTimeline, TweensKeepRunningAfterTheFrameLoopIsReset) {
    Value a;
    a.To(1.0f, 1.0f);
    PlayerLoop::Reset();  // drops the manager's hook
    Value b;
    b.To(1.0f, 1.0f);
    // Both reach 0.25 after one step, so the hook is back and neither tween is stepped twice.
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 0.25f);
    EXPECT_FLOAT_EQ(b.v, 0.25f);
}

TEST_F(TweenTimeline, ANewPlayerDropsTheTweensOfTheRunThatEndedWithoutCallingThem) {
    Value a;  // outlives the run here, where a real target would be gone
    int called = 0;
    a.To(1.0f, 1.0f).OnKill([&] { ++called; }).OnUpdate([&] { ++called; });
    Step(0.25f);
    called = 0;
    Task<> killed = a.To(2.0f, 1.0f).SetDelay(5.0f).AwaitKill();
    Value c;
    Tween nested = c.To(1.0f, 1.0f);
    Task<> nestedKilled = nested.AwaitKill();
    Sequence::Create().AppendInterval(5.0f).Append(nested);
    // The old player goes before the new one is built; a plain assignment would build the new one
    // while the old still existed. Unlike Clean, nothing resets or installs the manager by hand.
    player_.reset();
    player_ = std::make_unique<Player>();
    Value b;
    b.To(1.0f, 1.0f);
    EXPECT_TRUE(killed.IsCanceled());
    EXPECT_FALSE(nested.IsActive());
    EXPECT_TRUE(nestedKilled.IsCanceled());
    // Only b is counted, the nested tween being dropped along with its sequence. Later a still
    // holds the 0.25 of the old run.
    EXPECT_EQ(TweenManager::ActiveTweenCount(), 1);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 0.25f);
    EXPECT_FLOAT_EQ(b.v, 0.25f);
    EXPECT_EQ(called, 0);
}

}  // namespace
}  // namespace engine
