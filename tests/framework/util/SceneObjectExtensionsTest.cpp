/*
 * Checks helpers that search and edit the object tree: finding components around an object or in a
 * scene, filling references, building paths, clearing children and moving transforms. The fixture
 * builds one small tree in a live player, and each test adds labelled components where it needs
 * them. Much of what is checked is search order and whether inactive objects count. The enable
 * event component is tested here too, on the same tree.
 */
#include "framework/util/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/util/EnableEventInvoker.h"
#include "framework/util/SceneExtensions.h"
#include "framework/util/TransformExtensions.h"

using framework::SceneExtensions;
using framework::SceneObjectExtensions;
using framework::TransformExtensions;

namespace {

// The label tells the tests which of several instances a search returned.
class Marker : public engine::Behaviour {
public:
    explicit Marker(std::string label = {}) : label(std::move(label)) {}
    std::string label;
};

// A second component type, used as a starting point for helpers that accept a component instead of
// an object.
class Other : public engine::Behaviour {};

// Dereferences every entry, so the list must hold no null pointers.
std::vector<std::string> Labels(const std::vector<Marker*>& markers) {
    std::vector<std::string> labels;
    for (const Marker* m : markers) {
        labels.push_back(m->label);
    }
    return labels;
}

// root(Marker "root") -> middle -> self -> { child(Marker "child") -> grandchild, hidden (inactive) }
class SceneObjectExtensionsTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, not the order written here. The
    // declarations must therefore keep the player first and each parent ahead of its children.
    SceneObjectExtensionsTest()
        : root(engine::GameObject::Create("Root")),
          middle(engine::GameObject::Create("Middle", &root)),
          self(engine::GameObject::Create("Self", &middle)),
          child(engine::GameObject::Create("Child", &self)),
          grandchild(engine::GameObject::Create("Grandchild", &child)),
          hidden(engine::GameObject::Create("Hidden", &self)) {
        hidden.SetActive(false);
    }

    engine::Player player;
    // These references own nothing. Once a test destroys an object, its reference and those to its
    // descendants must not be used.
    engine::GameObject& root;
    engine::GameObject& middle;
    engine::GameObject& self;
    engine::GameObject& child;
    engine::GameObject& grandchild;
    engine::GameObject& hidden;
};

TEST_F(SceneObjectExtensionsTest, FindPrefersSelfThenDescendantsThenAncestors) {
    EXPECT_EQ(SceneObjectExtensions::FindComponentInWholeObject<Marker>(self), nullptr);

    // An inactive descendant does not count as a match, so the search still finds nothing.
    hidden.AddComponent<Marker>("hidden");
    EXPECT_EQ(SceneObjectExtensions::FindComponentInWholeObject<Marker>(self), nullptr);

    root.AddComponent<Marker>("root");
    middle.AddComponent<Marker>("middle");
    // Both ancestors match now, and the nearer one wins over the root.
    EXPECT_EQ(SceneObjectExtensions::FindComponentInWholeObject<Marker>(self)->label, "middle");

    grandchild.AddComponent<Marker>("grandchild");
    // A descendant two levels down is preferred to the direct parent.
    EXPECT_EQ(SceneObjectExtensions::FindComponentInWholeObject<Marker>(self)->label, "grandchild");

    auto& own = self.AddComponent<Marker>("self");
    EXPECT_EQ(SceneObjectExtensions::FindComponentInWholeObject<Marker>(self), &own);
    auto& other = self.AddComponent<Other>();
    // Starting from a component searches the object it sits on.
    EXPECT_EQ(SceneObjectExtensions::FindComponentInWholeObject<Marker>(other), &own);
}

TEST_F(SceneObjectExtensionsTest, GetComponentsListsAncestorsThenDescendantsWithSelfTwice) {
    root.AddComponent<Marker>("root");
    self.AddComponent<Marker>("self");
    child.AddComponent<Marker>("child");
    hidden.AddComponent<Marker>("hidden");

    // The stale null entry shows that the call replaces the list's content and does not append to
    // it.
    std::vector<Marker*> result{nullptr};
    SceneObjectExtensions::GetComponentsInWholeObject(self, result, false);
    // The walk up and the walk down both begin at the object itself, so its own component is
    // listed twice. Callers that act on each entry will meet it two times.
    EXPECT_EQ(Labels(result), (std::vector<std::string>{"self", "root", "self", "child"}));
    SceneObjectExtensions::GetComponentsInWholeObject(self, result, true);
    EXPECT_EQ(Labels(result), (std::vector<std::string>{"self", "root", "self", "child", "hidden"}));
}

TEST_F(SceneObjectExtensionsTest, BakeFillsOnlyAReferenceThatIsEmptyOrGone) {
    auto& owner = self.AddComponent<Other>();
    auto& first = child.AddComponent<Marker>("first");
    engine::Ref<Marker> reference;
    // The owner's object has no marker yet, so the search goes on to the child.
    SceneObjectExtensions::BakeComponentIfExist(owner, reference);
    EXPECT_EQ(reference.Get(), &first);

    auto& preferred = self.AddComponent<Marker>("preferred");
    // A closer match now exists, but a reference that is still alive is left alone.
    SceneObjectExtensions::BakeComponentIfExist(owner, reference);
    EXPECT_EQ(reference.Get(), &first);

    // The reference is now set but its target is gone. That counts as empty, so the next bake
    // searches again and picks the marker on the object itself.
    engine::Object::DestroyImmediate(first);
    SceneObjectExtensions::BakeComponentIfExist(owner, reference);
    EXPECT_EQ(reference.Get(), &preferred);
}

TEST_F(SceneObjectExtensionsTest, GetOrAddComponentAddsOnce) {
    auto& added = SceneObjectExtensions::GetOrAddComponent<Marker>(self);
    // Object, transform and component are all accepted as starting points, and each leads to the
    // one marker added first.
    EXPECT_EQ(&SceneObjectExtensions::GetOrAddComponent<Marker>(self.GetTransform()), &added);
    EXPECT_EQ(&SceneObjectExtensions::GetOrAddComponent<Marker>(added), &added);
    EXPECT_EQ(self.GetComponents<Marker>().size(), 1u);
}

TEST_F(SceneObjectExtensionsTest, HierarchyPath) {
    EXPECT_EQ(SceneObjectExtensions::GetHierarchyPath(root), "Root");
    EXPECT_EQ(SceneObjectExtensions::GetHierarchyPath(grandchild), "Root/Middle/Self/Child/Grandchild");
}

TEST_F(SceneObjectExtensionsTest, ClearChildrenDestroysAtOnce) {
    // Tracked references can still be asked whether their target is alive after it has been
    // destroyed, which plain C++ references can't.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (int i = 0; i < 3; ++i) {
        children.emplace_back(engine::GameObject::Create("Item", &middle));
    }
    // This also destroys the fixture's Self branch, which hangs under the same parent, so self,
    // child, grandchild and hidden are dead from here on.
    TransformExtensions::ClearChildren(middle.GetTransform());
    EXPECT_EQ(middle.ChildCount(), 0u);
    for (const auto& c : children) {
        EXPECT_FALSE(c.IsAlive());
    }
    // Clearing a parent without children is allowed and changes nothing.
    TransformExtensions::ClearChildren(middle.GetTransform());
    EXPECT_EQ(middle.ChildCount(), 0u);
}

TEST_F(SceneObjectExtensionsTest, SetPositionXKeepsYAndZ) {
    // Moves the parent away from the origin so that world and local positions differ: world x 7
    // under a parent at 10 is local -3.
    middle.GetTransform().SetLocalPosition({10, 0, 0});
    self.GetTransform().SetPosition({1, 2, 3});
    TransformExtensions::SetPositionX(self.GetTransform(), 7);
    const auto position = self.GetTransform().Position();
    EXPECT_FLOAT_EQ(position.x, 7);
    EXPECT_FLOAT_EQ(position.y, 2);
    EXPECT_FLOAT_EQ(position.z, 3);
    EXPECT_FLOAT_EQ(self.GetTransform().LocalPosition().x, -3);
}

TEST_F(SceneObjectExtensionsTest, TryFindObjectOfTypeSearchesActiveObjectsInRootOrder) {
    auto& scene = engine::SceneManager::GetActiveScene();
    Marker* found = nullptr;
    hidden.AddComponent<Marker>("hidden");
    EXPECT_FALSE(SceneExtensions::TryFindObjectOfType(scene, found));
    EXPECT_EQ(found, nullptr);

    // Created before the later root, so it would be found first after Root if inactive roots were
    // searched.
    auto& inactiveRoot = engine::GameObject::Create("InactiveRoot");
    inactiveRoot.AddComponent<Marker>("inactive root");
    inactiveRoot.SetActive(false);
    grandchild.AddComponent<Marker>("grandchild");
    engine::GameObject::Create("Later").AddComponent<Marker>("later root");
    ASSERT_TRUE(SceneExtensions::TryFindObjectOfType(scene, found));
    EXPECT_EQ(found->label, "grandchild");

    // Switching off the root hides the whole tree below it, including the grandchild that matched
    // before. The search moves on to the next active root.
    root.SetActive(false);
    ASSERT_TRUE(SceneExtensions::TryFindObjectOfType(scene, found));
    EXPECT_EQ(found->label, "later root");
}

TEST_F(SceneObjectExtensionsTest, EnableEventInvokerFiresOnEveryEnable) {
    int calls = 0;
    engine::AuthoredEvent<> authored({[&calls] { ++calls; }});
    // Adding the component to an active object already counts as an enable, giving the first call.
    // Switching the component off and on gives the second, and doing the same to its object gives
    // the third.
    auto& invoker = self.AddComponent<framework::EnableEventInvoker>(authored);
    EXPECT_EQ(calls, 1);
    invoker.SetEnabled(false);
    invoker.SetEnabled(true);
    self.SetActive(false);
    self.SetActive(true);
    EXPECT_EQ(calls, 3);
    hidden.AddComponent<framework::EnableEventInvoker>();  // no listeners, inactive: nothing happens
    EXPECT_EQ(calls, 3);
}

}  // namespace
