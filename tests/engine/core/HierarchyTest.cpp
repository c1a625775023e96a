/*
 * Tests the object tree: component queries up and down, sibling order, reparenting, ownership by
 * scenes, and the Ref handles that outlive their targets. One fixture builds a small tree with an
 * inactive branch and a disabled component, and query results are read as a string of labels, so
 * both membership and order are checked. Inactivity hides an object from searches through the tree
 * and the scenes unless the search asks for inactive ones; a disabled component is found either
 * way.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Unrelated to Component by inheritance. A Marker is both, so it can be queried and held by either
// type.
class ITagged {
public:
    virtual ~ITagged() = default;
};

class Marker : public Behaviour, public ITagged {
public:
    explicit Marker(std::string label) : label(std::move(label)) {}
    std::string label;
};

class Other : public Component {};

// Joins the labels with single spaces and gives an empty string for an empty result.
std::string Labels(const std::vector<Marker*>& markers) {
    std::string text;
    for (Marker* m : markers) {
        text += (text.empty() ? "" : " ") + m->label;
    }
    return text;
}

// Root(r1, r2)
//   A(a)              A1 inactive(a1) > A1x(a1x)
//   B disabled-marker(b)  > B1(b1)
class HierarchyTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.AddComponent<Marker>("r1");
        // Placed between the two markers, so a query by type has to step over it and the full
        // component list has it at index 1.
        root.AddComponent<Other>();
        root.AddComponent<Marker>("r2");
        a.AddComponent<Marker>("a");
        a1.AddComponent<Marker>("a1");
        a1x.AddComponent<Marker>("a1x");
        // Switches off A1 only; A1x keeps its own flag but is inactive in the hierarchy through
        // its parent.
        a1.SetActive(false);
        b.AddComponent<Marker>("b").SetEnabled(false);
        b1.AddComponent<Marker>("b1");
    }
    // Members are initialised in the order they are declared: the player comes before the first
    // object, and each parent before its children, which take its address.
    Player player;
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", &root);
    GameObject& a1 = GameObject::Create("A1", &a);
    GameObject& a1x = GameObject::Create("A1x", &a1);
    GameObject& b = GameObject::Create("B", &root);
    GameObject& b1 = GameObject::Create("B1", &b);
};

TEST_F(HierarchyTest, QueriesWalkDepthFirstInSiblingAndComponentOrder) {
    EXPECT_EQ(Labels(root.GetComponents<Marker>()), "r1 r2");
    EXPECT_EQ(root.GetComponent<Marker>()->label, "r1");
    // A1 and A1x are missing as inactive, while b is listed although its component is disabled.
    EXPECT_EQ(Labels(root.GetComponentsInChildren<Marker>()), "r1 r2 a b b1");
    EXPECT_EQ(Labels(root.GetComponentsInChildren<Marker>(true)), "r1 r2 a a1 a1x b b1");
    EXPECT_EQ(a1x.GetComponentInChildren<Marker>(), nullptr);  // inactive in the hierarchy itself
    EXPECT_EQ(a1x.GetComponentInChildren<Marker>(true)->label, "a1x");
    EXPECT_EQ(b1.GetComponentInParent<Marker>()->label, "b1");
    EXPECT_EQ(b.GetComponentInParent<Marker>()->label, "b");  // disabled still counts
    // Going up, the nearest object comes first, but the components of one object keep their own
    // order, hence r1 before r2.
    EXPECT_EQ(Labels(b1.GetComponentsInParent<Marker>()), "b1 b r1 r2");
    EXPECT_EQ(a1x.GetComponentInParent<Marker>()->label, "a");  // inactive self and parent are skipped
    EXPECT_EQ(a1x.GetComponentInParent<Marker>(true)->label, "a1x");
    // Interfaces and the Component base work as query types.
    EXPECT_EQ(root.GetComponentsInChildren<ITagged>(true).size(), 7u);
    // Component matches everything on the root: r1, the Other and r2.
    EXPECT_EQ(root.GetComponents<Component>().size(), 3u);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), root.GetComponents<Component>()[1]);
    Other* other = nullptr;
    EXPECT_FALSE(a.TryGetComponent(other));
}

TEST_F(HierarchyTest, SiblingOrderMoves) {
    auto& c = GameObject::Create("C", &root);
    auto names = [this] {
        std::string text;
        for (GameObject* child : root.Children()) {
            text += child->Name();
        }
        return text;
    };
    EXPECT_EQ(names(), "ABC");
    c.SetAsFirstSibling();
    EXPECT_EQ(names(), "CAB");
    // The index is the place after the move: C leaves the front and ends up between A and B.
    c.SetSiblingIndex(1);
    EXPECT_EQ(names(), "ACB");
    a.SetAsLastSibling();
    EXPECT_EQ(names(), "CBA");
    // An index past the end is clamped to the last place when moving, whereas GetChild below
    // throws for one equal to the count.
    a.SetSiblingIndex(99);
    EXPECT_EQ(names(), "CBA");
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    EXPECT_EQ(&root.GetChild(0), &c);
    EXPECT_THROW(root.GetChild(3), ArgumentOutOfRangeException);
    // Components of the moved children follow the new order.
    EXPECT_EQ(Labels(root.GetComponentsInChildren<Marker>()), "r1 r2 b b1 a");
}

TEST_F(HierarchyTest, ReparentingChecksCyclesAndRewakesActivity) {
    // A1x is a descendant of the root, so this would close a loop. The next line is the shortest
    // loop, an object under itself.
    EXPECT_THROW(root.SetParent(&a1x), ArgumentException);
    EXPECT_THROW(a.SetParent(&a), ArgumentException);
    // B1 was active under B. The new parent is inactive, which reaches B1 and its marker without
    // changing B1's own flag, as its return to the top level shows.
    b1.SetParent(&a1);
    EXPECT_FALSE(b1.ActiveInHierarchy());
    EXPECT_FALSE(b1.GetComponent<Marker>()->IsActiveAndEnabled());
    b1.SetParent(nullptr);
    EXPECT_TRUE(b1.ActiveInHierarchy());
    EXPECT_EQ(&b1.Root(), &b1);
    // An object that loses its parent is added as the last root of the scene.
    EXPECT_EQ(SceneManager::GetActiveScene().RootObjects().back(), &b1);
    EXPECT_TRUE(a1x.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(a1x));
}

TEST_F(HierarchyTest, ScenesOwnRootsAndSearchInLoadOrderIncludingKeptObjects) {
    Scene& second = Scene::Create("Second");
    auto& inSecond = GameObject::Create("InSecond", second);
    inSecond.AddComponent<Marker>("s");
    auto& kept = GameObject::Create("Kept");
    kept.AddComponent<Marker>("k");
    kept.DontDestroyOnLoad();
    EXPECT_TRUE(kept.IsDontDestroyOnLoad());
    EXPECT_EQ(&kept.GetScene(), &SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(&a1x.GetScene(), &SceneManager::GetActiveScene());
    // The scene that holds the kept objects is not counted.
    EXPECT_EQ(SceneManager::SceneCount(), 2u);

    EXPECT_EQ(Labels(SceneManager::FindObjectsOfType<Marker>()), "r1 r2 a b b1 s k");
    EXPECT_EQ(Labels(SceneManager::FindObjectsOfType<Marker>(true)), "r1 r2 a a1 a1x b b1 s k");
    EXPECT_EQ(SceneManager::FindObjectOfType<Other>(), root.GetComponent<Other>());
    // The six objects of the fixture, InSecond and Kept.
    EXPECT_EQ(SceneManager::FindAllObjects(true).size(), 8u);

    // A child keeps to its root's scene; keeping a child keeps its whole tree.
    b1.DontDestroyOnLoad();
    EXPECT_TRUE(root.IsDontDestroyOnLoad());
    // A is a child, and a child cannot be moved away from its root's scene.
    EXPECT_THROW(SceneManager::MoveGameObjectToScene(a, second), ArgumentException);

    // Taken before the unload, because the plain references are of no use after it.
    Ref<GameObject> gone(inSecond);
    Ref<Scene> secondRef(second);
    SceneManager::UnloadScene(second);
    EXPECT_FALSE(gone.IsAlive());
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
    EXPECT_THROW(SceneManager::UnloadScene(SceneManager::DontDestroyOnLoadScene()), ArgumentException);
}

TEST(RefTest, HandlesStayComparableAndHashableAfterTheirTargetIsFreed) {
    Player player;
    auto& go = GameObject::Create("A");
    auto& marker = go.AddComponent<Marker>("m");
    Ref<GameObject> object(go);
    Ref<Marker> component(marker);
    Ref<Component> asBase = component;
    // The interface part of a marker may lie at another address than its Component part, yet the
    // handles compare equal: the target's identity counts, not the pointer value.
    Ref<ITagged> asInterface(static_cast<ITagged*>(&marker));
    std::unordered_set<Ref<Component>> set{asBase};

    EXPECT_TRUE(asBase == component);
    EXPECT_TRUE(asInterface == component);
    EXPECT_EQ(asInterface.Get(), static_cast<ITagged*>(&marker));
    EXPECT_EQ(asBase.As<Marker>().Get(), &marker);
    // A cast to a type the target does not have gives an empty handle instead of throwing.
    EXPECT_EQ(asBase.As<Other>().Get(), nullptr);
    EXPECT_EQ(component->label, "m");

    // Frees the component together with its object, so both plain references are dead from here
    // on.
    Object::DestroyImmediate(go);
    // A new object may take the freed slot; the old handles must not see it.
    auto& successor = GameObject::Create("B");
    successor.AddComponent<Marker>("n");
    for (bool alive : {object.IsAlive(), component.IsAlive(), asBase.IsAlive(), asInterface.IsAlive()}) {
        EXPECT_FALSE(alive);
    }
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_TRUE(object == nullptr);
    EXPECT_FALSE(static_cast<bool>(component));
    // Equality and hash have to stay as they were while the target lived, or the set could no
    // longer find its own entry.
    EXPECT_TRUE(asBase == component);
    EXPECT_TRUE(set.contains(component));
    // The successor's marker is a different key even if it was made in the same memory.
    EXPECT_FALSE(set.contains(Ref<Component>(successor.GetComponent<Marker>())));
    // Member access through a dead handle throws, whereas Get gives null.
    EXPECT_THROW(static_cast<void>(component->label), ObjectDisposedException);
    EXPECT_FALSE(Ref<GameObject>().IsAlive());
}

}  // namespace
}  // namespace engine
