/*
 * Exercises the runtime asset manager against demo content: instantiating templates and loading
 * data, blocking and async, and giving both back. Several tests take assets through the manager,
 * step the player so that pending work and destruction take effect, then read
 * Assets::ReferenceCount to see what is still held. Async calls finish only as frames run, so
 * those tests drive them with StepUntil under a limit. One test builds a parent and a child
 * container to show that each scope's manager gives back its own assets and no others.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/assets/AssetManagerInstaller.h"
#include "framework/assets/RuntimeAssetManager.h"
#include "framework/assets/SceneAssetReference.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;
using namespace framework;
using contenttest::DemoBalance;
using contenttest::Recorder;

namespace {

// Searches the scene by exact name, so a test can prove that no instance was left behind even when
// it never received a reference to one.
int CountNamed(const std::string& name) {
    int count = 0;
    for (GameObject* object : SceneManager::FindAllObjects(true)) {
        count += object->Name() == name ? 1 : 0;
    }
    return count;
}

// A component the demo template does not carry.
class Absent : public Component {};

class RuntimeAssetManagerTest : public contenttest::ContentTest {
protected:
    // gtest builds a new fixture object for each test, so a test starts with a manager that tracks
    // nothing.
    std::shared_ptr<RuntimeAssetManager> manager = std::make_shared<RuntimeAssetManager>();
};

TEST_F(RuntimeAssetManagerTest, BlockingFormsAnswerAtOnceAndNullOnFailure) {
    auto& parent = GameObject::Create("Parent");
    // Moving the parent off the origin makes local and world placement differ. The template's x of
    // 2 must stay 2 under the parent; had it been kept as a world position, the local x would be 2
    // - 10 = -8.
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    Ref<GameObject> badge = manager->Instantiate("PetBadge", &parent.GetTransform());
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->Parent(), &parent);
    EXPECT_EQ(badge->GetTransform().LocalPosition().x, 2.0f);  // the template's placement, as local values

    Ref<Recorder> recorder = manager->Instantiate<Recorder>("PetBadge");
    ASSERT_TRUE(recorder);
    EXPECT_EQ(recorder->GetGameObject().Parent(), nullptr);
    auto balance = manager->LoadAsset<DemoBalance>("DemoBalance");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->rewardSteps, 4);

    LogCapture quiet;
    EXPECT_FALSE(manager->Instantiate("NoSuchKey"));
    EXPECT_EQ(manager->LoadAsset<DemoBalance>("NoSuchKey"), nullptr);
    // The component form throws for an unknown key, where the plain form and the load above answer
    // null, so callers have to handle the two differently.
    EXPECT_THROW(manager->Instantiate<Recorder>("NoSuchKey"), InvalidKeyException);
}

TEST_F(RuntimeAssetManagerTest, AsyncFormsDeliverOnTheFrameLoopAndFaultOnFailure) {
    auto instance = manager->InstantiateAsync("PetBadge");
    auto recorder = manager->InstantiateAsync<Recorder>("PetBadge");
    auto balance = manager->LoadAssetAsync<DemoBalance>("DemoBalance");
    auto missing = manager->InstantiateAsync("NoSuchKey");
    auto missingLoad = manager->LoadAssetAsync<DemoBalance>("NoSuchKey");
    // No frame has run since the calls were made, so the task must still be pending; completion
    // comes from the stepping below.
    EXPECT_FALSE(instance.IsCompleted());
    StepUntil(
        [&] {
            return instance.IsCompleted() && recorder.IsCompleted() && balance.IsCompleted() &&
                   missing.IsCompleted() && missingLoad.IsCompleted();
        },
        10);
    ASSERT_TRUE(instance.IsCompletedSuccessfully());
    EXPECT_EQ(instance.GetResult()->Name(), "PetBadge");
    ASSERT_TRUE(recorder.IsCompletedSuccessfully());
    EXPECT_TRUE(recorder.GetResult());
    EXPECT_EQ(balance.GetResult()->rewardSteps, 4);
    // In the async forms a bad key faults the task, for the plain instantiation and for the load
    // alike; null is the answer of their blocking counterparts.
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_TRUE(missingLoad.IsFaulted());
}

TEST_F(RuntimeAssetManagerTest, DisposeReleasesWhatIsStillHeldExactlyOnce) {
    Ref<GameObject> early = manager->Instantiate("PetBadge");
    Ref<GameObject> kept = manager->Instantiate("PetBadge");
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 2);
    manager->ReleaseInstance(*early);
    // Destruction takes effect as the frame runs, so the reference and the count are checked only
    // after this step.
    player.StepFrame();
    EXPECT_FALSE(early);
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 1);

    auto first = manager->LoadAsset<DemoBalance>("DemoBalance");
    auto second = manager->LoadAsset<DemoBalance>("DemoBalance");
    // Two loads of one key give the same object but hold two references. Releasing one takes the
    // count from 2 to 1, and the other is left for Dispose.
    EXPECT_EQ(first, second);
    manager->ReleaseAsset(first);
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 1);

    // One instance and one load are still held here. What was released by hand must already be off
    // the manager's books, so that disposal gives back just these two and both counts end at 0.
    manager->Dispose();
    player.StepFrame();
    EXPECT_FALSE(kept);
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 0);
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 0);
    EXPECT_EQ(manager->TrackedInstanceCount(), 0u);
    EXPECT_EQ(manager->TrackedLoadCount(), 0u);
}

TEST_F(RuntimeAssetManagerTest, InstantiationInFlightAtDisposalAnswersNullAndLeavesNoInstance) {
    auto plain = manager->InstantiateAsync("PetBadge");
    auto typed = manager->InstantiateAsync<Recorder>("PetBadge");
    auto load = manager->LoadAssetAsync<DemoBalance>("DemoBalance");
    // Disposed before any frame has run, so all three operations are still in flight.
    manager->Dispose();
    StepUntil([&] { return plain.IsCompleted() && typed.IsCompleted() && load.IsCompleted(); }, 10);
    // An instantiation cut off by disposal ends as a successful task with a null result, neither
    // faulted nor cancelled, so awaiting code has to check the result itself.
    ASSERT_TRUE(plain.IsCompletedSuccessfully());
    EXPECT_EQ(plain.GetResult(), nullptr);
    ASSERT_TRUE(typed.IsCompletedSuccessfully());
    EXPECT_EQ(typed.GetResult(), nullptr);
    // A load is not answered by disposal: it ends as the asset system ends it.
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    // One more frame, so that an instance which was created and then destroyed is gone before the
    // scene is searched.
    player.StepFrame();
    EXPECT_EQ(CountNamed("PetBadge"), 0);
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 0);

    // After disposal an async instantiation still answers null and leaves nothing behind, while
    // blocking calls work and are the caller's to release.
    auto late = manager->InstantiateAsync("PetBadge");
    StepUntil([&] { return late.IsCompleted(); }, 10);
    EXPECT_EQ(late.GetResult(), nullptr);
    player.StepFrame();
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 0);
    Ref<GameObject> blocking = manager->Instantiate("PetBadge");
    EXPECT_TRUE(blocking);
    auto lateLoad = manager->LoadAssetAsync<DemoBalance>("DemoBalance");
    StepUntil([&] { return lateLoad.IsCompleted(); }, 10);
    ASSERT_TRUE(lateLoad.IsCompletedSuccessfully());
    EXPECT_NE(lateLoad.GetResult(), nullptr);
    // The blocking instance above is alive but not counted: a disposed manager takes on no new
    // tracking.
    EXPECT_EQ(manager->TrackedInstanceCount(), 0u);
}

TEST_F(RuntimeAssetManagerTest, TemplateWithoutTheComponentReleasesTheOrphanAtOnce) {
    // The key is valid, so an instance does get made, but it has no such component to hand out.
    // The caller receives null and could not release it, so the manager must do so itself.
    EXPECT_FALSE(manager->Instantiate<Absent>("PetBadge"));
    auto async = manager->InstantiateAsync<Absent>("PetBadge");
    StepUntil([&] { return async.IsCompleted(); }, 10);
    ASSERT_TRUE(async.IsCompletedSuccessfully());
    EXPECT_FALSE(async.GetResult());
    player.StepFrame();
    EXPECT_EQ(CountNamed("PetBadge"), 0);
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 0);
}

TEST_F(RuntimeAssetManagerTest, ChildScopeManagerReleasesOnlyWhatItTook) {
    auto& installerObject = GameObject::Create("Installers");
    auto& installer = installerObject.AddComponent<AssetManagerInstaller>();
    ContainerBuilder builder;
    installer.Configure(builder);
    auto root = builder.Build();
    // Running the same installer on the child's builder gives the child a registration of its own;
    // this is why the two scopes resolve different managers.
    auto child = root->CreateScope([&installer](ContainerBuilder& b) { installer.Configure(b); });

    auto rootManager = root->Resolve<IRuntimeAssetManager>();
    auto childManager = child->Resolve<IRuntimeAssetManager>();
    ASSERT_NE(rootManager, childManager);
    // Resolving again within one scope gives the same manager, so everything the child took is
    // tracked by the one that its disposal ends.
    EXPECT_EQ(child->Resolve<IRuntimeAssetManager>(), childManager);

    Ref<GameObject> rootView = rootManager->Instantiate("PetBadge");
    Ref<GameObject> childView = childManager->Instantiate("PetBadge");
    auto rootConfig = rootManager->LoadAsset<DemoBalance>("DemoBalance");
    auto childConfig = childManager->LoadAsset<DemoBalance>("DemoBalance");
    // Each key is held twice by now, once per scope. Ending the child takes both counts from 2 to
    // 1 and must leave the root's view alive.
    child->Dispose();
    player.StepFrame();
    EXPECT_FALSE(childView);
    EXPECT_TRUE(rootView);
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 1);
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 1);

    root->Dispose();
    player.StepFrame();
    EXPECT_FALSE(rootView);
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 0);
}

}  // namespace

TEST(SceneAssetReferenceTest, KeepsItsGuidAndRejectsEveryAssetAtRunTime) {
    framework::SceneAssetReference reference("GameScene");
    engine::ContentObject asset;
    EXPECT_EQ(reference.RuntimeKey(), "GameScene");
    EXPECT_FALSE(reference.ValidateAsset(&asset));
    EXPECT_FALSE(reference.ValidateAsset(std::string("Scenes/GameScene")));
    // The plain reference accepts the same object, so the rejection above belongs to the scene
    // reference and not to the asset.
    EXPECT_TRUE(engine::AssetReference("GameScene").ValidateAsset(&asset));
}
