// The pool tests' set-up: the demo content with its "PetBadge" template rebuilt as a small effect
// (an injectable probe and an AutoReturn on the root, one child), and a scope holding the service.
#pragma once

#include <memory>

#include "engine/assets/ContentTypes.h"
#include "engine/core/Object.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/pools/AutoReturn.h"
#include "framework/pools/SceneObjectPoolInstaller.h"
#include "framework/pools/SceneObjectPoolService.h"
#include "tests/engine/assets/ContentFixture.h"

namespace pooltest {

// Filled by the template builder (`built`) and by the probe's `Construct` (`injected`). Reusing an
// idle instance raises neither, which is how the tests tell reuse from creation.
struct Counts {
    int built = 0;
    int injected = 0;
};
// A static inside an inline function is one object for the whole program, so the builder, the
// probe and the tests share the same numbers.
inline Counts& Count() {
    static Counts counts;
    return counts;
}

class InjectionProbe : public engine::Component, public framework::IInjectableComponent {
public:
    ENGINE_INJECT_CONSTRUCT(framework::ISceneObjectPoolService)
    void Construct(std::shared_ptr<framework::ISceneObjectPoolService> service) {
        ++Count().injected;
        injectedWith = service.get();
    }
    // A plain pointer kept for comparison with the fixture's service; it owns nothing.
    framework::ISceneObjectPoolService* injectedWith = nullptr;
};

constexpr const char* EffectKey = "PetBadge";

class PoolTest : public contenttest::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The counts are static and outlive a test, so without this reset a check such as `built
        // == 2` would depend on the tests run before.
        Count() = {};
        engine::ContentTypes::RegisterBuilder(EffectKey,
                                              [](const engine::LoadContext&) -> engine::GameObject& {
                                                  ++Count().built;
                                                  auto& root = engine::GameObject::Create("Effect");
                                                  root.AddComponent<InjectionProbe>();
                                                  root.AddComponent<framework::AutoReturn>();
                                                  engine::GameObject::Create("Sparkle", &root);
                                                  // Being off the origin, this position shows whether
                                                  // an instance is fresh, still at (2, 3, 0), or
                                                  // reused and so put back to zero.
                                                  root.GetTransform().SetLocalPosition({2, 3, 0});
                                                  return root;
                                              });
        auto& installer =
            engine::GameObject::Create("Installers").AddComponent<framework::SceneObjectPoolInstaller>();
        engine::ContainerBuilder builder;
        installer.Configure(builder);
        container = builder.Build();
        pools = std::dynamic_pointer_cast<framework::SceneObjectPoolService>(
            container->Resolve<framework::ISceneObjectPoolService>());
    }
    void TearDown() override {
        // The fixture gives up its own share first, then disposes the container while the base
        // fixture's set-up is still in place.
        pools.reset();
        container->Dispose();
        container.reset();
        ContentTest::TearDown();
    }

    // Looks up the pool's parent by its name, "Pool(PetBadge)", afresh on each call, because
    // disposal or destruction can take it away. Gives null when the root or that child is missing.
    engine::GameObject* PoolParent() {
        engine::GameObject* root = pools->PoolsRoot().Get();
        if (root == nullptr) {
            return nullptr;
        }
        for (engine::GameObject* child : root->Children()) {
            if (child->Name() == std::string("Pool(") + EffectKey + ")") {
                return child;
            }
        }
        return nullptr;
    }

    std::shared_ptr<engine::Container> container;
    std::shared_ptr<framework::SceneObjectPoolService> pools;
};

}  // namespace pooltest
