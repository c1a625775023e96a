#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/async/FrameWaits.h"
#include "engine/base/CancellationToken.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"

namespace engine {
namespace {

using TweenTasks = TweenTest;

Task<> RecordKill(Tween tween, std::vector<std::string>* log, std::string name) {
    co_await tween.AwaitKill();
    log->push_back(name);
}

Task<> RecordDelay(double seconds, int* doneAtFrame) {
    co_await Delay(seconds);
    *doneAtFrame = static_cast<int>(Time::FrameCount());
}

// Counts its destruction, so a test sees that the coroutine holding it has unwound.
struct Held {
    int* destroyed;
    ~Held() { ++*destroyed; }
};

Task<> AwaitHolding(Tween tween, int* destroyed) {
    Held held{destroyed};
    co_await tween.AwaitKill();
}

TEST_F(TweenTasks, EveryAwaitOfATweenEndsWhenThePlayerShutsDownOrTheTweensAreReset) {
    for (bool shutdown : {true, false}) {
        SCOPED_TRACE(shutdown ? "player shutdown" : "tween reset");
        Clean();
        Value a, b, c;
        // Linked to an object, the way a camera's zoom is: only a step would notice it is gone.
        GameObject& camera = GameObject::Create("Camera");
        Tween zoom = a.To(1.0f, 10.0f).SetLink(camera);
        Tween nested = b.To(1.0f, 10.0f);
        Sequence sequence = Sequence::Create();
        sequence.Append(nested).Append(c.To(1.0f, 10.0f));
        int destroyed = 0;
        std::vector<Task<>> waits;
        for (const Tween& tween : {zoom, nested, static_cast<Tween>(sequence)}) {
            waits.push_back(AwaitHolding(tween, &destroyed));
        }
        Step(0.25f);

        if (shutdown) {
            player_->Shutdown();  // nothing steps the tweens again
        } else {
            TweenManager::Reset();
        }
        EXPECT_EQ(destroyed, 3);
        for (const Task<>& wait : waits) {
            // A run that ended cancels the awaits; a reset kills the tweens, which ends them.
            EXPECT_EQ(wait.Status(), shutdown ? TaskStatus::Canceled : TaskStatus::Succeeded);
        }
        EXPECT_EQ(TweenManager::ActiveTweenCount(), 0);
    }
}

TEST_F(TweenTasks, AwaitKillCompletesOnTheAutomaticKillAControlAndALinkedDestruction) {
    Value a, b, c;
    CancellationTokenSource owner;
    Tween completes = a.To(1.0f, 0.5f);
    Tween killed = b.To(1.0f, 10.0f);
    Tween linked = c.To(1.0f, 10.0f).SetLink(owner.Token());
    std::vector<std::string> log;
    Task<> t1 = RecordKill(completes, &log, "completed");
    Task<> t2 = RecordKill(killed, &log, "killed");
    Task<> t3 = RecordKill(linked, &log, "linked");

    Step(0.25f, 2);
    EXPECT_EQ(log, std::vector<std::string>{"completed"});
    killed.Kill();
    owner.Cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"completed", "killed", "linked"}));
    EXPECT_TRUE(t3.IsCompletedSuccessfully());
    EXPECT_FALSE(linked.IsActive());
    Step(0.25f);
    EXPECT_FLOAT_EQ(c.v, 0.05f);  // the linked tween stopped with its owner

    EXPECT_TRUE(completes.AwaitKill().IsCompletedSuccessfully());  // already gone

    CancellationTokenSource waiter;
    Value d;
    Tween running = d.To(1.0f, 10.0f);
    Task<> wait = running.AwaitKill(waiter.Token());
    waiter.Cancel();
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_TRUE(running.IsActive());
}

TEST_F(TweenTasks, APredicateLinkKillsBeforeTheNextStep) {
    Value a;
    bool alive = true;
    Tween t = a.To(1.0f, 1.0f).SetLink([&] { return alive; });
    Step(0.25f);
    alive = false;
    Step(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(a.v, 0.25f);
}

TEST_F(TweenTasks, TheGlobalTweenTimeScaleLeavesAsyncDelaysAlone) {
    for (float scale : {0.0f, 5.0f}) {
        SCOPED_TRACE(scale);
        Clean();
        TweenManager::SetTimeScale(scale);
        Value a;
        a.To(100.0f, 100.0f);
        int delayDone = 0;
        Task<> delay = RecordDelay(1.0, &delayDone);
        Step(0.25f, 4);
        EXPECT_EQ(delayDone, 4);
        EXPECT_FLOAT_EQ(a.v, scale);  // one second of tween time per second, times the scale
    }
}

}  // namespace
}  // namespace engine
