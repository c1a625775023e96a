// The shipped levels in the game scene, from the generated content folder: the load of the second
// level (shipped with the game), of a level from a package already in the cache and of the first
// big level, each beside decoding the same PNG files alone; frames of the largest regular and the
// largest big level with the HUD at 540 x 1200 on the offscreen renderer while the camera pans at
// half the largest zoom, drawn and as the update alone; a tap on a pet and the frame its find
// arrives in; and the peak resident memory once the largest big level has run.
// Goals: drawn frames median at most 8 ms and p99 at most 16.7 ms, the update at most 1 ms, loads
// at most 250 ms (700 ms big), peak memory at most 150 MB.
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PackageArchive.h"
#include "engine/base/DataPaths.h"
#include "engine/core/Time.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "level/hud/GameplayHud.h"
#include "level/model/ILevelModel.h"
#include "level/view/ItemClickedMsg.h"
#include "tests/content/levels/ShippedLevelScene.h"
#include "ui/core/IUIManager.h"

namespace {

using level::LevelType;
using shippedlevels::ShippedLevelScene;

struct LevelRef {
    LevelType type;
    int index;
};
// The largest regular level (20 pets, the most props of the hard ones) and the largest big level.
constexpr LevelRef kLargestRegular{LevelType::Regular, 22};
constexpr LevelRef kLargestBig{LevelType::Big, 2};

struct Fixture {
    engine::Player player;
    std::unique_ptr<ShippedLevelScene> scene;

    Fixture() {
        const auto folder = std::filesystem::temp_directory_path() / "quillory-shipped-bench";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataPaths::SetPersistentDataPath(folder.string());
        auto settings = engine::ContentSettings::ForFolder(QUILLORY_GENERATED_CONTENT);
        settings.cacheFolder = (folder / "cache").string();
        scene = std::make_unique<ShippedLevelScene>(player, settings);
        // Every package into the cache first: the loads below measure loading, not downloading.
        for (const char* key :
             {"LevelTemplate_2", "LevelTemplate_22", "BigLevelTemplate_0", "BigLevelTemplate_2"}) {
            auto download = engine::Assets::DownloadDependenciesAsync(key);
            scene->StepUntil([&] { return download.IsDone(); }, 60000);
        }
    }
    ~Fixture() { scene.reset(); }
};

std::unique_ptr<Fixture>& SharedSlot() {
    static std::unique_ptr<Fixture> fixture;
    return fixture;
}

Fixture& Shared() {
    if (!SharedSlot()) {
        SharedSlot() = std::make_unique<Fixture>();
    }
    return *SharedSlot();
}

std::string KeyOf(LevelRef level) {
    return level::LevelConfigExtensions::GetLevelName(level.type, level.index);
}

// The PNG files a level decodes when it loads (its picture tiles and its atlases): loose in the
// content folder for a shipped level, inside its package otherwise.
std::vector<std::vector<std::uint8_t>> LevelPngs(LevelRef level) {
    std::vector<std::vector<std::uint8_t>> files;
    const std::string key = KeyOf(level);
    const std::string folder = std::string(QUILLORY_GENERATED_CONTENT) + "/levels/" + key;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".png") {
                files.push_back(engine::File::ReadAllBytes(entry.path().string()));
            }
        }
        return files;
    }
    const std::string package =
        (level.type == LevelType::Big ? "big_level_" : "level_") + std::to_string(level.index);
    const auto archive = engine::PackageArchive::ReadFile(std::string(QUILLORY_GENERATED_CONTENT) +
                                                          "/remote/" + package + ".qpak");
    for (const auto& [path, bytes] : archive.Files()) {
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
            files.push_back(bytes);
        }
    }
    return files;
}

void BM_LoadLevel(benchmark::State& state, LevelRef level) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!fixture.scene->Load(level.type, level.index)) {
            state.SkipWithError("the level did not load");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK_CAPTURE(BM_LoadLevel, Level_1_shipped, LevelRef{LevelType::Regular, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevel, Level_2_cached_package, LevelRef{LevelType::Regular, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevel, BigLevel_0_cached_package, LevelRef{LevelType::Big, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DecodePngsAlone(benchmark::State& state, LevelRef level) {
    const auto pngs = LevelPngs(level);
    if (pngs.empty()) {
        state.SkipWithError("no picture files found");
        return;
    }
    for (auto _ : state) {
        for (const auto& png : pngs) {
            int w = 0, h = 0, channels = 0;
            stbi_uc* pixels =
                stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        }
    }
    state.counters["files"] = static_cast<double>(pngs.size());
}
BENCHMARK_CAPTURE(BM_DecodePngsAlone, Level_1, LevelRef{LevelType::Regular, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePngsAlone, Level_2, LevelRef{LevelType::Regular, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePngsAlone, BigLevel_0, LevelRef{LevelType::Big, 0})->Unit(benchmark::kMillisecond);

// 300 frames panning across the level at half the largest zoom; `drawn` attaches the offscreen
// renderer, otherwise the frames are the update alone.
void BM_LevelFrames(benchmark::State& state, LevelRef level, bool drawn) {
    Fixture& fixture = Shared();
    engine::OffscreenRenderer output{shippedlevels::ScreenWidth, shippedlevels::ScreenHeight};
    engine::FrameRenderer frame{output};
    if (drawn) {
        frame.AttachToLoop();
    }
    if (!fixture.scene->Load(level.type, level.index)) {
        state.SkipWithError("the level did not load");
        return;
    }
    auto hud = fixture.scene->container->Resolve<ui::IUIManager>()->ShowScreenAsync<level::GameplayHud>(
        level::GameplayHudData{});
    fixture.scene->StepUntil([&] { return hud.IsCompleted(); }, 600);
    auto& camera = ShippedLevelScene::Camera();
    camera.SetZoom(camera.MaxZoom() / 2.0f);
    const float reach = camera.MaxZoom() / 2.0f;
    auto pan = [&](int i) {
        const float t = static_cast<float>(i) / 300.0f * 6.2831853f;
        camera.ForceToPosition({reach * std::cos(t), reach * std::sin(2.0f * t) * 0.8f, 0.0f});
    };
    // One pass first, so that every texture of the path has been uploaded.
    for (int i = 0; i < 300; ++i) {
        pan(i);
        fixture.player.StepFrame();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < 300; ++i) {
            pan(i);
            const auto start = std::chrono::steady_clock::now();
            fixture.player.StepFrame();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    if (drawn) {
        state.counters["sprites_drawn"] = frame.LastWorldDraws();
    }
}
BENCHMARK_CAPTURE(BM_LevelFrames, Level_22_drawn, kLargestRegular, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrames, BigLevel_2_drawn, kLargestBig, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrames, Level_22_update, kLargestRegular, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrames, BigLevel_2_update, kLargestBig, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A tap on every pet of a real level: the find must arrive in the frame of the release. Once: a
// level loaded again keeps the pets its line has found.
void BM_TapToFind(benchmark::State& state) {
    Fixture& fixture = Shared();
    const LevelRef level{LevelType::Regular, 1};
    const auto layout = ShippedLevelScene::ReadLayout(QUILLORY_CONTENT_DIR, KeyOf(level));
    std::int64_t foundFrame = -1;
    auto subscription =
        fixture.scene->container->Resolve<engine::ISubscriber<level::ItemClickedMsg>>()->Subscribe(
            [&](const level::ItemClickedMsg&) { foundFrame = engine::Time::FrameCount(); });
    int late = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!fixture.scene->Load(level.type, level.index)) {
            state.SkipWithError("the level did not load");
            break;
        }
        state.ResumeTiming();
        for (const auto& pet : layout.pets) {
            const auto tap = ShippedLevelScene::TapPoint(layout, pet);
            auto& camera = ShippedLevelScene::Camera();
            camera.SetZoom(1.0f);
            camera.ForceToPosition(tap);
            fixture.player.StepFrame();
            foundFrame = -1;
            fixture.scene->TapAt(tap);
            // The release was injected before the last frame: the find belongs to that frame.
            late += foundFrame == engine::Time::FrameCount() ? 0 : 1;
        }
    }
    subscription.Dispose();
    state.counters["pets"] = static_cast<double>(layout.pets.size());
    state.counters["not_in_release_frame"] = late;
}
BENCHMARK(BM_TapToFind)->Iterations(1)->Unit(benchmark::kMillisecond);

// The process's peak resident set (VmHWM) once the largest big level has loaded. The figure counts
// everything the process did before: run it alone (--benchmark_filter=PeakMemory).
void BM_PeakMemoryInTheBigLevel(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        if (!fixture.scene->Load(kLargestBig.type, kLargestBig.index)) {
            state.SkipWithError("the level did not load");
            return;
        }
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            state.counters["peak_rss_mb"] = std::stod(line.substr(6)) / 1024.0;
        }
    }
}
BENCHMARK(BM_PeakMemoryInTheBigLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Taken down while the engine's statics still live.
    SharedSlot().reset();
    return 0;
}
