// The remote content service on a content folder of its own: probing 200 level keys (config load,
// release and download-size query per level, one asset-system step per frame), and one preload
// pass over 10 packages from a folder source, each checked against the catalog's size and SHA-256.
// Frames are stepped without pause; the download worker runs beside them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "framework/assets/RuntimeAssetManager.h"
#include "level/content/RemoteContentService.h"
#include "tests/level/content/LevelContentFolder.h"

namespace {

using level::LevelType;

struct Run {
    explicit Run(const level::testing::LevelSet& set, const char* name) {
        root = engine::DataPaths::PersistentDataPath() + "/bench-levels-" + name;
        std::filesystem::remove_all(root);
        level::testing::RegisterLevelContentTypes();
        level::testing::StartLevelContent(root, set);
        auto tutorial = std::make_shared<level::testing::TutorialFlags>();
        service = std::make_shared<level::RemoteContentService>(
            assets, tutorial, std::make_shared<level::RemoteContentSettings>());
    }
    ~Run() {
        service.reset();
        assets->Dispose();
        engine::Assets::Shutdown();
        std::filesystem::remove_all(root);
    }
    std::int64_t Refresh(std::int32_t from) {
        service->PreloadLevels(from, LevelType::Regular);
        std::int64_t frames = 0;
        while (service->IsRefreshing() && frames < 1'000'000) {
            player.StepFrame();
            ++frames;
        }
        return frames;
    }

    std::string root;
    engine::Player player;
    std::shared_ptr<framework::RuntimeAssetManager> assets =
        std::make_shared<framework::RuntimeAssetManager>();
    std::shared_ptr<level::RemoteContentService> service;
};

void BM_Probe200LevelKeys(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    level::testing::LevelSet set;
    set.levels = 200;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto run = std::make_unique<Run>(set, "probe");
            state.ResumeTiming();
            frames = run->Refresh(0);
            benchmark::DoNotOptimize(run->service->GetTotalLevelsCount(LevelType::Regular));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_Probe200LevelKeys)->Unit(benchmark::kMillisecond);

// The probe of 12 levels runs before the timed pass; the pass downloads levels 2 to 11.
void BM_PreloadPass10Packages(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const level::testing::LevelSet set = level::testing::PackagedFrom2(12);
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto run = std::make_unique<Run>(set, "preload");
            auto tutorial = std::make_shared<level::testing::TutorialFlags>();
            tutorial->enabled = true;
            // Probe only: the main tutorial holds the downloads back.
            run->service = std::make_shared<level::RemoteContentService>(
                run->assets, tutorial, std::make_shared<level::RemoteContentSettings>());
            run->Refresh(2);
            tutorial->completed = true;
            state.ResumeTiming();
            frames = run->Refresh(2);
            state.PauseTiming();
            if (run->service->GetLoadedLevelsCount(LevelType::Regular) != 12) {
                state.SkipWithError("the pass did not download every package");
            }
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_PreloadPass10Packages)->Unit(benchmark::kMillisecond);

}  // namespace
