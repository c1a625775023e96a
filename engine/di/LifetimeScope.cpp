// Building and ending a scene object's scope.
#include "engine/di/LifetimeScope.h"

#include <algorithm>

#include "engine/base/Exceptions.h"

namespace engine {

// Ties a container's life to a scene component: waking builds the parent scope first, then this
// one, and destruction disposes the container. Built scopes enter a shared list in build order,
// which Find searches. OnDestroy and the destructor both call Release, so it must tolerate a
// second call.
LifetimeScope::~LifetimeScope() {
    Release();
}

std::vector<Ref<LifetimeScope>>& LifetimeScope::Built() {
    static std::vector<Ref<LifetimeScope>> scopes;
    return scopes;
}

void LifetimeScope::SetParent(LifetimeScope* parent) {
    if (IsBuilt()) {
        throw InvalidOperationException("Failed to set the parent of '" + Name() +
                                        "': its scope is built already");
    }
    parent_ = parent;
}

void LifetimeScope::Awake() {
    Build();
}

void LifetimeScope::Build() {
    if (IsBuilt()) {
        return;
    }
    // With A under B and B under A, building A builds B, which re-enters A while its flag is set.
    if (building_) {
        throw InvalidOperationException("Failed to build '" + Name() + "': its parent scopes form a cycle");
    }
    // Clears the flag on a throw too, so a failed build can be retried.
    struct Building {
        bool& flag;
        explicit Building(bool& f) : flag(f) { flag = true; }
        ~Building() { flag = false; }
    } building(building_);
    LifetimeScope* parent = FindParent();
    if (parent == this) {
        throw InvalidOperationException("Failed to build '" + Name() + "': a scope cannot be its own parent");
    }
    std::shared_ptr<Container> parentContainer;
    if (parent != nullptr) {
        parent->Build();
        parentContainer = parent->GetContainer();
    }
    // Set ahead of Configure so that Parent() already answers there.
    builtParent_ = parent;
    try {
        ContainerBuilder builder(parentContainer);
        Configure(builder);
        container_ = builder.Build();
    } catch (...) {
        builtParent_ = nullptr;
        throw;
    }
    auto& built = Built();
    std::erase_if(built, [](const Ref<LifetimeScope>& scope) { return !scope.IsAlive(); });
    built.emplace_back(this);
}

void LifetimeScope::OnDestroy() {
    Release();
}

void LifetimeScope::Release() {
    auto& built = Built();
    std::erase_if(
        built, [this](const Ref<LifetimeScope>& scope) { return !scope.IsAlive() || scope.Get() == this; });
    // Moving the pointer out first makes IsBuilt false during Dispose, and a repeated Release
    // finds nothing to dispose.
    if (auto container = std::move(container_)) {
        container->Dispose();
    }
}

}  // namespace engine
