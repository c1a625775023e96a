// The game scene with a fixture level of a 2048 x 2048 picture in four 1024 x 1024 tiles and 40
// pets, its template and sprites in a content package already in the cache: the load command from
// its start to `StartLevelMsg`, the same PNG files decoded alone (the baseline of the load), and a
// drawn frame of the level under the HUD at 540 x 1200 on the offscreen renderer.
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/assets/PackageArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Screen.h"
#include "engine/messaging/MessageBroker.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/config/InputConfig.h"
#include "level/config/LevelConfig.h"
#include "level/content/RemoteContentSettings.h"
#include "level/hud/GameplayHud.h"
#include "level/loading/LoadLevelCommand.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/scene/GameViews.h"
#include "level/scope/CoreGameplayScope.h"
#include "level/view/LevelTemplate.h"
#include "tests/level/support/GameSceneSupport.h"
#include "ui/core/IUIManager.h"

namespace {

// Writes a complete content folder to a temporary directory, downloads its one package into the
// cache, and then loads and draws the level from it. All of this sits in a Fixture that the
// benchmarks share through Shared(), so the set-up runs once and outside the timed parts. Load()
// starts the command and steps frames by hand until the message subscription sets a flag. The
// content has to be on disk and the asset system initialized before the download, and the download
// comes before the scopes are built.
constexpr int kTile = 1024;
constexpr int kPets = 40;
constexpr int kWidth = 540;
constexpr int kHeight = 1200;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Fills an opaque image, writes it to the scratch path and returns the encoded file's bytes; the
// next call with the same path overwrites the file. The pattern varies from pixel to pixel: at
// (100, 50) red is 850 & 0xff = 82 and green is 100 ^ 50 = 86. Blue holds the shade, which tells
// the tiles apart.
std::vector<std::uint8_t> Png(const std::string& scratch, int size, std::uint8_t shade) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4;
            rgba[i] = static_cast<std::uint8_t>((x * 7 + y * 3) & 0xff);
            rgba[i + 1] = static_cast<std::uint8_t>((x ^ y) & 0xff);
            rgba[i + 2] = shade;
            rgba[i + 3] = 255;
        }
    }
    engine::WritePng(scratch, size, size, rgba);
    return engine::File::ReadAllBytes(scratch);
}

// The fixture level's template: the layout file of the package names the tiles and the pets.
engine::GameObject& BuildBenchLevel(const engine::LoadContext& context) {
    const nlohmann::json layout = context.ReadJson();
    auto& root = engine::GameObject::Create("BenchLevel");
    // The instance holds its sprites and lets go of them when it goes, as level templates do, so
    // every load decodes the pictures again.
    auto& holder = root.AddComponent<level::LevelTemplateAssets>();
    auto load = [&holder](const std::string& key) {
        auto handle = engine::Assets::LoadAssetAsync<engine::Sprite>(key);
        std::shared_ptr<engine::Sprite> sprite = handle.WaitForCompletion();
        holder.Hold(handle);
        return sprite;
    };
    for (const auto& tile : layout["tiles"]) {
        auto& object = engine::GameObject::Create("Tile", &root);
        object.GetTransform().SetPosition({tile["x"].get<float>(), tile["y"].get<float>(), 1.0f});
        object.AddComponent<engine::SpriteRenderer>().SetSprite(load(tile["sprite"].get<std::string>()));
    }
    // Loaded once and shared by the 40 renderers, so the pet picture is not requested per pet.
    auto pet = load(layout["pet"].get<std::string>());
    for (const auto& place : layout["pets"]) {
        auto& object = engine::GameObject::Create("Pet", &root);
        object.GetTransform().SetPosition({place[0].get<float>(), place[1].get<float>(), 0.0f});
        object.AddComponent<engine::SpriteRenderer>().SetSprite(pet);
        // The pet picture is 64 pixels at 100 per unit, 0.64 units wide, so a circle 0.6 across is
        // just smaller than it.
        object.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    }
    return root;
}

// The callback subscribed in the constructor holds this, so a Fixture must stay at one address,
// which the unique_ptr in SharedSlot ensures.
struct Fixture {
    engine::Player player;
    level::testing::TestApplicationScope application;
    std::shared_ptr<engine::Container> container;
    // The encoded files of the four tiles and the pet, kept for the decode benchmark so that it
    // reads the very bytes that went into the package.
    std::vector<std::vector<std::uint8_t>> pngs;
    bool started = false;
    engine::Disposable startSubscription;

    Fixture() {
        const auto folder =
            std::filesystem::temp_directory_path() / ("quillory-scene-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "content" / "source");
        engine::DataPaths::SetPersistentDataPath(folder.string());
        const std::string root = (folder / "content").string();
        engine::Screen::SetResolution(kWidth, kHeight);
        level::LevelConfig::RegisterContentType();
        level::InputConfig::RegisterContentType();
        level::RemoteContentSettings::RegisterContentType();
        level::GameViews::Register();
        // The name has to match the builder field of the BenchLevel_0 entry below.
        engine::ContentTypes::RegisterBuilder("BenchLevel", &BuildBenchLevel);

        // Entries of the package's own catalog; the outer catalog, built further down, is a
        // separate list.
        nlohmann::json inner = nlohmann::json::array();
        std::map<std::string, std::vector<std::uint8_t>> files;
        nlohmann::json tiles = nlohmann::json::array();
        for (int t = 0; t < 4; ++t) {
            const std::string name = "tile_" + std::to_string(t) + ".png";
            pngs.push_back(Png(root + "/scratch.png", kTile, static_cast<std::uint8_t>(60 * t)));
            files.emplace(name, pngs.back());
            inner.push_back({{"key", "BenchTile_" + std::to_string(t)},
                             {"type", "Sprite"},
                             {"file", name},
                             {"settings", {{"pixelsPerUnit", 100}}}});
            // A tile is 1024 / 100 = 10.24 units wide, and positions at plus and minus 5.12 are
            // just that far apart, so the four join into a picture of 20.48 by 20.48. Tile 0 is at
            // (-5.12, 5.12) and tile 3 at (5.12, -5.12).
            tiles.push_back({{"sprite", "BenchTile_" + std::to_string(t)},
                             {"x", (t % 2 == 0 ? -5.12f : 5.12f)},
                             {"y", (t < 2 ? 5.12f : -5.12f)}});
        }
        pngs.push_back(Png(root + "/scratch.png", 64, 200));
        files.emplace("pet.png", pngs.back());
        inner.push_back({{"key", "BenchPet"},
                         {"type", "Sprite"},
                         {"file", "pet.png"},
                         {"settings", {{"pixelsPerUnit", 100}}}});
        nlohmann::json pets = nlohmann::json::array();
        for (int p = 0; p < kPets; ++p) {
            // Column p % 8, row p / 8: pet 13 gets (3.5, -5) and the last, 39, gets (8.5, 7),
            // within the picture's half size of 10.24.
            pets.push_back(
                {-9.0f + static_cast<float>(p % 8) * 2.5f, -9.0f + static_cast<float>(p / 8) * 4.0f});
        }
        inner.push_back({{"key", "BenchLevel_layout"}, {"type", "Binary"}, {"file", "layout.json"}});
        files.emplace("layout.json",
                      Bytes(nlohmann::json{{"tiles", tiles}, {"pet", "BenchPet"}, {"pets", pets}}.dump()));
        files.emplace("catalog.json", Bytes(nlohmann::json{{"entries", inner}}.dump()));
        const auto archive = engine::PackageArchive::Pack(files);
        engine::File::WriteAllBytes(root + "/source/bench_level.qpak", archive);

        nlohmann::json entries = nlohmann::json::array();
        // Writes a value to its own file and lists that file in the outer catalog, so key and file
        // name cannot drift apart.
        auto data = [&](const std::string& key, const std::string& type, const nlohmann::json& value) {
            engine::File::WriteAllText(root + "/" + key + ".json", value.dump());
            entries.push_back({{"key", key}, {"type", type}, {"file", key + ".json"}});
        };
        data("InputConfig", "InputConfig", {{"missClickTemplate", level::GameViews::MISS_CLICK_VFX}});
        data("Level_0", "LevelConfig",
             {{"PetsToFind", kPets},
              {"health", 5},
              {"LevelTemplate", "BenchLevel_0"},
              {"HorizontalSize", 20.48},
              {"VerticalSize", 20.48}});
        for (const char* key : {"GameplayHud", "CurtainPopup", "TextPopup", "CounterPopup", "LobbyScreen",
                                "TimeRunningOutPopup", level::GameViews::MISS_CLICK_VFX}) {
            entries.push_back({{"key", key}, {"type", "Template"}});
        }
        entries.push_back({{"key", "BenchLevel_0"},
                           {"type", "Template"},
                           {"builder", "BenchLevel"},
                           {"package", "bench_level"},
                           {"file", "layout.json"}});
        // The outer braces make an array with a single object. Size and hash come from the same
        // archive bytes that were written to the source folder, so the entry describes that file.
        nlohmann::json packages = {
            {{"name", "bench_level"}, {"size", archive.size()}, {"sha256", engine::Sha256::HexOf(archive)}}};
        engine::File::WriteAllText(root + "/catalog.json",
                                   nlohmann::json{{"entries", entries}, {"packages", packages}}.dump());
        auto settings = engine::ContentSettings::ForFolder(root);
        settings.packageSource = root + "/source";
        settings.cacheFolder = root + "/cache";
        engine::Assets::Initialize(settings);
        // The package is fetched here so that later loads find it in the cache. Each round steps a
        // frame and sleeps 100 microseconds to give work outside this thread some time; 20,000
        // rounds wait for at least 2 seconds.
        auto download = engine::Assets::DownloadDependenciesAsync("BenchLevel_0");
        for (int i = 0; i < 20000 && !download.IsDone(); ++i) {
            player.StepFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }

        application.Build();
        level::testing::BuildGameSceneWithCompletedTutorials();
        container = engine::LifetimeScope::Find<level::CoreGameplayScope>()->GetContainer();
        player.StepFrame();
        startSubscription = container->Resolve<engine::ISubscriber<meta::StartLevelMsg>>()->Subscribe(
            [this](const meta::StartLevelMsg&) { started = true; });
    }
    ~Fixture() {
        // The callback writes to this object, so its subscription goes first. The container
        // reference is dropped before the application scope is disposed, and the asset system
        // shuts down last, after the player.
        startSubscription.Dispose();
        container.reset();
        application.Dispose();
        player.Shutdown();
        engine::Assets::Shutdown();
    }

    // Runs the load command and steps frames until the start is announced; false if it never was.
    bool Load() {
        // Cleared before the command starts, or the message of the previous load would end the
        // wait at once.
        started = false;
        auto line =
            container->Resolve<level::ILevelProgressProvider>()->GetLevelData(level::LevelType::Regular);
        auto load = container->Resolve<framework::ICommandExecutor>()->ExecuteAsync<level::LoadLevelCommand>(
            level::LevelCommandData{level::LevelType::Regular, line});
        for (int i = 0; i < 6000 && !started; ++i) {
            player.StepFrame();
        }
        // The message alone is not enough: the command must also have completed by then, without
        // failing. Running out of the 6,000 frames gives false.
        return started && load.IsCompletedSuccessfully();
    }
};

// Made on first use and taken down by `main` after the runs, while the engine's statics still live.
std::unique_ptr<Fixture>& SharedSlot() {
    static std::unique_ptr<Fixture> fixture;
    return fixture;
}

Fixture& Shared() {
    // Built on the first call, so a run whose filter picks none of these benchmarks skips the
    // whole set-up.
    if (!SharedSlot()) {
        SharedSlot() = std::make_unique<Fixture>();
    }
    return *SharedSlot();
}

void BM_LoadLevelFromCachedPackage(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!fixture.Load()) {
            state.SkipWithError("the level did not load");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_LoadLevelFromCachedPackage)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DecodeTheLevelsPngs(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        for (const auto& png : fixture.pngs) {
            int w = 0;
            int h = 0;
            int channels = 0;
            // The 4 asks for RGBA whatever the file holds. Over the five pictures that is 4 * 1024
            // * 1024 + 64 * 64 = 4,198,400 pixels per iteration.
            stbi_uc* pixels =
                stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        }
    }
}
BENCHMARK(BM_DecodeTheLevelsPngs)->Unit(benchmark::kMillisecond);

void BM_LevelFrameWithHud(benchmark::State& state) {
    Fixture& fixture = Shared();
    engine::OffscreenRenderer output{kWidth, kHeight};
    engine::FrameRenderer frame{output};
    // From here on a stepped frame is also drawn, the frames of the load and of the HUD's opening
    // included; those fall before the timed loop.
    frame.AttachToLoop();
    if (!fixture.Load()) {
        state.SkipWithError("the level did not load");
        return;
    }
    auto hud = fixture.container->Resolve<ui::IUIManager>()->ShowScreenAsync<level::GameplayHud>(
        level::GameplayHudData{});
    for (int i = 0; i < 120 && !hud.IsCompleted(); ++i) {
        fixture.player.StepFrame();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < 300; ++i) {
            const auto start = std::chrono::steady_clock::now();
            fixture.player.StepFrame();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    // With 300 samples sorted upwards, the median is index 150, the upper of the two middle ones,
    // and the p99 is index 297, the third longest frame.
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
}
// One pass already holds 300 frames. The reported time is for all of them together, and the
// figures per frame are in the counters.
BENCHMARK(BM_LevelFrameWithHud)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Does nothing when no benchmark asked for the fixture.
    SharedSlot().reset();
    return 0;
}
