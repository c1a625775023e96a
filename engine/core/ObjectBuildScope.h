// Building an object tree before it comes alive, as template instantiation and scene loading do.
// While a scope is open, objects created (and components added to them) get no Awake or OnEnable.
// `Commit` (or the end of the scope) first runs OnAfterLoad on every component of the built
// objects, then wakes the ones that are active in the hierarchy (Awake, OnEnable; Start follows
// in the next Update phase), tree by tree in creation order.
//
// Scopes nest: an inner scope's Commit runs OnAfterLoad on its own objects and hands them to the
// enclosing scope, whose Commit wakes everything. Objects built into a scene created without
// activation run OnAfterLoad at Commit and wake when the scene is activated.
//
// A scope records every object created while it is the innermost open one, so keep it to one
// synchronous build: never hold it open across a frame or an await.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ObjectBuildScope {
public:
    ObjectBuildScope();
    ~ObjectBuildScope();
    ObjectBuildScope(const ObjectBuildScope&) = delete;
    ObjectBuildScope& operator=(const ObjectBuildScope&) = delete;

    // Ends the build; a second call does nothing.
    void Commit();
    bool IsCommitted() const { return committed_; }
    // The objects created inside the scope so far, in creation order.
    const std::vector<Ref<GameObject>>& Built() const { return built_; }
    // The innermost open scope, or null.
    static ObjectBuildScope* Current();

private:
    friend class GameObject;
    void Record(GameObject& object) { built_.push_back(Ref<GameObject>(object)); }

    std::vector<Ref<GameObject>> built_;
    bool committed_ = false;
};

}  // namespace engine
