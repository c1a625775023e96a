/*
 * Builds sequences out of tweens, intervals, callbacks and other sequences, then steps them and
 * checks values and the order of callbacks. A sequence lays its steps on one timeline, and its
 * loops, ease, delay and controls act on that timeline as a whole. Once nested, a tween is driven
 * and killed through its sequence. Steps have to be added before the sequence starts or is itself
 * nested; the last test covers what is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/tween/Sequence.h"

namespace engine {
namespace {

using TweenSequence = TweenTest;

TEST_F(TweenSequence, AppendJoinInsertIntervalAndCallbackTiming) {
    Value a, b, c, d;
    std::vector<std::string> log;
    auto note = [&log](std::string text) { return [&log, text] { log.push_back(text); }; };
    Sequence s = Sequence::Create();
    // Append places a step at the current end, Join at the start of the step appended last, even
    // if that is an interval. So c starts at 1 with the interval and, being longer, moves the end
    // from 1.5 to 2. Insert takes an absolute time and here leaves the length alone.
    s.Append(a.To(1.0f, 1.0f))   // 0 - 1
        .Join(b.To(1.0f, 0.5f))  // 0 - 0.5
        .AppendInterval(0.5f)    // 1 - 1.5
        .Join(c.To(1.0f, 1.0f).OnPlay(note("c play")).OnStart(note("c start")).OnComplete(note("c complete")))
        .AppendCallback(note("callback"))  // at 2
        .Insert(0.25f, d.To(1.0f, 0.5f));  // 0.25 - 0.75
    s.OnComplete(note("sequence complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

    Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 0.25f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_FLOAT_EQ(d.v, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    EXPECT_FLOAT_EQ(b.v, 1.0f);
    EXPECT_FLOAT_EQ(d.v, 0.5f);
    // Time lands exactly on the start of c: its play and start callbacks run in this frame
    // although its value is still 0.
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.v, 1.0f);
    EXPECT_FLOAT_EQ(d.v, 1.0f);
    EXPECT_FLOAT_EQ(c.v, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"c play", "c start"}));
    Step(0.5f);
    EXPECT_FLOAT_EQ(c.v, 0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(c.v, 1.0f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"c play", "c start", "c complete", "callback", "sequence complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, EachStepStartsFromTheValueItFindsAndNestedDelaysCount) {
    Value a;
    Sequence s = Sequence::Create();
    // The second tween takes its start when it begins, not when it is made. Half-way it is at 15,
    // between 10 and 20; a start of 0 would give 10. Its delay adds to the length: 1 + 0.5 + 1.
    s.Append(a.To(10.0f, 1.0f)).Append(a.To(20.0f, 1.0f).SetDelay(0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(a.v, 10.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.v, 15.0f);
}

TEST_F(TweenSequence, LoopsRerunStepsAndCallbacks) {
    struct Case {
        LoopType type;
        float at125, end;
        int callbacks, starts;
    };
    // At 1.25 s Restart is a quarter into a new run (2.5) and Yoyo a quarter into the way back
    // (7.5). The callback sits at the turning point, so Yoyo passes it once, while Restart reaches
    // it in each run.
    const Case cases[] = {{LoopType::Restart, 2.5f, 10.0f, 2, 2}, {LoopType::Yoyo, 7.5f, 0.0f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Clean();
        Value a;
        int callbacks = 0, starts = 0;
        Sequence s = Sequence::Create();
        s.Append(a.To(10.0f, 1.0f).OnStart([&] { ++starts; })).AppendCallback([&] { ++callbacks; });
        s.SetLoops(2, c.type);
        Step(0.5f);
        EXPECT_FLOAT_EQ(a.v, 5.0f);
        // This one step crosses the loop boundary at 1 s: the callback must still run and the
        // remaining 0.25 s must carry into the second loop.
        Step(0.75f);
        EXPECT_FLOAT_EQ(a.v, c.at125);
        Step(0.75f);
        EXPECT_FLOAT_EQ(a.v, c.end);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(starts, c.starts);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenSequence, AnEaseBendsTheWholeTimelineAndSequencesNest) {
    Value a, b;
    Sequence inner = Sequence::Create();
    inner.Append(b.To(1.0f, 1.0f));
    Sequence outer = Sequence::Create();
    outer.Append(a.To(1.0f, 1.0f)).Insert(0.5f, inner);
    outer.SetEase(Ease::InQuad);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Step(0.75f);  // half the time: the timeline is at 0.5^2 x 1.5 = 0.375
    EXPECT_FLOAT_EQ(a.v, 0.375f);
    EXPECT_FLOAT_EQ(b.v, 0.0f);
    Step(0.375f);  // 0.75^2 x 1.5 = 0.84375, so 0.34375 into the inner sequence
    EXPECT_FLOAT_EQ(b.v, 0.34375f);
    Step(0.375f);
    EXPECT_FLOAT_EQ(b.v, 1.0f);
    // The inner sequence is killed along with the outer one that holds it.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequence, ControlsReachTheNestedTweens) {
    Value a, b;
    int callbacks = 0;
    Tween first = a.To(1.0f, 1.0f);
    Sequence s = Sequence::Create();
    s.Append(first).Append(b.To(1.0f, 1.0f)).AppendCallback([&] { ++callbacks; });
    // The id is set on the sequence alone, so the manager calls below count 1 and not its nested
    // tweens. Without SetAutoKill(false), Complete would end the sequence before it could play
    // backwards.
    s.SetId("seq").SetDelay(0.5f).SetAutoKill(false);
    Step(0.5f, 4);  // 1.5 s: 1 s into the timeline
    EXPECT_FLOAT_EQ(a.v, 1.0f);

    first.Kill();  // a nested tween is controlled through its sequence
    EXPECT_TRUE(first.IsActive());

    EXPECT_EQ(TweenManager::Rewind("seq"), 1);
    EXPECT_FLOAT_EQ(a.v, 0.0f);
    EXPECT_FALSE(s.IsPlaying());
    // Rewind also pauses, so the sequence has to be started again.
    s.Play();
    Step(0.5f);  // the delay again
    EXPECT_FLOAT_EQ(a.v, 0.0f);

    EXPECT_EQ(TweenManager::Complete("seq"), 1);
    EXPECT_FLOAT_EQ(a.v, 1.0f);
    EXPECT_FLOAT_EQ(b.v, 1.0f);
    EXPECT_EQ(callbacks, 1);

    // From the end at 2, half a second back is 1.5: b is half undone and a not yet reached.
    s.PlayBackwards();
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_FLOAT_EQ(a.v, 1.0f);

    bool nestedKilled = false;
    first.OnKill([&] { nestedKilled = true; });
    Task<> wait = first.AwaitKill();
    // Killing the sequence runs the nested tween's own OnKill and ends its await, which
    // first.Kill() could not do.
    EXPECT_EQ(TweenManager::Kill("seq"), 1);
    EXPECT_TRUE(nestedKilled);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_FALSE(first.IsActive());
}

TEST_F(TweenSequence, AnEmptySequenceCompletesAtOnce) {
    int callbacks = 0;
    bool completed = false;
    Sequence s = Sequence::Create();
    s.AppendCallback([&] { ++callbacks; });
    s.OnComplete([&] { completed = true; });
    // The timeline has no length, so a single step runs the callback and completes it.
    Step(0.25f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, StepsThatCannotBeNestedAreRefused) {
    Value a;
    Tween started = a.To(1.0f, 1.0f);
    Tween killed = a.To(1.0f, 1.0f);
    killed.Kill();
    Tween fresh = a.To(1.0f, 1.0f);
    Sequence s = Sequence::Create();
    Sequence other = Sequence::Create();
    s.Append(fresh);
    // This step starts both the tween left on its own and s. late is created afterwards, so its
    // first refusals come from what is appended, not from its own state.
    Step(0.25f);
    Sequence late = Sequence::Create();
    EXPECT_THROW(late.Append(started), InvalidOperationException);
    EXPECT_THROW(late.Append(killed), InvalidOperationException);
    EXPECT_THROW(other.Append(fresh), InvalidOperationException);
    EXPECT_THROW(s.Append(a.To(1.0f, 1.0f)), InvalidOperationException);  // s has started
    EXPECT_THROW(late.Append(late), InvalidOperationException);
    Sequence outer = Sequence::Create();
    // This append is accepted, so the refusals above left late usable. It also sets up the next
    // check, where appending outer to late would close a circle.
    outer.Append(late);
    EXPECT_THROW(late.Append(outer), InvalidOperationException);
    EXPECT_THROW(late.AppendInterval(1.0f), InvalidOperationException);  // nested already
}

}  // namespace
}  // namespace engine
