/*
 * Checks what instantiating a template through the asset system does to objects, hooks and
 * reference counts. The fixture registers the PetBadge builder and clears the event list before
 * each test, so Recorder components report their hooks into a list that starts empty. Tests finish
 * an instantiation by stepping a frame or by WaitForCompletion, and step another frame before they
 * look at what a release or failure left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;
using namespace contenttest;

namespace {

using InstantiateTest = ContentTest;

// The builder makes PetBadge, then Icon, then Hidden, and switches Hidden off. Hidden therefore
// gets its after-load hook with the others but no awake.
TEST_F(InstantiateTest, AfterLoadRunsOnEveryComponentBeforeActiveObjectsWake) {
    auto handle = Assets::InstantiateAsync("PetBadge");
    player.StepFrame();
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(Events(), (std::vector<std::string>{"afterload:PetBadge", "afterload:Icon", "afterload:Hidden",
                                                  "awake:PetBadge", "awake:Icon"}));
    // The inactive child wakes at its first activation.
    Events().clear();
    // Child 1 is Hidden, because the builder creates Icon first.
    handle.Result()->GetChild(1).SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"awake:Hidden"}));
}

TEST_F(InstantiateTest, InstancesKeepTheTemplatePlacementUnderTheirParent) {
    auto& parent = GameObject::Create("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    // By default the builder's position (2, 3, 0) is kept as the local position, whatever the
    // parent's own offset is.
    auto instance = Assets::InstantiateAsync("PetBadge", &parent).WaitForCompletion();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Parent(), &parent);
    EXPECT_EQ(instance->GetTransform().LocalPosition().x, 2.0f);
    EXPECT_EQ(instance->GetTransform().LocalPosition().y, 3.0f);

    // With the third argument true the builder's position counts as a world position: x 2 under a
    // parent at x 10 gives local x 2 - 10 = -8.
    auto world = Assets::InstantiateAsync("PetBadge", &parent, true).WaitForCompletion();
    EXPECT_EQ(world->GetTransform().LocalPosition().x, -8.0f);
}

TEST_F(InstantiateTest, ReleasingAnInstanceDestroysItAndDropsItsTemplate) {
    auto first = Assets::InstantiateAsync("PetBadge");
    auto second = Assets::InstantiateAsync("PetBadge");
    player.StepFrame();
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 2);
    // This reference does not keep the object alive: it turns false once the second instance is
    // destroyed, although it is still in scope.
    Ref<GameObject> kept = second.Result();

    // Releasing by object invalidates the handle at once; the result and the reference count are
    // checked a frame later.
    EXPECT_TRUE(Assets::ReleaseInstance(*first.Result()));
    EXPECT_FALSE(first.IsValid());
    player.StepFrame();
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 1);
    EXPECT_TRUE(kept);

    auto& plain = GameObject::Create("NotAnInstance");
    EXPECT_FALSE(Assets::ReleaseInstance(plain));

    // Releasing by handle ends the same way as ReleaseInstance, and the last instance takes the
    // template's count to 0.
    Assets::Release(second);
    player.StepFrame();
    EXPECT_FALSE(kept);
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 0);
}

TEST_F(InstantiateTest, AnInstantiationReleasedInFlightLeavesNoInstance) {
    auto handle = Assets::InstantiateAsync("PetBadge");
    // Taken before the release, so the outcome can still be read afterwards: the task ends
    // successfully with a null result, not as a failure.
    auto task = handle.Task();
    const auto before = SceneManager::FindAllObjects(true).size();
    handle.Release();
    player.StepFrames(2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult(), nullptr);
    EXPECT_EQ(SceneManager::FindAllObjects(true).size(), before);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 0);
}

TEST_F(InstantiateTest, FailuresLeaveNothingBuilt) {
    LogCapture log;
    // Takes the place of the fixture's PetBadge builder and throws after creating an object, so
    // there is a half-built tree to clean up. The next test's SetUp registers the usual builder
    // again.
    ContentTypes::RegisterBuilder("PetBadge", [](const LoadContext&) -> GameObject& {
        GameObject::Create("Partial").AddComponent<Recorder>();
        throw InvalidOperationException("broken template");
    });
    const auto before = SceneManager::FindAllObjects(true).size();
    for (const char* key : {"PetBadge", "DemoBalance", "NoSuchKey"}) {
        SCOPED_TRACE(key);
        auto handle = Assets::InstantiateAsync(key);
        EXPECT_EQ(handle.WaitForCompletion(), nullptr);
        EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    }
    player.StepFrame();
    EXPECT_EQ(SceneManager::FindAllObjects(true).size(), before);
    EXPECT_EQ(Assets::ReferenceCount("PetBadge"), 0);
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 0);
    // The partial tree never woke.
    EXPECT_TRUE(std::find(Events().begin(), Events().end(), "awake:Partial") == Events().end());
}

TEST_F(InstantiateTest, TemplatesMadeFromABuilderInstantiateDirectly) {
    auto prefab = GameObjectTemplate::FromBuilder("Direct", [](const LoadContext&) -> GameObject& {
        auto& root = GameObject::Create("Direct");
        root.AddComponent<Recorder>();
        return root;
    });
    // No key, handle or frame is involved: both hooks have run by the time Instantiate returns.
    GameObject& instance = prefab->Instantiate();
    EXPECT_EQ(instance.Name(), "Direct");
    EXPECT_EQ(Events(), (std::vector<std::string>{"afterload:Direct", "awake:Direct"}));
}

}  // namespace
