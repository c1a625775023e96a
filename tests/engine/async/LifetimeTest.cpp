#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FrameFixture.h"
#include "engine/async/FrameWaits.h"
#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Stands for a component: owns the source of its destruction token and cancels it first when it
// goes, as the object model does for every component.
class Owner {
public:
    explicit Owner(std::vector<int>* ticks) : ticks_(ticks) {}
    ~Owner() { destroyed_.Cancel(); }

    // Each frame writes through `this`; under AddressSanitizer any resumption after the owner is
    // freed would be a use after free.
    Task<> Tick() {
        const CancellationToken token = destroyed_.Token();
        try {
            for (int frame = 0; frame < 1000; ++frame) {
                co_await NextFrame(token);
                ++count_;
                ticks_->push_back(count_);
            }
        } catch (const OperationCanceledException&) {
            // Runs inside the owner's destructor, while its members are still there.
            ticks_->push_back(-count_);
            throw;
        }
    }
    Task<> WaitForFlag() {
        co_await WaitUntil([this] { return ++checks_ > 1000; }, destroyed_.Token());
        ticks_->push_back(-1);
    }
    Task<> Fade() {
        co_await Delay(10.0, destroyed_.Token());
        ticks_->push_back(-2);
    }

private:
    CancellationTokenSource destroyed_;
    std::vector<int>* ticks_;
    int count_ = 0;
    int checks_ = 0;
};

Task<> AwaitOwnerWork(Task<> work, int* after) {
    co_await work;
    ++*after;
}

class Lifetime : public testing::FrameFixture {};

TEST_F(Lifetime, DestroyingTheOwnerMidWaitEndsItsCoroutinesWithoutResumingThem) {
    std::vector<int> ticks;
    auto owner = std::make_unique<Owner>(&ticks);
    Task<> tick = owner->Tick();
    Task<> flag = owner->WaitForFlag();
    Task<> fade = owner->Fade();
    int after = 0;
    Task<> outer = AwaitOwnerWork(tick, &after);
    Frames(3);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(TaskScheduler::PendingWaitCount(), 3u);

    owner.reset();
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3, -3}));
    EXPECT_TRUE(tick.IsCanceled());
    EXPECT_TRUE(flag.IsCanceled());
    EXPECT_TRUE(fade.IsCanceled());
    // The awaiting task heard the cancellation instead of a success.
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(TaskScheduler::PendingWaitCount(), 0u);
    Frames(120);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3, -3}));
}

// A real component that starts its loop from Start and keeps the task in a member.
class Blinker : public Behaviour {
public:
    explicit Blinker(std::vector<int>* log) : log_(log) {}
    Task<> running;

protected:
    void Start() override { running = Blink(); }
    void OnDestroy() override { log_->push_back(0); }

private:
    Task<> Blink() {
        const CancellationToken token = DestroyCancellationToken();
        try {
            for (int frame = 0; frame < 1000; ++frame) {
                co_await Delay(0.1, token);
                log_->push_back(++count_);
            }
        } catch (const OperationCanceledException&) {
            // The token fires before OnDestroy, while the component is whole.
            log_->push_back(-count_);
            throw;
        }
    }

    std::vector<int>* log_;
    int count_ = 0;
};

TEST_F(Lifetime, AComponentDestroyedMidWaitStopsItsCoroutineBeforeItIsFreed) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        std::vector<int> log;
        GameObject& object = GameObject::Create("blinker");
        Blinker& blinker = object.AddComponent<Blinker>(&log);
        Frames(3);
        Task<> running = blinker.running;
        EXPECT_FALSE(running.IsCompleted());
        const std::vector<int> before = log;
        if (immediate) {
            Object::DestroyImmediate(object);
        } else {
            // Deferred: the object lives to the end of this frame, so it ticks once more.
            Object::Destroy(object);
            Frames(1);
        }
        ASSERT_TRUE(running.IsCanceled());
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.back(), 0);
        EXPECT_EQ(log[log.size() - 2], -static_cast<int>(log.size() - 2));
        EXPECT_EQ(log.size(), before.size() + (immediate ? 2 : 3));
        const std::vector<int> after = log;
        Frames(30);
        EXPECT_EQ(log, after);
        EXPECT_EQ(TaskScheduler::PendingWaitCount(), 0u);
    }
}

}  // namespace
}  // namespace engine
