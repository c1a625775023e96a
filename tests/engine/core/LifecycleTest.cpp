/*
 * Pins down the order in which a component's hooks run, from its addition to its destruction.
 * Probes append each hook to one shared list; a test acts on the tree or steps the player, then
 * takes the list and compares it with what is expected. Actions placed inside hooks change the
 * tree while it is being walked. On an active object Awake and OnEnable run at once, Start waits
 * for the next frame, and OnDestroy goes only to components that have been awake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;
// Hooks can still write here while a test's player is torn down; what they leave behind is cleared
// by the next SetUp.
Events events;

// Records every hook as "<label>.<Hook>"; optional actions run inside chosen hooks.
class Probe : public Behaviour {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}

    // Empty unless a test sets them. The hook is noted before its action runs, so whatever the
    // action sets off appears after it in the list.
    std::function<void()> onAwake;
    std::function<void()> onEnable;
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

protected:
    void Awake() override {
        Note("Awake");
        Run(onAwake);
    }
    void OnEnable() override {
        Note("OnEnable");
        Run(onEnable);
    }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        Run(onUpdate);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        Run(onDestroy);
    }
    void OnAfterLoad() override { Note("OnAfterLoad"); }

private:
    void Note(const char* hook) { events.push_back(label_ + "." + hook); }
    static void Run(const std::function<void()>& action) {
        // Calling an empty std::function would throw std::bad_function_call out of the hook.
        if (action) {
            action();
        }
    }
    std::string label_;
};

// Notes "<label>.token" when the component's destruction token is cancelled.
void WatchToken(Component& component, const std::string& label) {
    // The label is copied into the callback, which runs later, during the component's destruction.
    component.DestroyCancellationToken().Register([label] { events.push_back(label + ".token"); });
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    // Returns the list and leaves it empty, so each check covers only what happened since the
    // previous one.
    Events Take() { return std::exchange(events, {}); }
    Player player;
};

TEST_F(LifecycleTest, AwakeAndEnableAtAddThenStartBeforeTheFirstUpdateAndLateUpdateAfterAllUpdates) {
    auto& go = GameObject::Create("A");
    go.AddComponent<Probe>("a");
    go.AddComponent<Probe>("b");
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    player.StepFrame();
    // Each phase goes through all the components before the next begins: both Starts, then both
    // Updates, then both LateUpdates.
    EXPECT_EQ(Take(), (Events{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    player.StepFrame();
    EXPECT_EQ(Take(), (Events{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveChildWakesOnlyAtItsFirstActivationAndStartsOnce) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent);
    child.SetActive(false);
    // On an inactive object the component is added without any hook, and the frame passes it by.
    child.AddComponent<Probe>("c");
    player.StepFrame();
    EXPECT_TRUE(Take().empty());

    parent.SetActive(false);
    child.SetActive(true);  // still inactive in the hierarchy
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(Take().empty());

    // The flags of parent and child are both on only now, so the hooks owed since AddComponent run
    // here, without a frame being stepped.
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Events{"c.Awake", "c.OnEnable"}));
    player.StepFrame();
    EXPECT_EQ(Take(), (Events{"c.Start", "c.Update", "c.LateUpdate"}));

    parent.SetActive(false);
    EXPECT_EQ(Take(), (Events{"c.OnDisable"}));
    player.StepFrame();
    parent.SetActive(true);
    player.StepFrame();
    // Waking again brings OnEnable but neither Awake nor Start, which the component has already
    // had.
    EXPECT_EQ(Take(), (Events{"c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButGetsNoEnableOrUpdatesAndIsStillFound) {
    auto& go = GameObject::Create("A");
    auto& probe = go.AddComponent<Probe>("p");
    // p was added to an active object and has already had OnEnable, so disabling it gives
    // OnDisable.
    probe.SetEnabled(false);
    auto& late = GameObject::Create("B");
    late.SetActive(false);
    auto& disabledEarly = late.AddComponent<Probe>("q");
    // Disabled before its object ever woke, so q gets Awake on activation but neither OnEnable nor
    // OnDisable.
    disabledEarly.SetEnabled(false);
    late.SetActive(true);
    EXPECT_EQ(Take(), (Events{"p.Awake", "p.OnEnable", "p.OnDisable", "q.Awake"}));

    player.StepFrames(2);
    // p was enabled for a while but disabled again before the first frame, so it has no Start
    // either.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(go.GetComponentInChildren<Probe>(), &probe);
    EXPECT_EQ(late.GetComponentsInChildren<Probe>().size(), 1u);

    // OnEnable follows at once; Start, still owed, waits for the next frame.
    disabledEarly.SetEnabled(true);
    EXPECT_EQ(Take(), (Events{"q.OnEnable"}));
    player.StepFrame();
    EXPECT_EQ(Take(), (Events{"q.Start", "q.Update", "q.LateUpdate"}));
}

TEST_F(LifecycleTest, HooksThatChangeActivityMidWalkLeaveConsistentStates) {
    auto& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    auto& first = parent.AddComponent<Probe>("a");
    parent.AddComponent<Probe>("b");
    auto& child = GameObject::Create("Child", &parent);
    child.AddComponent<Probe>("c");
    first.onEnable = [&] {
        first.onEnable = nullptr;
        parent.SetActive(false);  // undo the activation from inside it
    };
    parent.SetActive(true);
    // The walk wakes nothing after a: the parent is inactive again when b and the child's c would
    // have their turn. a had been enabled, so it gets its OnDisable.
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    player.StepFrame();
    EXPECT_TRUE(Take().empty());

    // The component at index 1 is b, which has not been awake so far. Its Awake removes the child
    // that the same activation has yet to reach.
    parent.GetComponents<Probe>()[1]->onAwake = [&] { Object::DestroyImmediate(child); };
    parent.SetActive(true);
    // c was never woken and leaves no trace, not even an OnDestroy. a had its Awake in the first
    // attempt and does not get it again.
    EXPECT_EQ(Take(), (Events{"a.OnEnable", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(parent.ChildCount(), 0u);
    player.StepFrame();
    // a was not enabled during any earlier frame, so its Start is still owed and comes here
    // together with b's.
    EXPECT_EQ(Take(), (Events{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateStartsInTheNextFrame) {
    auto& go = GameObject::Create("A");
    auto& first = go.AddComponent<Probe>("a");
    player.StepFrame();
    Take();
    first.onUpdate = [&] {
        first.onUpdate = nullptr;
        go.AddComponent<Probe>("b");
    };
    player.StepFrame();
    // b wakes in the middle of a's Update but is left out of the rest of this frame, LateUpdate
    // included.
    EXPECT_EQ(Take(), (Events{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    player.StepFrame();
    EXPECT_EQ(Take(), (Events{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame) {
    auto& go = GameObject::Create("A");
    go.AddComponent<Probe>("a");
    auto& other = GameObject::Create("B").AddComponent<Probe>("b");
    player.StepFrame();
    Take();
    Ref<GameObject> ref(go);
    other.onUpdate = [&] {
        other.onUpdate = nullptr;
        // Only marks the object. a has already been updated when b's Update gets here, so it is
        // a.LateUpdate that shows the mark has no effect yet.
        Object::Destroy(ref.Get());
        EXPECT_TRUE(ref.IsAlive());
    };
    player.StepFrame();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
    // The doomed object still updates in the frame of the call.
    EXPECT_EQ(Take(),
              (Events{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    // Only B is left.
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 1u);
}

TEST_F(LifecycleTest, ImmediateDestroyOfATreeDisablesAllThenDestroysPreOrderWithTokensCancelledFirst) {
    auto& root = GameObject::Create("Root");
    auto& child = GameObject::Create("Child", &root);
    auto& grandchild = GameObject::Create("Grandchild", &child);
    auto& sleeping = GameObject::Create("Sleeping", &root);
    sleeping.SetActive(false);
    // The token is watched on each of the four probes, so the list shows where cancellation falls
    // between the hooks.
    for (auto [object, label] :
         {std::pair{&root, "r"}, {&child, "c"}, {&grandchild, "g"}, {&sleeping, "s"}}) {
        WatchToken(object->AddComponent<Probe>(label), label);
    }
    Ref<Component> token(grandchild.GetComponent<Probe>());
    Take();
    // Counted after the setup, so the difference below comes from the destruction alone.
    std::size_t live = Object::LiveCount();

    // Works in two passes: the first disables what is enabled in the whole tree, the second goes
    // through it in pre-order and cancels each token just before OnDestroy. A token callback
    // therefore meets a component that is disabled but has not had its OnDestroy.
    Object::DestroyImmediate(root);
    // The never-woken component gets no hooks, but its token is still cancelled.
    EXPECT_EQ(Take(), (Events{"r.OnDisable", "c.OnDisable", "g.OnDisable", "r.token", "r.OnDestroy",
                              "c.token", "c.OnDestroy", "g.token", "g.OnDestroy", "s.token"}));
    EXPECT_FALSE(token.IsAlive());
    EXPECT_EQ(Object::LiveCount(), live - 8);  // four objects and four components
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyHooksMayDestroyOrCreateOtherObjects) {
    auto& parent = GameObject::Create("Parent");
    auto& first = GameObject::Create("First", &parent).AddComponent<Probe>("1");
    GameObject::Create("Second", &parent).AddComponent<Probe>("2");
    auto& outsider = GameObject::Create("Outsider").AddComponent<Probe>("o");
    Ref<GameObject> second(parent.GetChild(1));
    first.onDestroy = [&] {
        // Second is already being destroyed with the parent, so this call neither repeats its
        // hooks nor moves them forward: 2.OnDestroy keeps its turn, after the outsider's hooks.
        Object::DestroyImmediate(second.Get());  // a sibling in the same dying tree
        // The outsider is not part of the dying tree, so both of its hooks run right here, inside
        // the OnDestroy of 1.
        Object::DestroyImmediate(&outsider.GetGameObject());
        // A child made under a dying parent gets no hooks at all; its label is absent from the
        // list.
        GameObject::Create("LateChild", &parent).AddComponent<Probe>("late");
    };
    Take();
    std::size_t live = Object::LiveCount();

    Object::DestroyImmediate(parent);
    Events got = Take();
    EXPECT_EQ(got, (Events{"1.OnDisable", "2.OnDisable", "1.OnDestroy", "o.OnDisable", "o.OnDestroy",
                           "2.OnDestroy"}));
    EXPECT_FALSE(second.IsAlive());
    // Parent, two children, the outsider with their components; the late child is freed with the tree.
    EXPECT_EQ(Object::LiveCount(), live - 7);
}

TEST_F(LifecycleTest, DestroyingAComponentAloneLeavesItsObjectAndSiblings) {
    auto& go = GameObject::Create("A");
    auto& a = go.AddComponent<Probe>("a");
    go.AddComponent<Probe>("b");
    Ref<Probe> ref(a);
    // A copy of the token, which can still be asked after the component has been freed.
    CancellationToken token = a.DestroyCancellationToken();
    player.StepFrame();
    Take();
    Object::Destroy(a);
    Object::Destroy(a);  // twice is one destruction
    // The destruction is only pending until the frame ends, so queries still find the component.
    EXPECT_EQ(go.GetComponent<Probe>(), &a);
    player.StepFrame();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(go.ComponentCount(), 1u);
    Events got = Take();
    // The doomed component is updated once more before it goes.
    EXPECT_EQ(got.front(), "a.Update");
    EXPECT_EQ(std::count(got.begin(), got.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "b.OnDestroy"), 0);
}

TEST_F(LifecycleTest, ComponentWhoseDestructionDestroysItsObjectStillGetsEveryHookOnce) {
    // A component's own destruction can take its object along from two places: the cancellation of
    // its token, which comes before OnDestroy, and OnDestroy itself.
    for (bool fromToken : {false, true}) {
        auto& go = GameObject::Create("A");
        auto& a = go.AddComponent<Probe>("a");
        go.AddComponent<Probe>("b");
        Ref<GameObject> ref(go);
        auto destroyObject = [&go] { Object::DestroyImmediate(go); };
        if (fromToken) {
            a.DestroyCancellationToken().Register(destroyObject);
        } else {
            a.onDestroy = destroyObject;
        }
        Take();
        // In both cases a has had its OnDisable before the callback runs, so the disabling of the
        // whole object that follows gives a hook to b only.
        Object::DestroyImmediate(a);
        // From the token, a's OnDestroy is still owed when the tree goes, so it runs with the tree's.
        Events expected = fromToken ? Events{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}
                                    : Events{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"};
        EXPECT_EQ(Take(), expected) << fromToken;
        EXPECT_FALSE(ref.IsAlive());
    }
}

TEST_F(LifecycleTest, BuildScopeRunsAfterLoadOverTheWholeTreeBeforeAnyAwake) {
    Ref<GameObject> root;
    {
        // While the scope is open the hooks are held back; leaving the block ends the build and
        // runs them.
        ObjectBuildScope scope;
        auto& r = GameObject::Create("Root");
        r.AddComponent<Probe>("r");
        auto& hidden = GameObject::Create("Hidden", &r);
        // Inactive objects take part in OnAfterLoad but are not woken, so h has a single event.
        hidden.SetActive(false);
        hidden.AddComponent<Probe>("h");
        GameObject::Create("Child", &r).AddComponent<Probe>("c");
        EXPECT_TRUE(r.IsBuilding());
        EXPECT_TRUE(Take().empty());
        // The name r ends with the block, while the handle can still be used after it.
        root = r;
    }
    EXPECT_EQ(Take(), (Events{"r.OnAfterLoad", "h.OnAfterLoad", "c.OnAfterLoad", "r.Awake", "r.OnEnable",
                              "c.Awake", "c.OnEnable"}));
    EXPECT_FALSE(root->IsBuilding());
}

TEST_F(LifecycleTest, NestedBuildWakesWithTheOuterOneAndADeferredSceneWakesOnActivation) {
    // false makes a scene that is not active yet; its objects stay asleep until Activate.
    Scene& loading = Scene::Create("Loading", false);
    {
        ObjectBuildScope outer;
        auto& holder = GameObject::Create("Holder");
        holder.AddComponent<Probe>("outer");
        {
            ObjectBuildScope inner;
            GameObject::Create("Part", &holder).AddComponent<Probe>("inner");
        }
        // Closing the inner scope runs OnAfterLoad for its own part only. Waking waits, because
        // the outer build is still open.
        EXPECT_EQ(Take(), (Events{"inner.OnAfterLoad"}));
        GameObject::Create("SceneRoot", loading).AddComponent<Probe>("scene");
        // Ends the build before the block does. inner has had its OnAfterLoad and is not told
        // again, and scene gets it without being woken. The end of the block adds no second round:
        // the next list begins with the Starts.
        outer.Commit();
        EXPECT_EQ(Take(), (Events{"outer.OnAfterLoad", "scene.OnAfterLoad", "outer.Awake", "outer.OnEnable",
                                  "inner.Awake", "inner.OnEnable"}));
    }
    player.StepFrame();
    EXPECT_EQ(Take(), (Events{"outer.Start", "inner.Start", "outer.Update", "inner.Update",
                              "outer.LateUpdate", "inner.LateUpdate"}));
    EXPECT_FALSE(loading.RootObjects()[0]->ActiveInHierarchy());
    // Activation wakes the root at once; no frame is stepped after it, so no Start is seen.
    loading.Activate();
    EXPECT_EQ(Take(), (Events{"scene.Awake", "scene.OnEnable"}));
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    auto& go = GameObject::Create("Faulty");
    auto& bad = go.AddComponent<Probe>("bad");
    go.AddComponent<Probe>("good");
    // The throw happens after the hook has been noted, so bad.Update is in the list although it
    // fails.
    bad.onUpdate = [] { throw InvalidOperationException("broken update"); };
    Take();
    player.StepFrame();
    // The failing component is not disabled: its LateUpdate follows in the same frame.
    EXPECT_EQ(Take(), (Events{"bad.Start", "good.Start", "bad.Update", "good.Update", "bad.LateUpdate",
                              "good.LateUpdate"}));
    EXPECT_TRUE(log.Contains(LogType::Exception, "broken update"));
    // Guards the call to back, which needs a list that is not empty.
    ASSERT_FALSE(log.Entries().empty());
    // The entry's context is the name of the object that holds the failing component.
    EXPECT_EQ(log.Entries().back().context, "Faulty");
}

TEST(PlayerTest, ShutdownDestroysEverythingAndTheNextPlayerStartsClean) {
    // A baseline to return to, so the check does not depend on the count being zero at the start.
    std::size_t before = Object::LiveCount();
    {
        Player player;
        // There can be one running player at a time. The failed attempt must leave the first one
        // working, as the calls below use it.
        EXPECT_THROW(Player second, InvalidOperationException);
        auto& kept = GameObject::Create("Kept");
        kept.AddComponent<Probe>("kept");
        kept.DontDestroyOnLoad();
        GameObject::Create("Plain").AddComponent<Probe>("plain");
        player.StepFrames(3);
        events.clear();
        player.Shutdown();
        // The scene's objects go first and the kept ones last, although Kept was created first.
        // Each of the two is disabled and destroyed before the next begins.
        EXPECT_EQ(events, (Events{"plain.OnDisable", "plain.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}));
        EXPECT_THROW(player.StepFrame(), InvalidOperationException);
    }
    EXPECT_EQ(Object::LiveCount(), before);
    Player next;
    // The first player stepped three frames, so 0 shows that the static counter starts again with
    // a new player.
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0u);
}

}  // namespace
}  // namespace engine
