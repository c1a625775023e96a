// The hidden-pet tests' set-up: a headless player with an event system, a main camera and a 2D
// raycaster; a content folder of the test's own with a pet, a ring and a tile sprite, the found
// effects, two particle templates and four praise labels, and a level template ("LevelTemplate_T",
// a layout of `petCount` pets) in a content package; and a scope with the level model, the input
// settings, the praise labels, the pools, the message brokers, an audio manager that records what
// it plays, the tournament config with its distance-field generator and the camera model (which
// follows a camera rig when the test builds one).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/LevelData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/assets/PackageArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/null/RecordingAudioBackend.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "events/contracts/LeaderboardConfig.h"
#include "framework/assets/RuntimeAssetManager.h"
#include "framework/pools/SceneObjectPoolService.h"
#include "level/camera/CameraModel.h"
#include "level/config/InputConfig.h"
#include "level/config/LevelConfig.h"
#include "level/effects/EffectMaterials.h"
#include "level/effects/RewardLabel.h"
#include "level/effects/RewardLabelSettings.h"
#include "level/effects/RewardLabelsService.h"
#include "level/effects/SDFGenerator.h"
#include "level/model/LevelModel.h"
#include "level/view/LevelTemplate.h"

namespace level::testing {

// Gives each hidden-pet test a working level built from files on disk. SetUp writes the content
// folder and opens Assets on it; the test then adjusts the fields, calls RewriteContent if it
// changed the layout, calls BuildScope to get the services, and moves time with Step. Played and
// Logged read back what the audio backend and the log sink gathered. `petCount` feeds both the
// packed layout and the model's PetsToFind, so it has to be settled before either is made.
// TearDown lets go of the scope before Assets and the player, because its services were built on
// both.
inline std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// RGBA rows of a w x h picture drawn by `pixel(x, y)`.
inline std::vector<std::uint8_t> Draw(int w, int h, const std::function<engine::Color(int, int)>& pixel) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            engine::Color c = pixel(x, y);
            std::size_t i = static_cast<std::size_t>((y * w + x) * 4);
            // The cast truncates, so adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5
            // = 128, and 0.2 gives 51.5, stored as 51. Nothing is clamped, so `pixel` must return
            // components from 0 to 1.
            rgba[i] = static_cast<std::uint8_t>(c.r * 255.0f + 0.5f);
            rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255.0f + 0.5f);
            rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255.0f + 0.5f);
            rgba[i + 3] = static_cast<std::uint8_t>(c.a * 255.0f + 0.5f);
        }
    }
    return rgba;
}

// Encodes by way of a file, since WritePng writes to a path. `scratch` is overwritten by each call
// and left on disk, so the bytes have to be read back before the next picture is drawn.
inline std::vector<std::uint8_t> Png(int w, int h, const std::function<engine::Color(int, int)>& pixel,
                                     const std::string& scratch) {
    engine::WritePng(scratch, w, h, Draw(w, h, pixel));
    return engine::File::ReadAllBytes(scratch);
}

// A disc of radius 10 in a 32 x 32 sprite: at 100 pixels per unit its half-extents are 0.16.
inline engine::Color PetPixel(int x, int y) {
    // The centre 15.5 falls between pixels 15 and 16, which keeps the disc symmetric. On row 15,
    // column 6 has dx = -9.5 and 90.25 + 0.25 = 90.5 is inside, while column 5 gives 110.5 and is
    // clear; the disc therefore covers columns 6 to 25, and the sprite's corners are transparent.
    const float dx = static_cast<float>(x) - 15.5f;
    const float dy = static_cast<float>(y) - 15.5f;
    return dx * dx + dy * dy < 100.0f ? engine::Color(0.9f, 0.5f, 0.2f, 1.0f) : engine::Color::Clear();
}

// Where one pet stands in the layout. Entry i of `places` belongs to the pet with id i.
struct PetPlace {
    float x = 0;
    float y = 0;
};

class HiddenPetsTest : public ::testing::Test {
protected:
    // Every sound event plays this much silence.
    static constexpr double SoundSeconds = 0.5;

    void SetUp() override {
        // Input and Screen are static state shared by all tests of the process, so they are reset
        // both before the player exists and again in TearDown.
        engine::Input::Reset();
        engine::Screen::Reset();
        // A fixed seed makes every random choice taken from engine::Random repeat from run to run.
        engine::Random::InitState(25);
        player = std::make_unique<engine::Player>();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite and test names keep the folders of different tests apart. Whatever an earlier
        // run left there is deleted, so an old package or cache cannot be picked up.
        root =
            engine::DataPaths::PersistentDataPath() + "/pets-" + info->test_suite_name() + "." + info->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/source");
        // Added before the content is written, so messages from opening Assets are collected too.
        // The sink captures `this` and must be removed before the fixture goes.
        sink = engine::Log::AddSink([this](const engine::LogEntry& entry) { log.push_back(entry); });
        // The content types and builders have to be known before WriteContent opens a catalog that
        // names them. The call is virtual, so a derived fixture can add its own types at this
        // point.
        RegisterTypes();
        WriteContent();
    }

    void TearDown() override {
        // A test that never called BuildScope has neither a container nor a camera model, hence
        // the null checks. The scope is disposed while the player and Assets still exist, so its
        // services can release their objects.
        if (container != nullptr) {
            container->Dispose();
        }
        // BuildScope creates and starts this model by hand and hands the container a finished
        // instance, so it is also disposed by hand.
        if (cameraModel != nullptr) {
            cameraModel->Dispose();
        }
        cameraModel.reset();
        container.reset();
        pools.reset();
        labels.reset();
        assets.reset();
        engine::Assets::Shutdown();
        // Comes after the Assets shutdown, so messages logged while closing still reach `log`.
        engine::Log::RemoveSink(sink);
        engine::TweenManager::Reset();
        player.reset();
        engine::RenderTexture::ResetPool();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    static engine::GameObject& GameObject(const char* name) { return engine::GameObject::Create(name); }

    virtual void RegisterTypes() {
        LevelConfig::RegisterContentType();
        LevelTemplate::Register();
        // One builder serves both particle entries: the object takes its name from the catalog
        // key, so "StarBurst" and "SparkleBurst" stay distinguishable in a test.
        engine::ContentTypes::RegisterBuilder(
            "TestBurst", [](const engine::LoadContext& context) -> engine::GameObject& {
                auto& burst = engine::GameObject::Create(context.Entry().key);
                auto& particles = burst.AddComponent<engine::ParticleSystem>();
                particles.Main().Duration = 0.2f;
                particles.Main().Looping = false;
                // The template stays still when it is instantiated; particles appear only once the
                // code under test plays it.
                particles.Main().PlayOnAwake = false;
                particles.Main().StartLifetime = {0.3f, 0.5f};
                // With no steady rate, the single burst of six at time 0 is all that is emitted.
                // Lifetimes run from 0.3 to 0.5 seconds, so the effect is over about half a second
                // after it starts.
                particles.Emission().RateOverTime = 0;
                particles.Emission().Bursts = {{0.0f, 6}};
                return burst;
            });
        engine::ContentTypes::RegisterBuilder(
            "TestLabel", [](const engine::LoadContext& context) -> engine::GameObject& {
                auto& label = engine::GameObject::Create(context.Entry().key);
                label.AddComponent<engine::SpriteRenderer>();
                auto& animation = label.AddComponent<RewardLabelAnimation>();
                // The label is tied to the animation on its own object, which is why the animation
                // component is added first.
                label.AddComponent<RewardLabel>().Manager = animation;
                return label;
            });
    }

    // The layout of the fixture level: pets on a row unless placed.
    nlohmann::json Layout() const {
        // An explicit array, so that a `petCount` of 0 writes an empty list and not null.
        nlohmann::json pets = nlohmann::json::array();
        for (int i = 0; i < petCount; ++i) {
            // A pet without an entry in `places` keeps the slot of its own index. With three pets
            // and places {{5, 1}}, pet 0 goes to (5, 1), pet 1 to (-1, 0) and pet 2 to (0, 0).
            // Entries beyond `petCount` are ignored.
            PetPlace place = i < static_cast<int>(places.size())
                                 ? places[static_cast<std::size_t>(i)]
                                 : PetPlace{-2.0f + static_cast<float>(i), 0.0f};
            pets.push_back(
                {{"id", i}, {"sprite", "Pet"}, {"x", place.x}, {"y", place.y}, {"sortingOrder", 10}});
        }
        nlohmann::json layout = {{"effectConfig", "EffectConfig"},
                                 {"ring", "Ring"},
                                 {"tiles", {{{"sprite", "Tile"}, {"x", 0}, {"y", 0}}}},
                                 {"pets", pets},
                                 {"props", nlohmann::json::array()}};
        // Runs last, so the hook sees the finished layout and can change or remove any part of it.
        // It does not touch PetsToFind: a hook that adds or drops pets leaves the model counting
        // `petCount`.
        if (extraLayout) {
            extraLayout(layout);
        }
        return layout;
    }

    nlohmann::json EffectConfigJson() const {
        // Builds what the three effects have in common. Each caller passes a different sound, so
        // the clip a test finds in Played() tells which effect ran.
        auto effect = [](const char* type, const char* sound, nlohmann::json color) {
            return nlohmann::json{{"type", type},
                                  {"duration", 0.5},
                                  {"rewardLabelVFXReferences", {"StarBurst"}},
                                  {"generalVFXReferences", {"SparkleBurst"}},
                                  {"sound", sound},
                                  {"fillColor", color}};
        };
        nlohmann::json glow = effect("SdfMaterial", "pet_found_3", {1.0, 0.75, 0.3, 1.0});
        // Only the "SdfMaterial" effect carries a material of its own; the other two entries have
        // no such key.
        glow["customMaterial"] = {{"shader", EffectMaterials::GlowShader}};
        return {{"typeToEffectConfigList",
                 {{{"Type", "Regular"}, {"effectData", effect("Fill", "pet_found_1", {1.0, 0.84, 0.2, 1.0})}},
                  {{"Type", "Special"}, {"effectData", effect("Disappear", "pet_found_2", {1, 1, 1, 1})}},
                  {{"Type", "Event"}, {"effectData", glow}}}}};
    }

    // Writes the pictures and the package first, then the catalog that describes them, and opens
    // Assets last. Assets must be closed on entry, which SetUp and RewriteContent both see to.
    void WriteContent() {
        const std::string scratch = root + "/scratch.png";
        nlohmann::json entries = nlohmann::json::array();
        auto file = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
            engine::File::WriteAllBytes(root + "/" + name, bytes);
        };
        file("pet.png", Png(32, 32, PetPixel, scratch));
        file("ring.png", Png(
                             32, 32,
                             [](int x, int y) {
                                 const float dx = static_cast<float>(x) - 15.5f;
                                 const float dy = static_cast<float>(y) - 15.5f;
                                 const float d = dx * dx + dy * dy;
                                 // A band between radius 12 and 16, both ends excluded. On row 15,
                                 // columns 0 to 3 are white and column 4 (132.25 + 0.25 = 132.5)
                                 // is clear, so a gap remains around the pet's disc of radius 10.
                                 return d < 256.0f && d > 144.0f ? engine::Color::White()
                                                                 : engine::Color::Clear();
                             },
                             scratch));
        file("rect.png",
             Png(
                 60, 80, [](int, int) { return engine::Color(0.4f, 0.3f, 0.9f, 1.0f); }, scratch));
        // An opaque sprite of 0.6 x 0.8 units without the clear corners of "Pet". The default
        // layout does not use it; a test can name it through `extraLayout`.
        entries.push_back({{"key", "PetRect"},
                           {"type", "Sprite"},
                           {"file", "rect.png"},
                           {"settings", {{"pixelsPerUnit", 100}}}});
        file("tile.png",
             Png(
                 64, 64, [](int, int) { return engine::Color(0.2f, 0.6f, 0.3f, 1.0f); }, scratch));
        file("effects.json", Bytes(EffectConfigJson().dump()));
        entries.push_back({{"key", "Pet"},
                           {"type", "Sprite"},
                           {"file", "pet.png"},
                           {"settings", {{"pixelsPerUnit", 100}}}});
        entries.push_back({{"key", "Ring"},
                           {"type", "Sprite"},
                           {"file", "ring.png"},
                           {"settings", {{"pixelsPerUnit", 100}}}});
        // At 10 pixels per unit the 64-pixel tile is 6.4 units wide, against 0.32 for a pet.
        entries.push_back({{"key", "Tile"},
                           {"type", "Sprite"},
                           {"file", "tile.png"},
                           {"settings", {{"pixelsPerUnit", 10}}}});
        entries.push_back({{"key", "EffectConfig"}, {"type", "EffectConfig"}, {"file", "effects.json"}});
        for (const char* burst : {"SparkleBurst", "StarBurst"}) {
            entries.push_back({{"key", burst}, {"type", "Template"}, {"builder", "TestBurst"}});
        }
        // The default settings in BuildScope use three of these; "Label_Wow" is left for tests
        // that pass their own lists to LoadLabelSettings.
        for (const char* label : {"Label_Great", "Label_Nice", "Label_Wow", "Label_Eagle"}) {
            entries.push_back({{"key", label}, {"type", "Template"}, {"builder", "TestLabel"}});
        }
        // The package has a small catalog of its own, listing the layout as plain binary. The
        // outer catalog adds "LevelTemplate_T", which names the package, the file in it and the
        // builder that turns the layout into a level.
        const std::string inner =
            R"({"entries": [{"key": "T_layout", "type": "Binary", "file": "layout.json"}]})";
        std::vector<std::uint8_t> archive = engine::PackageArchive::Pack(
            {{"catalog.json", Bytes(inner)}, {"layout.json", Bytes(Layout().dump())}});
        // The archive goes to `source`, apart from the loose files, so the level has to come
        // through the package path and not straight from the content folder.
        engine::File::WriteAllBytes(root + "/source/level_t.qpak", archive);
        entries.push_back({{"key", "LevelTemplate_T"},
                           {"type", "Template"},
                           {"builder", "LevelTemplate"},
                           {"package", "level_t"},
                           {"file", "layout.json"}});
        // Size and hash are taken from the bytes just packed, so the catalog stays in step when
        // the layout changes.
        nlohmann::json packages = {
            {{"name", "level_t"}, {"size", archive.size()}, {"sha256", engine::Sha256::HexOf(archive)}}};
        engine::File::WriteAllText(root + "/catalog.json",
                                   nlohmann::json{{"entries", entries}, {"packages", packages}}.dump(2));
        auto settings = engine::ContentSettings::ForFolder(root);
        settings.packageSource = root + "/source";
        settings.cacheFolder = root + "/cache";
        engine::Assets::Initialize(settings);
    }

    // Rewrites the package with the current layout (tests that change the layout call it).
    void RewriteContent() {
        // SetUp has already packed the layout before the test body runs, so changes to `petCount`,
        // `places` or `extraLayout` made there take effect only through this call. The cache is
        // deleted because the new archive has the same name as the old one.
        engine::Assets::Shutdown();
        std::filesystem::remove_all(root + "/cache");
        WriteContent();
    }

    // Waits for each template on the spot, so Assets must be open. Both lists keep the order
    // given, repeated keys included, and an empty list stays empty.
    std::shared_ptr<RewardLabelSettings> LoadLabelSettings(int min, int max,
                                                           std::vector<std::string> ordinary,
                                                           std::vector<std::string> hard) {
        auto settings = std::make_shared<RewardLabelSettings>();
        settings->minCollectedItemsToReward = min;
        settings->maxCollectedItemsToReward = max;
        for (const auto& key : ordinary) {
            settings->rewardLabelTemplates.push_back(
                engine::Assets::LoadAssetAsync<engine::GameObjectTemplate>(key).WaitForCompletion());
        }
        for (const auto& key : hard) {
            settings->rewardLabelTemplatesForHard.push_back(
                engine::Assets::LoadAssetAsync<engine::GameObjectTemplate>(key).WaitForCompletion());
        }
        return settings;
    }

    std::shared_ptr<SDFGenerator> MakeGenerator() const {
        auto generator = std::make_shared<SDFGenerator>();
        generator->Mode = SDFGenerator::TextureModes::A;
        generator->GradientSizePX = 12.0f;
        generator->GeneratorMaterial = EffectMaterials::Read({{"shader", EffectMaterials::GeneratorShader}});
        return generator;
    }

    // The scope: the level model over a level of `petCount` pets (the found, highlighted and event
    // pets of `line`), then the scope's services; `configure` may add or replace registrations.
    void BuildScope(std::shared_ptr<app::LevelData> line = nullptr,
                    const std::function<void(engine::ContainerBuilder&)>& configure = {}) {
        model = std::make_shared<LevelModel>();
        auto config = std::make_shared<LevelConfig>();
        config->SetName("Level_T");
        // Must equal the number of pets in the packed layout, or finding every pet would not
        // complete the level.
        config->PetsToFind = petCount;
        // Without a line the level starts fresh: empty progress data, so no pet is already found.
        if (line == nullptr) {
            line = std::make_shared<app::LevelData>();
            line->ProgressData = std::make_shared<app::LevelProgressData>();
        }
        model->Initialize(line, config);
        engine::ContainerBuilder builder;
        builder.RegisterInstance(std::shared_ptr<ILevelModel>(model));
        builder.RegisterInstance(inputConfig);
        // A test that wants other limits or labels sets `labelSettings` before this call. The
        // defaults are loaded only when it is null.
        builder.RegisterInstance(
            labelSettings != nullptr
                ? labelSettings
                : LoadLabelSettings(4, 6, {"Label_Great", "Label_Nice"}, {"Label_Eagle"}));
        builder.RegisterEntryPoint<RewardLabelsService>();
        builder.Register<framework::SceneObjectPoolService>(engine::Lifetime::Singleton)
            .As<framework::ISceneObjectPoolService, engine::IDisposable>();
        engine::RegisterMessageBrokers(builder);
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The pointer is taken before the backend moves into the audio manager. It stays valid
        // because the `audio` member keeps that manager alive after the container is gone.
        audioBackend = backend.get();
        engine::AudioEventTable events;
        // The same three keys that EffectConfigJson gives as sounds. The prefix makes the clip
        // differ from the event, so Played() returns "clip_pet_found_1" for the event
        // "pet_found_1".
        for (const char* key : {"pet_found_1", "pet_found_2", "pet_found_3"}) {
            engine::AudioEventDefinition definition;
            definition.Key = key;
            definition.Clip = std::string("clip_") + key;
            events.Add(definition);
        }
        audio = std::make_shared<engine::AudioManager>(std::move(events), std::move(backend));
        // Every path yields silence, so no sound files are needed: 44100 * 0.5 = 22050 zero
        // samples, which still gives the sound a real length.
        audio->SetClipLoader([](const std::string& path) {
            auto samples = std::make_shared<engine::AudioSamples>();
            samples->Name = path;
            samples->Samples.assign(static_cast<std::size_t>(44100 * SoundSeconds), 0.0f);
            return samples;
        });
        builder.RegisterInstance(audio);
        tournament = std::make_shared<events::LeaderboardConfig>();
        tournament->DogEffectProcessor = MakeGenerator();
        builder.RegisterInstance(tournament);
        cameraModel = std::make_shared<CameraModel>(inputConfig, nullptr);
        builder.RegisterInstance(std::shared_ptr<ICameraModel>(cameraModel));
        // Called after all the default registrations and just before Build, the last moment at
        // which the scope can still be changed.
        if (configure) {
            configure(builder);
        }
        container = builder.Build();
        // Resolved by interface and cast to the concrete class for the tests' use. If `configure`
        // put another implementation in its place, the cast gives null.
        labels = std::dynamic_pointer_cast<RewardLabelsService>(container->Resolve<IRewardLabelsService>());
        pools = std::dynamic_pointer_cast<framework::SceneObjectPoolService>(
            container->Resolve<framework::ISceneObjectPoolService>());
        // Started by hand because it is registered as a plain instance, and before the first
        // frame, in which the entry points may already use it.
        cameraModel->Start();
        player->StepFrame();  // entry points start
    }

    // Clip names in the order they were played, repeats included. Needs BuildScope first, since
    // `audioBackend` is null until then.
    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const auto& call : audioBackend->CallsOf(engine::AudioCallKind::Play)) {
            clips.push_back(call.Clip);
        }
        return clips;
    }

    // Searches everything logged since SetUp, as `log` is not cleared in between. The type must
    // match exactly; `part` may stand anywhere in the message.
    bool Logged(engine::LogType type, const std::string& part) const {
        for (const auto& entry : log) {
            if (entry.type == type && entry.message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Time is given, not measured, so results do not depend on the machine: Step(30) advances half
    // a second.
    void Step(int frames = 1, double seconds = 1.0 / 60.0) { player->StepFrames(frames, seconds); }

    int petCount = 3;
    std::vector<PetPlace> places;
    std::function<void(nlohmann::json&)> extraLayout;
    std::string root;
    std::unique_ptr<engine::Player> player;
    std::vector<engine::LogEntry> log;
    engine::Log::SinkId sink = 0;
    // One object shared by the scope and the camera model, so a setting changed here reaches both.
    std::shared_ptr<InputConfig> inputConfig = std::make_shared<InputConfig>();
    std::shared_ptr<RewardLabelSettings> labelSettings;
    std::shared_ptr<LevelModel> model;
    std::shared_ptr<engine::Container> container;
    std::shared_ptr<RewardLabelsService> labels;
    std::shared_ptr<framework::SceneObjectPoolService> pools;
    std::shared_ptr<engine::AudioManager> audio;
    // Not owned; it belongs to `audio`.
    engine::RecordingAudioBackend* audioBackend = nullptr;
    std::shared_ptr<events::LeaderboardConfig> tournament;
    std::shared_ptr<CameraModel> cameraModel;
    // The fixture does not fill this itself. A test that sets it has it released before Assets
    // shuts down.
    std::shared_ptr<framework::RuntimeAssetManager> assets;
};

}  // namespace level::testing
