/*
 * Holds back the waking of a group of new objects until the group is complete. Open scopes form a
 * stack whose last entry is the current one. Commit leaves the stack, finds the top of each built
 * tree, runs the load hooks, and then either hands its objects to the enclosing scope or wakes
 * them itself.
 */
#include "engine/core/ObjectBuildScope.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

std::vector<ObjectBuildScope*>& Open() {
    static std::vector<ObjectBuildScope*> open;
    return open;
}

}  // namespace

ObjectBuildScope::ObjectBuildScope() {
    Open().push_back(this);
}

ObjectBuildScope::~ObjectBuildScope() {
    Commit();
}

ObjectBuildScope* ObjectBuildScope::Current() {
    return Open().empty() ? nullptr : Open().back();
}

void ObjectBuildScope::Commit() {
    if (committed_) {
        return;
    }
    // Set before any hook runs, so a hook that calls Commit again returns at once.
    committed_ = true;
    auto& open = Open();
    // Searched for, not popped, because a scope can be committed while an inner one is still open.
    auto self = std::find(open.begin(), open.end(), this);
    ObjectBuildScope* outer = nullptr;
    if (self != open.end()) {
        if (self != open.begin()) {
            outer = *(self - 1);
        }
        open.erase(self);
    }

    // The tops of the built trees: built objects whose parent was not built in this scope.
    std::unordered_set<const GameObject*> mine;
    for (const Ref<GameObject>& r : built_) {
        // Objects destroyed during the build resolve to null and drop out.
        if (GameObject* o = r.Get()) {
            mine.insert(o);
        }
    }
    std::vector<Ref<GameObject>> tops;
    for (const Ref<GameObject>& r : built_) {
        GameObject* o = r.Get();
        if (o != nullptr && !mine.contains(o->Parent())) {
            tops.push_back(r);
        }
    }

    // OnAfterLoad over each tree, pre-order, before anything wakes.
    std::vector<Ref<Component>> loaded;
    // Components are gathered as handles before any hook runs, so a hook may destroy components or
    // reshape the tree without disturbing the walk.
    for (const Ref<GameObject>& top : tops) {
        if (GameObject* o = top.Get()) {
            o->VisitPreOrder(true, [&loaded, &mine](const GameObject& node) {
                if (mine.contains(&node)) {
                    for (Component* c : node.GetAllComponents()) {
                        loaded.emplace_back(c);
                    }
                }
                return true;
            });
        }
    }
    for (const Ref<Component>& r : loaded) {
        if (Component* c = r.Get()) {
            detail::Lifecycle::RunOnAfterLoad(*c);
        }
    }

    if (outer != nullptr) {
        // The enclosing build wakes everything when it ends.
        for (const Ref<GameObject>& r : built_) {
            if (r) {
                outer->built_.push_back(r);
            }
        }
        return;
    }
    // The flag is cleared on all objects before the first tree wakes, so waking code that reaches
    // into a later tree does not find it still marked as building.
    for (const Ref<GameObject>& r : built_) {
        if (GameObject* o = r.Get()) {
            o->building_ = false;
        }
    }
    for (const Ref<GameObject>& top : tops) {
        // Waking an earlier tree may have destroyed this one.
        if (GameObject* o = top.Get()) {
            detail::Lifecycle::ReconcileTree(*o);
        }
    }
}

}  // namespace engine
