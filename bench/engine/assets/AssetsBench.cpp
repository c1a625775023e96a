// Costs of the asset system: loading a 200-object template and instantiating it (after-load and
// wake included, the instance released again), and loading 100 JSON data assets by label.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/base/File.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"

namespace {

struct TuningData : engine::ContentObject {
    int value = 0;
    std::string title;
    std::vector<int> steps;
};
// A key missing from the JSON leaves the field at the value of a default-constructed TuningData
// instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TuningData, value, title, steps)

class Marker : public engine::Component {
public:
    Marker() = default;
    int afterLoads = 0;

protected:
    void OnAfterLoad() override { ++afterLoads; }
};

// A content folder with 100 labelled data assets and one 200-object template.
std::string MakeContent() {
    // Both benchmarks share this fixed folder. Wiping it first means no file of an earlier run is
    // left in it, and creating `data` up front gives the asset files a folder to be written into.
    const std::string root = (std::filesystem::temp_directory_path() / "quillory-assets-bench").string();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/data");
    nlohmann::json entries = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) {
        const std::string file = fmt::format("data/Tuning_{}.json", i);
        // The doubled braces are fmt's escape for literal ones: i = 7 writes {"value": 7, "title":
        // "Tuning 7", "steps": [1, 2, 3, 5, 8]}.
        engine::File::WriteAllText(
            root + "/" + file,
            fmt::format(R"({{"value": {}, "title": "Tuning {}", "steps": [1, 2, 3, 5, 8]}})", i, i));
        // Keys are unique per asset while the label is the same on all 100, which is what lets one
        // load by label fetch the whole set.
        entries.push_back({{"key", fmt::format("Tuning_{}", i)},
                           {"type", "Tuning"},
                           {"file", file},
                           {"labels", {"Tuning"}}});
    }
    entries.push_back({{"key", "BigTemplate"}, {"type", "Template"}, {"builder", "BigTemplate"}});
    engine::File::WriteAllText(root + "/catalog.json", nlohmann::json{{"entries", entries}}.dump());
    return root;
}

// The data type and the builder are registered under the names the catalog entries use, "Tuning"
// and "BigTemplate", so these strings must change together with those in MakeContent.
void Setup() {
    engine::ContentTypes::RegisterData<TuningData>("Tuning");
    engine::ContentTypes::RegisterBuilder(
        "BigTemplate", [](const engine::LoadContext&) -> engine::GameObject& {
            auto& root = engine::GameObject::Create("Big");
            engine::GameObject* row = nullptr;
            // The root plus 199 passes make 200 objects. Passes 1, 11, ... 191 create 20 rows and
            // the other 179 create items under the latest row; since i = 1 makes a row, `row` is
            // set before the first item needs it.
            for (int i = 1; i < 200; ++i) {
                if (i % 10 == 1) {
                    row = &engine::GameObject::Create("Row", &root);
                } else {
                    engine::GameObject::Create("Item", row).AddComponent<Marker>();
                }
            }
            return root;
        });
    engine::ContentSettings settings = engine::ContentSettings::ForFolder(MakeContent());
    settings.cacheFolder = (std::filesystem::temp_directory_path() / "quillory-assets-bench-cache").string();
    engine::Assets::Initialize(settings);
}

void BM_LoadAndInstantiateTemplate200(benchmark::State& state) {
    engine::Player player;
    Setup();
    for (auto _ : state) {
        auto handle = engine::Assets::InstantiateAsync("BigTemplate");
        benchmark::DoNotOptimize(handle.WaitForCompletion());
        // The release is deferred work: without the frame below, instances would still be waiting
        // for destruction when the next iteration starts.
        handle.Release();
        player.StepFrame();  // runs the deferred destruction
    }
    engine::Assets::Shutdown();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LoadAndInstantiateTemplate200)->Unit(benchmark::kMicrosecond);

void BM_LoadLabel100DataAssets(benchmark::State& state) {
    engine::Player player;
    Setup();
    for (auto _ : state) {
        auto handle = engine::Assets::LoadAssetsAsync<TuningData>("Tuning");
        benchmark::DoNotOptimize(handle.WaitForCompletion());
        // Released inside the timed loop, so the measured cost covers giving the assets back as
        // well as loading them.
        handle.Release();
    }
    engine::Assets::Shutdown();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_LoadLabel100DataAssets)->Unit(benchmark::kMicrosecond);

}  // namespace
