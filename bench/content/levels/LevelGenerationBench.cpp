// The whole level generation as the build runs it (layout of every level, then render and check
// of the shipped set), beside the plain cost of PNG-encoding the same pictures, so the share the
// drawing itself takes is visible. Goal: the whole generation well under 60 s.
#include <benchmark/benchmark.h>

#include "tools/levelgen/ContentCheck.h"
#include "tools/levelgen/LayoutStage.h"
#include "tools/levelgen/LevelArt.h"
#include "tools/levelgen/RenderStage.h"

namespace {

using namespace levelgen;

const std::string kContent = QUILLORY_CONTENT_DIR;

void BM_LayoutStage(benchmark::State& state) {
    auto table = LevelTable::Load(kContent + "/levels/levels.json");
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutStage::Layouts(table));
    }
}
BENCHMARK(BM_LayoutStage)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RenderAndCheck(benchmark::State& state) {
    auto input = RenderStage::Load(kContent + "/levels/levels.json", kContent + "/levels", kContent);
    for (auto _ : state) {
        auto output = RenderStage::Render(input);
        auto faults = ContentCheck::All(output.checked);
        if (!faults.empty()) {
            state.SkipWithError(faults.front().Text().c_str());
        }
    }
}
BENCHMARK(BM_RenderAndCheck)->Unit(benchmark::kMillisecond)->Iterations(1);

// Baseline: encoding the 27 pictures alone.
void BM_EncodePicturesOnly(benchmark::State& state) {
    auto input = RenderStage::Load(kContent + "/levels/levels.json", kContent + "/levels", kContent);
    std::vector<Image> pictures;
    for (const auto& layout : input.layouts) {
        pictures.push_back(LevelArt::Picture(layout));
    }
    for (auto _ : state) {
        for (const auto& picture : pictures) {
            benchmark::DoNotOptimize(picture.EncodePng());
        }
    }
}
BENCHMARK(BM_EncodePicturesOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
