// The hierarchy caches world placement, activation in the hierarchy and sibling positions; each
// test changes what a cached value depends on after it was read, then reads it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NearExpect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

using testing::ExpectNear;

// A chain of `depth` objects, each one unit right of its parent.
std::vector<GameObject*> Chain(int depth, GameObject* parent = nullptr) {
    std::vector<GameObject*> chain;
    for (int i = 0; i < depth; ++i) {
        GameObject& o = GameObject::Create("Link" + std::to_string(i), parent);
        // Below a parent at the origin, or none, link i stands at x = i + 1: chain[20] at 21 and
        // the last of 40 at 40.
        o.GetTransform().SetLocalPosition({1, 0, 0});
        chain.push_back(&o);
        // The parameter doubles as the cursor, so the next object hangs below this one.
        parent = &o;
    }
    return chain;
}

TEST(CachedHierarchy, WorldPlacementFollowsEveryChangeAboveAfterItWasRead) {
    Player player;
    auto chain = Chain(40);
    Transform& leaf = chain.back()->GetTransform();
    Transform& middle = chain[20]->GetTransform();
    // These reads come before any change on purpose of the check: without them a write that failed
    // to reach a cached descendant would go unnoticed.
    ExpectNear(leaf.Position(), {40, 0, 0});
    ExpectNear(middle.Position(), {21, 0, 0});

    chain[0]->GetTransform().SetLocalPosition({5, 1, 0});
    ExpectNear(leaf.Position(), {44, 1, 0});
    // chain[10] itself stays put; the 29 links below it, 11 to 39, now step two units instead of
    // one.
    chain[10]->GetTransform().SetLocalScale({2, 2, 2});
    ExpectNear(leaf.Position(), {44 + 29, 1, 0});
    ExpectNear(leaf.LossyScale(), {2, 2, 2});
    // chain[5] stands at x 10, y 1 after the move of the first link. A quarter turn about z points
    // its child's offset up, which puts chain[6] at 10, 2.
    chain[5]->GetTransform().SetLocalEulerAngles({0, 0, 90});
    ExpectNear(chain[6]->GetTransform().Position(), {10, 2, 0});
    testing::ExpectSameRotation(leaf.Rotation(), Quaternion::Euler({0, 0, 90}));
    // A world write in the middle moves what is below and keeps what is above.
    middle.SetPosition({0, 0, 7});
    ExpectNear(middle.Position(), {0, 0, 7});
    // The parent maps the new world point back to the local position, so the world write must have
    // been converted through the parent's placement.
    ExpectNear(chain[19]->GetTransform().InverseTransformPoint(middle.Position()), middle.LocalPosition());
    ExpectNear(leaf.TransformPoint({0, 0, 0}), leaf.Position());
}

TEST(CachedHierarchy, ReparentingADeepTreeMovesItsWorldPlacementAndActivation) {
    Player player;
    GameObject& left = GameObject::Create("Left");
    GameObject& right = GameObject::Create("Right");
    right.GetTransform().SetPosition({100, 0, 0});
    auto chain = Chain(30, &left);
    Transform& leaf = chain.back()->GetTransform();
    ExpectNear(leaf.Position(), {30, 0, 0});
    EXPECT_TRUE(chain.back()->ActiveInHierarchy());

    right.SetActive(false);
    // false keeps the local position: 100 from the new parent plus 30 links is 130.
    chain[0]->SetParent(&right, false);
    ExpectNear(leaf.Position(), {130, 0, 0});
    EXPECT_FALSE(chain.back()->ActiveInHierarchy());

    right.GetTransform().SetPosition({200, 0, 0});
    ExpectNear(leaf.Position(), {230, 0, 0});
    // true keeps the world position, so the first link's local x becomes 201 and the leaf stays at
    // 230. Moving the former parent afterwards must have no effect.
    chain[0]->SetParent(nullptr, true);
    ExpectNear(leaf.Position(), {230, 0, 0});
    EXPECT_TRUE(chain.back()->ActiveInHierarchy());
    right.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(leaf.Position(), {230, 0, 0});
}

class Recorder : public Behaviour {
public:
    // The list is borrowed and has to outlive the component, which still writes to it when it is
    // disabled at shutdown.
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    std::vector<std::string>* log;

protected:
    void OnEnable() override { log->push_back("enable " + Name()); }
    void OnDisable() override { log->push_back("disable " + Name()); }
};

TEST(CachedHierarchy, ActivationChangesUnderACachedParentReachEveryDescendant) {
    std::vector<std::string> log;  // outlives the player, whose shutdown disables the recorder
    Player player;
    auto chain = Chain(12);
    for (GameObject* o : chain) {
        EXPECT_TRUE(o->ActiveInHierarchy());
    }
    chain.back()->AddComponent<Recorder>(&log);

    // Links 0 to 2 stay active; 3 is off by its own flag and 4 to 11 through it.
    chain[3]->SetActive(false);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i]->ActiveInHierarchy(), i < 3) << i;
    }
    // Changes below an inactive object do not wake anything.
    chain[8]->SetActive(false);
    chain[8]->SetActive(true);
    EXPECT_FALSE(chain.back()->ActiveInHierarchy());
    chain[3]->SetActive(true);
    EXPECT_TRUE(chain.back()->ActiveInHierarchy());
    // Toggling chain[8] under the inactive chain[3] adds no entry: the recorder hears only of
    // changes in its effective state.
    EXPECT_EQ(log, (std::vector<std::string>{"enable Link11", "disable Link11", "enable Link11"}));

    // Scenes: an object of a scene created asleep wakes with the scene.
    Scene& later = Scene::Create("Later", false);
    GameObject& sleeper = GameObject::Create("Sleeper", later);
    auto below = Chain(3, &sleeper);
    EXPECT_FALSE(below.back()->ActiveInHierarchy());
    // No flag below the sleeper is touched; the scene alone held the chain back.
    later.Activate();
    EXPECT_TRUE(below.back()->ActiveInHierarchy());
    // The search up from the new chain ends at its root without a match, as the recorder sits in
    // the other chain.
    EXPECT_EQ(below.back()->GetComponentInParent<Recorder>(), nullptr);
}

// Used with children that have one-letter names, so their order reads as a single word.
std::string Names(const GameObject& parent) {
    std::string text;
    for (GameObject* child : parent.Children()) {
        text += child->Name();
    }
    return text;
}

TEST(CachedHierarchy, SiblingIndicesStayExactThroughMovesRemovalsAndReparenting) {
    Player player;
    GameObject& parent = GameObject::Create("P");
    GameObject& other = GameObject::Create("Q");
    std::vector<GameObject*> kids;
    for (char c = 'a'; c <= 'f'; ++c) {
        kids.push_back(&GameObject::Create(std::string(1, c), &parent));
    }
    auto expectIndices = [&parent] {
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            EXPECT_EQ(parent.GetChild(i).GetSiblingIndex(), static_cast<int>(i));
        }
    };
    // Takes e out of index 4 and puts it in at 1, so b, c and d each move one place back.
    kids[4]->SetSiblingIndex(1);
    EXPECT_EQ(Names(parent), "aebcdf");
    expectIndices();
    kids[0]->SetAsLastSibling();
    EXPECT_EQ(Names(parent), "ebcdfa");
    // c leaves for the other parent and b is destroyed, both ahead of f, whose index drops from 4
    // to 2.
    kids[2]->SetParent(&other);
    Object::DestroyImmediate(kids[1]);
    EXPECT_EQ(Names(parent), "edfa");
    EXPECT_EQ(parent.ChildCount(), 4u);
    EXPECT_EQ(kids[5]->GetSiblingIndex(), 2);
    expectIndices();
    kids[2]->SetParent(&parent);
    kids[2]->SetAsFirstSibling();
    EXPECT_EQ(Names(parent), "cedfa");
    expectIndices();
    EXPECT_EQ(&parent.GetChild(4), kids[0]);
    // Roots have sibling indices too, and Q was created right after P.
    EXPECT_EQ(other.GetSiblingIndex(), parent.GetSiblingIndex() + 1);
}

// Destroys its own object and the next root when it updates.
class Destroyer : public Behaviour {
public:
    GameObject* next = nullptr;

protected:
    void Update() override {
        if (next != nullptr) {
            // Gone at once, in the middle of the walk, whereas the component's own object below is
            // only marked and goes at the end of the frame.
            Object::DestroyImmediate(next);
        }
        Object::Destroy(GetGameObject());
    }
};

TEST(CachedHierarchy, RootsDestroyedWhileTheSceneIsWalkedLeaveTheOthersInOrder) {
    Player player;
    Scene& scene = SceneManager::GetActiveScene();
    // Counted first, so the checks hold whatever roots the scene already has.
    std::size_t before = scene.RootCount();
    std::vector<GameObject*> roots;
    for (int i = 0; i < 10; ++i) {
        roots.push_back(&GameObject::Create("R" + std::to_string(i)));
    }
    roots[2]->AddComponent<Destroyer>().next = roots[3];
    roots[7]->AddComponent<Destroyer>();
    int seen = 0;
    for (GameObject* root : scene.RootObjects()) {
        root->VisitPreOrder(true, [&seen](const GameObject&) {
            ++seen;
            return true;
        });
    }
    EXPECT_EQ(seen, static_cast<int>(before) + 10);
    player.StepFrame();
    std::string names;
    for (GameObject* root : scene.RootObjects()) {
        names += root->Name() + " ";
    }
    EXPECT_NE(names.find("R0 R1 R4 R5 R6 R8 R9 "), std::string::npos) << names;
    // R2 and R7 destroy themselves and R2 takes R3 along, which leaves seven of the ten. R9 moves
    // from the tenth place to the seventh, index 6.
    EXPECT_EQ(scene.RootCount(), before + 7);
    EXPECT_EQ(roots[9]->GetSiblingIndex(), static_cast<int>(before) + 6);
}

}  // namespace
}  // namespace engine
