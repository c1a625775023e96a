// A dependency-injection scope that lives on a scene object. When the component wakes it builds
// its container: a builder under the parent scope's container (or none, for a root scope), the
// scope's `Configure` step (where a game scope runs its installers and adds its own
// registrations), then the build, which injects registered components and starts entry points.
// Destroying the component disposes the container and, through it, every scope below it.
//
// The parent is what `FindParent` answers when the scope builds: by default the scope given to
// `SetParent` beforehand (inside an ObjectBuildScope, before the tree wakes), or none. A scope
// kept across scene loads is simply one whose object is marked DontDestroyOnLoad.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"

namespace engine {

class LifetimeScope : public Component {
    ENGINE_TYPE_NAME(LifetimeScope)
    ~LifetimeScope() override;

    // Takes effect when the scope builds; throws InvalidOperationException once it has built.
    void SetParent(LifetimeScope* parent);
    // The scope this one is built under, known from the start of `Configure`; null for a root
    // scope or before the build.
    LifetimeScope* Parent() const { return builtParent_.Get(); }

    // Builds the container unless it was built already. Waking the component calls it; a failed
    // build throws and leaves the scope unbuilt.
    void Build();
    bool IsBuilt() const { return container_ != nullptr; }
    // Null until the scope has been built and after it was destroyed.
    const std::shared_ptr<Container>& GetContainer() const { return container_; }

    // The first built scope whose class is T, in build order; null when none.
    template <class T>
    static T* Find() {
        for (const auto& scope : Built()) {
            if (auto* match = dynamic_cast<T*>(scope.Get())) {
                return match;
            }
        }
        return nullptr;
    }

protected:
    LifetimeScope() = default;

    // The registrations of this scope.
    virtual void Configure(ContainerBuilder& builder) { (void)builder; }
    virtual LifetimeScope* FindParent() { return parent_.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static std::vector<Ref<LifetimeScope>>& Built();
    void Release();

    Ref<LifetimeScope> parent_;
    Ref<LifetimeScope> builtParent_;
    std::shared_ptr<Container> container_;
    bool building_ = false;
};

}  // namespace engine
