// Cost of the pool round trip on a warm pool: Get of an idle instance and its Return, 100,000
// times per iteration, over the demo content's template.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/pools/SceneObjectPoolInstaller.h"
#include "framework/pools/SceneObjectPoolService.h"

namespace {

constexpr int RoundTrips = 100000;

void BM_PoolGetReturnWarm(benchmark::State& state) {
    engine::Player player;
    // Registered before the first Get asks for this key; the template is a root with one child.
    engine::ContentTypes::RegisterBuilder("PetBadge", [](const engine::LoadContext&) -> engine::GameObject& {
        auto& root = engine::GameObject::Create("Effect");
        engine::GameObject::Create("Sparkle", &root);
        return root;
    });
    auto settings = engine::ContentSettings::ForFolder(QUILLORY_CONTENT_DIR);
    settings.cacheFolder = (std::filesystem::temp_directory_path() / "quillory-pools-bench-cache").string();
    engine::Assets::Initialize(settings);
    {
        // The inner scope ends the builder, the container and the pool service before
        // Assets::Shutdown runs.
        engine::ContainerBuilder builder;
        engine::GameObject::Create("Installers")
            .AddComponent<framework::SceneObjectPoolInstaller>()
            .Configure(builder);
        auto container = builder.Build();
        auto pools = container->Resolve<framework::ISceneObjectPoolService>();
        // One untimed round trip leaves an idle instance in the pool, so the loop does not measure
        // the first creation.
        pools->Return(pools->Get("PetBadge"));

        for (auto _ : state) {
            for (int i = 0; i < RoundTrips; ++i) {
                engine::Ref<engine::GameObject> instance = pools->Get("PetBadge");
                benchmark::DoNotOptimize(instance);
                // Each instance goes back before the next Get, so only one is out at a time and
                // the pool has no need to grow.
                pools->Return(instance);
            }
        }
        // Releases this function's own reference first, so it holds no service from a container
        // that is already disposed.
        pools.reset();
        container->Dispose();
    }
    engine::Assets::Shutdown();
    state.SetItemsProcessed(state.iterations() * RoundTrips);
}
BENCHMARK(BM_PoolGetReturnWarm)->Unit(benchmark::kMillisecond);

}  // namespace
