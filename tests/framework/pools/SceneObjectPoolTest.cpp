/*
 * Drives the pool service with the fixture's effect template and follows an instance through its
 * life: built on demand, injected, handed out, taken back inactive under the pool's parent and
 * handed out again. The checks combine object identity, the build and injection counts, and the
 * reference count of the template asset. Failure paths are covered too: foreign or repeated
 * returns, failed loads, destroyed pool objects and disposal in the middle of work. Several
 * effects are checked after a frame step, so the place of those steps within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/base/Host.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/pools/PoolLink.h"
#include "tests/engine/core/NearExpect.h"
#include "tests/framework/pools/PoolFixture.h"

using namespace engine;
using namespace framework;
using namespace pooltest;

namespace {

// Compares local values, so the result does not depend on where the parent stands.
void ExpectAtLocalOrigin(const GameObject& object) {
    const Transform& t = object.GetTransform();
    EXPECT_EQ(t.LocalPosition(), Vector3::Zero());
    EXPECT_EQ(t.LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(t.LocalScale(), Vector3::One());
}

TEST_F(PoolTest, ReturnedInstancesAreReusedLastInFirstOutAndMadeOnce) {
    Ref<GameObject> first = pools->Get(EffectKey);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTransform().LocalPosition(), (Vector3{2, 3, 0}));  // a new one keeps the template's
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(first->GetComponent<PoolLink>()->MyPoolKey(), EffectKey);
    EXPECT_EQ(first->GetComponent<InjectionProbe>()->injectedWith, pools.get());

    // Gives the instance a rotation, so that the check after the return has something besides the
    // position to find cleared.
    first->GetTransform().SetLocalEulerAngles({0, 0, 30});
    pools->Return(first);
    EXPECT_FALSE(first->ActiveSelf());
    ASSERT_NE(PoolParent(), nullptr);
    EXPECT_EQ(first->Parent(), PoolParent());
    ExpectAtLocalOrigin(*first);

    Ref<GameObject> again = pools->Get(EffectKey);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->Parent(), nullptr);
    engine::testing::ExpectNear(again->GetTransform().Position(), Vector3::Zero());

    Ref<GameObject> second = pools->Get(EffectKey);
    EXPECT_NE(second, first);
    // Idle instances form a stack: `first` goes in, then `second` on top, so the next two gets
    // yield `second` and then `first`.
    pools->Return(first);
    pools->Return(second);
    EXPECT_EQ(pools->Get(EffectKey), second);
    EXPECT_EQ(pools->Get(EffectKey), first);
    // Five gets were served by two builds, and each instance was injected when made, not again on
    // reuse.
    EXPECT_EQ(Count().built, 2);
    EXPECT_EQ(Count().injected, 2);
    // The pool holds one reference to the template, however many instances came from it.
    EXPECT_EQ(Assets::ReferenceCount(EffectKey), 1);
}

TEST_F(PoolTest, ParentFormsKeepLocalValuesUnderTheParent) {
    auto& parent = GameObject::Create("Holder");
    // With the holder at (10, 0, 0), keeping local values puts a fresh instance at (12, 3, 0) in
    // the world. Had the world position been kept instead, its local position would be (-8, 3, 0)
    // and the check below would fail.
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    Ref<GameObject> fresh = pools->Get(EffectKey, &parent.GetTransform());
    EXPECT_EQ(fresh->Parent(), &parent);
    EXPECT_EQ(fresh->GetTransform().LocalPosition(), (Vector3{2, 3, 0}));
    pools->Return(fresh);

    Ref<GameObject> reused = pools->Get(EffectKey, &parent.GetTransform());
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(reused->Parent(), &parent);
    ExpectAtLocalOrigin(*reused);
    pools->Return(reused);

    auto async = pools->GetAsync(EffectKey, &parent.GetTransform());
    ASSERT_TRUE(async.IsCompletedSuccessfully());  // the template is loaded already
    EXPECT_EQ(async.GetResult(), fresh);
    EXPECT_EQ(fresh->Parent(), &parent);
    ExpectAtLocalOrigin(*fresh);
}

TEST_F(PoolTest, SyncGetFinishesTheLoadOfAPendingAsyncGet) {
    auto pending = pools->GetAsync(EffectKey);
    // No frame has been stepped yet, so the load is still under way when the blocking get below
    // asks for the same key.
    EXPECT_FALSE(pending.IsCompleted());
    Ref<GameObject> blocking = pools->Get(EffectKey);
    // The blocking get completes the shared load and the waiting get with it, without a frame in
    // between. Each caller still receives an instance of its own, from a single asset reference.
    ASSERT_TRUE(pending.IsCompletedSuccessfully());
    EXPECT_TRUE(blocking);
    EXPECT_TRUE(pending.GetResult());
    EXPECT_NE(pending.GetResult(), blocking);
    EXPECT_EQ(Assets::ReferenceCount(EffectKey), 1);
    pools->Return(blocking);
    pools->Return(pending.GetResult());
    EXPECT_EQ(PoolParent()->ChildCount(), 2u);
}

TEST_F(PoolTest, ReturnRefusesStrangersAndDuplicatesAndIgnoresTheDestroyed) {
    LogCapture log;
    auto& stray = GameObject::Create("Stray");
    pools->Return(stray);
    // An object without a pool is refused with an error entry rather than an exception, and is
    // left active. A second return of a pooled instance throws instead.
    EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{"Cannot return object to pool Stray"});
    EXPECT_EQ(log.Entries()[0].context, "Stray");
    EXPECT_TRUE(stray.ActiveSelf());

    Ref<GameObject> instance = pools->Get(EffectKey);
    pools->Return(instance);
    EXPECT_THROW(pools->Return(instance), InvalidOperationException);
    EXPECT_EQ(pools->Get(EffectKey), instance);

    Ref<GameObject> doomed = pools->Get(EffectKey);
    Object::DestroyImmediate(doomed.Get());
    // Clears the error caused by the stray, so that the final check covers just the calls below: a
    // destroyed object, a null, and a live instance after disposal. All are ignored in silence,
    // and the live one stays active.
    log.Clear();
    pools->Return(doomed);
    pools->Return(nullptr);
    pools->Dispose();
    pools->Return(instance);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(instance->ActiveSelf());
}

TEST_F(PoolTest, ReturnsBeyondTheIdleLimitDestroyTheInstance) {
    std::vector<Ref<GameObject>> taken;
    const std::size_t limit = EngineObjectPool::MAX_IDLE;
    // The bound is inclusive, so `limit + 1` instances are out at once. They go back in the order
    // taken: index `limit - 1` fills the last idle place and the one after it finds the pool full.
    for (std::size_t i = 0; i <= limit; ++i) {
        taken.push_back(pools->Get(EffectKey));
    }
    for (const auto& instance : taken) {
        pools->Return(instance);
    }
    player.StepFrame();
    EXPECT_FALSE(taken.back());
    EXPECT_TRUE(taken[limit - 1]);
    EXPECT_EQ(PoolParent()->ChildCount(), limit);
}

TEST_F(PoolTest, DestroyedPoolObjectsMakeTheServiceForgetAndReload) {
    Ref<GameObject> instance = pools->Get(EffectKey);
    pools->Return(instance);
    ASSERT_EQ(pools->PoolCount(), 1u);
    Object::DestroyImmediate(pools->PoolsRoot().Get());
    // The pool is forgotten as soon as its objects are destroyed, while the template's reference
    // is checked after a frame. The next get then loads and builds again, hence two builds in
    // total.
    EXPECT_EQ(pools->PoolCount(), 0u);
    EXPECT_FALSE(instance);
    player.StepFrame();
    EXPECT_EQ(Assets::ReferenceCount(EffectKey), 0);

    Ref<GameObject> reloaded = pools->Get(EffectKey);
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(Assets::ReferenceCount(EffectKey), 1);
    EXPECT_EQ(Count().built, 2);
}

// Makes `OnPoolDestroyed` callable from a test and inherits the constructors, leaving the
// behaviour unchanged.
class ReportingService : public SceneObjectPoolService {
public:
    using SceneObjectPoolService::OnPoolDestroyed;
    using SceneObjectPoolService::SceneObjectPoolService;
};

TEST_F(PoolTest, ALateReportOfAReplacedPoolKeepsTheCurrentOne) {
    ReportingService service(container);
    Ref<GameObject> instance = service.Get(EffectKey);
    service.Return(instance);
    // Has the key of the live pool but is a different object. A service that matched reports by
    // key alone would drop the current pool here and lose the idle instance.
    AssetKeyPool stale(EffectKey, service.PoolsRoot(), {}, {});
    service.OnPoolDestroyed(stale);
    EXPECT_EQ(service.PoolCount(), 1u);
    EXPECT_EQ(service.Get(EffectKey), instance);
    service.Dispose();
}

TEST_F(PoolTest, FailedTemplateLoadFailsEveryGetOfThatKey) {
    LogCapture quiet;
    EXPECT_THROW(pools->Get("NoSuchKey"), InvalidKeyException);
    // Asked twice, because a failed load must not leave behind a state in which the next get hangs
    // or succeeds. The async form is already faulted when it returns.
    EXPECT_THROW(pools->Get("NoSuchKey"), InvalidKeyException);
    auto async = pools->GetAsync("NoSuchKey");
    ASSERT_TRUE(async.IsFaulted());
    EXPECT_THROW(async.GetResult(), InvalidKeyException);
    EXPECT_TRUE(pools->Get(EffectKey));  // other keys are unaffected
}

TEST_F(PoolTest, DisposalCancelsAPendingGetAndDestroysIdleInstancesButKeepsPools) {
    Ref<GameObject> idle = pools->Get(EffectKey);
    pools->Return(idle);
    auto pending = pools->GetAsync("DemoBalance");  // still loading
    ASSERT_FALSE(pending.IsCompleted());
    pools->Dispose();
    ASSERT_TRUE(StepUntil([&] { return pending.IsCompleted(); }, 5));
    EXPECT_TRUE(pending.IsCanceled());
    player.StepFrame();
    EXPECT_FALSE(idle);
    // The root object survives disposal; the pool's own parent below it does not.
    EXPECT_TRUE(pools->PoolsRoot());
    EXPECT_EQ(PoolParent(), nullptr);
    EXPECT_EQ(Assets::ReferenceCount(EffectKey), 0);
}

TEST_F(PoolTest, PrewarmLeavesTheCountIdleOnePerFrame) {
    pools->Prewarm(EffectKey, 3);
    // Prewarming builds nothing during the call itself; the instances appear as frames are
    // stepped.
    EXPECT_EQ(Count().built, 0);
    StepUntil([&] { return PoolParent() != nullptr && PoolParent()->ChildCount() == 3; }, 20);
    ASSERT_NE(PoolParent(), nullptr);
    EXPECT_EQ(PoolParent()->ChildCount(), 3u);
    EXPECT_EQ(Count().built, 3);
    for (GameObject* child : PoolParent()->Children()) {
        EXPECT_FALSE(child->ActiveSelf());
    }
    // Three gets without a return empty the idle stock exactly, so an unchanged build count proves
    // that all three were prewarmed.
    for (int i = 0; i < 3; ++i) {
        pools->Get(EffectKey);
    }
    EXPECT_EQ(Count().built, 3);
}

TEST_F(PoolTest, PrewarmStoppedByDisposalLeavesNothingAndLogsNothing) {
    if (engine::Host::InBrowser()) {
        // clang 14 with WebAssembly exceptions, optimising, lets the cancellation thrown into the
        // prewarm escape the coroutine's own handler (std::terminate); unoptimised builds pass.
        GTEST_SKIP() << "a known fault of the web compiler at -O1 and above";
    }
    LogCapture log;
    pools->Prewarm(PrewarmConfig{{EffectKey, 5}});
    player.StepFrames(2);
    // Makes sure that the prewarm had begun, otherwise the disposal below would have nothing to
    // interrupt.
    ASSERT_GT(Count().built, 0);
    pools->Dispose();
    player.StepFrames(3);
    EXPECT_TRUE(log.Entries().empty());
    int effects = 0;
    // Counts by the name the builder gives each root, so an instance left anywhere in the scene is
    // found, not just one under the pool.
    for (GameObject* object : SceneManager::FindAllObjects(true)) {
        effects += object->Name() == "Effect" ? 1 : 0;
    }
    EXPECT_EQ(effects, 0);
}

TEST_F(PoolTest, AutoReturnGivesItsObjectBack) {
    Ref<GameObject> instance = pools->Get(EffectKey);
    instance->GetComponent<AutoReturn>()->ReturnToPool();
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(pools->Get(EffectKey), instance);

    auto& loose = GameObject::Create("Loose");
    loose.AddComponent<AutoReturn>().ReturnToPool();  // never injected: nothing happens
    EXPECT_TRUE(loose.ActiveSelf());
}

}  // namespace
