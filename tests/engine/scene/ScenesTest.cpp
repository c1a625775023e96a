/*
 * Loads, activates and unloads scenes built by small registered callbacks and checks what their
 * components are told and when. The probes in those scenes append each lifecycle callback to one
 * shared list, which the tests compare in exact order or by count. Starting an operation and
 * finishing it are separate steps: callbacks such as awake and destroy already run inside the
 * call, while the returned operation completes when the player steps a frame. The event list and
 * the scene registrations outlive a single test, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/di/LifetimeScope.h"
#include "engine/scene/Scenes.h"

using namespace engine;

namespace {

// One list for the whole process, created on first use. It is returned by reference so that tests
// can clear it between phases and look only at what follows.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Writes each callback with its object's name, so an entry such as "awake:Camera" shows both what
// happened and to whom. A callback that never ran simply leaves no entry.
class Probe : public Component {
public:
    Probe() = default;

protected:
    void OnAfterLoad() override { Events().push_back("afterload:" + Name()); }
    void Awake() override { Events().push_back("awake:" + Name()); }
    void OnDestroy() override { Events().push_back("destroy:" + Name()); }
};

// Stands in for a scope component that other scenes look up.
class ScopeProbe : public Component {
public:
    ScopeProbe() = default;
};

// A distinct type with no behaviour of its own, so that lookups by type can only find the scope
// this test put there.
class GameplayScope : public LifetimeScope {
    ENGINE_TYPE_NAME(GameplayScope)
    GameplayScope() = default;
};

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        Scenes::ClearRegistrations();
        // The builder runs when a scene of that name is loaded, not at registration; it fills the
        // scene it is handed.
        Scenes::Register("Bootstrap", [](Scene& scene) {
            GameObject::Create("Bootstrapper", scene).AddComponent<Probe>();
            GameObject::Create("LoadingScreen", scene).AddComponent<Probe>();
        });
        Scenes::Register("GameScene", [](Scene& scene) {
            auto& scope = GameObject::Create("CoreGameplayScope", scene);
            scope.AddComponent<Probe>();
            scope.AddComponent<ScopeProbe>();
            auto& hidden = GameObject::Create("Hidden", &scope);
            hidden.AddComponent<Probe>();
            // The probe on this inactive child reports afterload but not awake, which lets the
            // tests tell a loaded object from a woken one.
            hidden.SetActive(false);
            GameObject::Create("Camera", scene).AddComponent<Probe>();
        });
    }
    void TearDown() override { Scenes::ClearRegistrations(); }

    Player player;
};

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (auto* object : objects) {
        names.push_back(object->Name());
    }
    return names;
}

TEST_F(ScenesTest, ASceneLoadedWithoutActivationWakesNothingUntilActivated) {
    // The last argument turns activation off: the load may succeed, but the objects stay asleep
    // until ActivateAsync.
    auto handle = Scenes::LoadSceneAsync("GameScene", LoadSceneMode::Additive, false);
    ASSERT_TRUE(handle.IsValid());
    player.StepFrame();
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    Scene* scene = handle.Result().scene.Get();
    ASSERT_NE(scene, nullptr);
    // Entries follow creation order, with the child between its parent and the next root. There is
    // no awake entry yet.
    EXPECT_EQ(Events(), (std::vector<std::string>{"afterload:CoreGameplayScope", "afterload:Hidden",
                                                  "afterload:Camera"}));
    // Hidden is a child of CoreGameplayScope and so is no root, although it did get its afterload
    // callback.
    EXPECT_EQ(Names(scene->RootObjects()), (std::vector<std::string>{"CoreGameplayScope", "Camera"}));
    // Asleep but loaded: the lookups across scenes already see it, the inactive child included.
    EXPECT_NE(Scenes::FindLive<ScopeProbe>(), nullptr);
    const auto all = Names(Scenes::AllObjects());
    EXPECT_NE(std::find(all.begin(), all.end(), "Hidden"), all.end());

    Events().clear();
    auto activation = handle.Result().ActivateAsync();
    // Waking happens inside ActivateAsync itself, before any frame is stepped. Only the completion
    // of the operation waits for the next frame.
    EXPECT_EQ(Events(), (std::vector<std::string>{"awake:CoreGameplayScope", "awake:Camera"}));
    EXPECT_FALSE(activation.IsCompleted());
    player.StepFrame();
    EXPECT_TRUE(activation.IsCompletedSuccessfully());

    Scenes::SetActiveScene(*scene);
    EXPECT_EQ(&SceneManager::GetActiveScene(), scene);
}

TEST_F(ScenesTest, UnloadingDestroysExactlyThatScenesObjects) {
    auto boot = Scenes::LoadSceneAsync("Bootstrap");
    auto game = Scenes::LoadSceneAsync("GameScene");
    // One frame finishes both loads started above, and both scenes stay open side by side.
    player.StepFrame();
    auto& kept = GameObject::Create("ApplicationScope", *boot.Result().scene);
    kept.AddComponent<Probe>();
    // Takes the object out of reach of the unload of Bootstrap, the scene it was created in. Its
    // probe must therefore add no destroy entry below.
    kept.DontDestroyOnLoad();
    Events().clear();

    auto unload = Scenes::UnloadSceneAsync("Bootstrap");
    EXPECT_EQ(Events(), (std::vector<std::string>{"destroy:Bootstrapper", "destroy:LoadingScreen"}));
    EXPECT_FALSE(unload.IsCompleted());  // resumes at update timing
    player.StepFrame();
    EXPECT_TRUE(unload.IsCompletedSuccessfully());
    EXPECT_EQ(SceneManager::GetSceneByName("Bootstrap"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("GameScene"), nullptr);
    // A Ref tests true only while its object is alive, so this checks survival and not just a
    // non-null address.
    EXPECT_TRUE(Ref<GameObject>(kept));
    EXPECT_EQ(Names(game.Result().scene->RootObjects()),
              (std::vector<std::string>{"CoreGameplayScope", "Camera"}));

    // Unloading by handle.
    Events().clear();
    auto byHandle = Scenes::UnloadSceneAsync(game);
    // The handle goes invalid as soon as the unload starts, before its operation completes.
    EXPECT_FALSE(game.IsValid());
    EXPECT_EQ(Events().size(), 2u);  // the awake children of the game scene; the hidden one never woke
    EXPECT_EQ(SceneManager::GetSceneByName("GameScene"), nullptr);
    EXPECT_TRUE(Ref<GameObject>(kept));
    player.StepFrame();
    EXPECT_TRUE(byHandle.IsCompletedSuccessfully());

    // Bootstrap is already gone, so the operation is faulted at once, with no frame needed.
    EXPECT_TRUE(Scenes::UnloadSceneAsync("Bootstrap").IsFaulted());
}

TEST_F(ScenesTest, AScopeInADeferredSceneBuildsOnActivationAndGoesWithTheUnload) {
    Scenes::Register("ScopedScene",
                     [](Scene& scene) { GameObject::Create("Scope", scene).AddComponent<GameplayScope>(); });
    auto handle = Scenes::LoadSceneAsync("ScopedScene", LoadSceneMode::Additive, false);
    player.StepFrame();
    auto* scope = Scenes::FindLive<GameplayScope>();
    ASSERT_NE(scope, nullptr);
    EXPECT_FALSE(scope->IsBuilt());
    // The two lookups differ before activation: FindLive sees the loaded component, while
    // LifetimeScope::Find gives null until the scope is built.
    EXPECT_EQ(LifetimeScope::Find<GameplayScope>(), nullptr);

    auto activation = handle.Result().ActivateAsync();
    EXPECT_TRUE(scope->IsBuilt());
    EXPECT_EQ(LifetimeScope::Find<GameplayScope>(), scope);

    // The unload starts before any frame has completed the activation. The single step below must
    // finish both operations.
    auto unload = Scenes::UnloadSceneAsync("ScopedScene");
    EXPECT_EQ(Scenes::FindLive<GameplayScope>(), nullptr);
    EXPECT_EQ(LifetimeScope::Find<GameplayScope>(), nullptr);
    player.StepFrame();
    EXPECT_TRUE(activation.IsCompletedSuccessfully());
    EXPECT_TRUE(unload.IsCompletedSuccessfully());
}

TEST_F(ScenesTest, SingleModeReplacesTheOpenScenes) {
    Scenes::LoadSceneAsync("Bootstrap").WaitForCompletion();
    // WaitForCompletion drives the load to its end without StepFrame. Bootstrap must be closed by
    // then, leaving one scene.
    Scenes::LoadSceneAsync("GameScene", LoadSceneMode::Single).WaitForCompletion();
    const auto scenes = SceneManager::LoadedScenes();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]->Name(), "GameScene");
}

TEST_F(ScenesTest, AMissingKeyLogsAnErrorAndGivesNoHandle) {
    LogCapture log;
    auto handle = Scenes::LoadSceneAsync("Example");
    // An unregistered key gives an invalid handle rather than a failed one, so there is no status
    // to ask for; the logged error names the key.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(log.Contains(LogType::Error, "Example"));
}

TEST_F(ScenesTest, AFailingBuilderLeavesNoScene) {
    Scenes::Register("Broken", [](Scene& scene) {
        // An object exists before the builder throws, so the failure hits a half-filled scene.
        // That scene must not stay listed, and its probe must never wake.
        GameObject::Create("Partial", scene).AddComponent<Probe>();
        throw InvalidOperationException("broken scene");
    });
    auto handle = Scenes::LoadSceneAsync("Broken");
    player.StepFrame();
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(SceneManager::GetSceneByName("Broken"), nullptr);
    EXPECT_TRUE(std::find(Events().begin(), Events().end(), "awake:Partial") == Events().end());
}

}  // namespace
