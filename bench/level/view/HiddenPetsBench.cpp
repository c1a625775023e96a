// Tap to find on a level of 40 pets, for each found effect (the tint, the fade, the glow): the
// frame of the release, in which the message, the collect, the effect's first step and the sound
// all happen, against a frame of the same level without a tap. Over the shipped content.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/null/RecordingAudioBackend.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/Input.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/world/Camera.h"
#include "events/contracts/LeaderboardConfig.h"
#include "framework/di/ContainerExtensions.h"
#include "framework/pools/SceneObjectPoolService.h"
#include "level/camera/CameraModel.h"
#include "level/config/InputConfig.h"
#include "level/effects/RewardLabelsService.h"
#include "level/effects/SDFGenerator.h"
#include "level/model/LevelModel.h"
#include "level/view/HiddenItemsViewController.h"
#include "level/view/LevelTemplate.h"

namespace {

// Builds a real level scene with an event system, camera, raycaster and dependency container, then
// drives it with injected pointer input, one player frame at a time. Both benchmarks work through
// `Level`, which owns the scene and counts click messages and play calls. A tap takes three calls
// in a fixed order: `Press` aims, steps a frame and records the counters, `Release` steps the
// frame to be measured, and `Found` checks the difference and moves on to the next pet. Once every
// pet is used up, `Reload` has to run before the next `Press`.
constexpr int kPets = 40;

// Holds the scene for one benchmark run. `next_` ties the parts together: it indexes the pet
// objects of the instance and the items of the model alike, so both must keep the order of the
// layout's pet list.
class Level {
public:
    explicit Level(level::HiddenItemType type) : type_(type) {
        level::LevelTemplate::Register();
        level::InputConfig::RegisterContentType();
        auto settings = engine::ContentSettings::ForFolder(QUILLORY_CONTENT_DIR);
        // The cache gets its own folder under the system's temporary directory, apart from the
        // content folder.
        settings.cacheFolder =
            (std::filesystem::temp_directory_path() / "quillory-pets-bench-cache").string();
        engine::Assets::Initialize(settings);
        auto& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::PointerInputModule>();
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(engine::Camera::MainCameraTag);
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        camera_->SetOrthographicSize(5.12f);
        cameraObject.AddComponent<engine::Physics2DRaycaster>();

        engine::ContainerBuilder builder;
        builder.RegisterInstance(std::shared_ptr<level::ILevelModel>(model_));
        auto input = engine::Assets::LoadAssetAsync<level::InputConfig>("InputConfig").WaitForCompletion();
        builder.RegisterInstance(input);
        // No camera rig here: the model keeps the closest zoom, the circles their smallest size.
        cameraModel_ = std::make_shared<level::CameraModel>(input, nullptr);
        builder.RegisterInstance(std::shared_ptr<level::ICameraModel>(cameraModel_));
        builder.RegisterInstance(
            engine::Assets::LoadAssetAsync<level::RewardLabelSettings>("RewardLabelSettings")
                .WaitForCompletion());
        builder.RegisterEntryPoint<level::RewardLabelsService>();
        builder.Register<framework::SceneObjectPoolService>(engine::Lifetime::Singleton)
            .As<framework::ISceneObjectPoolService, engine::IDisposable>();
        engine::RegisterMessageBrokers(builder);
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The raw pointer has to be taken before the `std::move` below hands the backend to the
        // audio manager. It stays usable only as long as that manager lives.
        audio_ = backend.get();
        builder.RegisterInstance(std::make_shared<engine::AudioManager>(
            engine::AudioEventTable::LoadContent("AudioEvents"), std::move(backend)));
        auto tournament = std::make_shared<events::LeaderboardConfig>();
        tournament->DogEffectProcessor =
            engine::Assets::LoadAssetAsync<level::SDFGenerator>("SDFGenerator").WaitForCompletion();
        builder.RegisterInstance(tournament);
        container_ = builder.Build();
        // The handler captures `this` and writes to `messages_`, so the subscription must end
        // before this object does.
        clicks_ = container_->Resolve<engine::ISubscriber<level::ItemClickedMsg>>()->Subscribe(
            [this](const level::ItemClickedMsg&) { ++messages_; });

        nlohmann::json pets = nlohmann::json::array();
        // Five columns and eight rows, centred on the camera's axis: pet 0 sits at (-1.8, -4.2),
        // and pet 39 has column 4 and row 7, which gives (1.8, 4.2). The outer rows stay within
        // the orthographic size of 5.12, so the pets can be tapped without moving the camera.
        for (int i = 0; i < kPets; ++i) {
            pets.push_back({{"id", i},
                            {"sprite", "PetIcon_Cat"},
                            {"x", -1.8f + static_cast<float>(i % 5) * 0.9f},
                            {"y", -4.2f + static_cast<float>(i / 5) * 1.2f},
                            {"scale", 0.4f},
                            {"sortingOrder", 10}});
        }
        const std::string layout = nlohmann::json{
            {"effectConfig", "EffectConfig"},
            {"ring", "HighlightRing"},
            {"tiles", nlohmann::json::array()},
            {"pets", pets}}.dump();
        engine::CatalogEntry entry;
        entry.key = "BenchLevel";
        entry.file = "layout.json";
        // The layout exists only in memory: the loader ignores the path it is asked for and
        // returns the bytes of its own copy of the string, which therefore outlives this
        // constructor.
        template_ = std::make_shared<engine::GameObjectTemplate>(
            level::LevelTemplate::Build,
            std::make_shared<engine::LoadContext>(entry, [layout](const std::string&) {
                return std::vector<std::uint8_t>(layout.begin(), layout.end());
            }));
        player_.StepFrame();
        Reload();
    }

    ~Level() {
        // The subscription goes first because its handler uses this object, then the container and
        // the camera model, and the assets they were built from are shut down last. `player_` is
        // declared first among the members, so it is destroyed after all the others.
        clicks_.Dispose();
        container_->Dispose();
        cameraModel_->Dispose();
        engine::Assets::Shutdown();
    }

    // A fresh level with every pet of the benchmark's type.
    void Reload() {
        // Empty on the first call, which comes from the constructor; later calls destroy the used
        // level at once, so two instances never share the scene.
        if (engine::GameObject* old = instance_.Get()) {
            engine::Object::DestroyImmediate(old);
        }
        auto config = std::make_shared<level::LevelConfig>();
        config->PetsToFind = kPets;
        auto line = std::make_shared<app::LevelData>();
        line->ProgressData = std::make_shared<app::LevelProgressData>();
        model_->Initialize(line, config);
        for (const auto& item : model_->Items()) {
            // The types are set before the template is instantiated and injected, so the views
            // meet a model that already has the effect under test.
            item->Type().SetValue(type_);
        }
        engine::GameObject& instance = template_->Instantiate();
        framework::ContainerExtensions::InjectComponents(*container_, instance);
        instance_ = instance;
        next_ = 0;
        // Thirty frames pass before the first press, so the work of a new level stays out of the
        // measured release.
        player_.StepFrames(30);
    }

    bool AllFound() const { return next_ >= kPets; }

    // Presses the next pet and steps that frame; the release follows in `Release`.
    void Press() {
        // Child 1 of the instance holds the pets. `next_` must be below `kPets` here, which the
        // caller ensures through `AllFound`.
        engine::GameObject& pet = *instance_->GetChild(1).Children()[static_cast<std::size_t>(next_)];
        engine::Vector3 at = camera_->WorldToScreenPoint(pet.GetTransform().Position());
        point_ = {at.x, at.y};
        engine::Input::Injected().Press(point_);
        player_.StepFrame();
        // The baselines are read after the press frame, so a message or sound caused by the press
        // itself can't count towards the release.
        messagesBefore_ = messages_;
        soundsBefore_ = audio_->CallsOf(engine::AudioCallKind::Play).size();
    }
    void Release() {
        // Releasing at the very point of the press makes the gesture a tap without any drag.
        engine::Input::Injected().Release(point_);
        player_.StepFrame();
    }
    // The release found the pet and started its effect in that frame.
    bool Found() {
        // Exactly one more message and one more play call are required, so a missed pet fails and
        // so does one reported twice.
        const bool ok = messages_ == messagesBefore_ + 1 &&
                        model_->Items()[next_]->IsDisplayedFound().Value() &&
                        audio_->CallsOf(engine::AudioCallKind::Play).size() == soundsBefore_ + 1;
        // Clearing keeps the recorded list from growing over a long run; the next `Press` reads a
        // new baseline from it.
        audio_->ClearCalls();
        // Advances even on failure, so call this once per tap, and only after the model check
        // above has used the old index.
        ++next_;
        return ok;
    }
    void Idle() { player_.StepFrame(); }

private:
    engine::Player player_;
    level::HiddenItemType type_;
    std::shared_ptr<level::LevelModel> model_ = std::make_shared<level::LevelModel>();
    std::shared_ptr<engine::Container> container_;
    std::shared_ptr<level::CameraModel> cameraModel_;
    std::shared_ptr<engine::GameObjectTemplate> template_;
    engine::Ref<engine::GameObject> instance_;
    engine::Camera* camera_ = nullptr;
    engine::RecordingAudioBackend* audio_ = nullptr;
    engine::Disposable clicks_;
    engine::Vector2 point_;
    int messages_ = 0;
    int messagesBefore_ = 0;
    std::size_t soundsBefore_ = 0;
    std::size_t next_ = 0;
};

// Only `Release` is timed. Aiming, the press frame, the check and the reload before every 41st tap
// all run with the clock paused.
void BM_TapToFind(benchmark::State& state) {
    Level level(static_cast<level::HiddenItemType>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        if (level.AllFound()) {
            level.Reload();
        }
        level.Press();
        state.ResumeTiming();
        level.Release();
        state.PauseTiming();
        if (!level.Found()) {
            state.SkipWithError("the release frame did not find the pet");
            // `SkipWithError` only marks the run as failed; leaving the loop takes this explicit
            // `break`.
            break;
        }
        state.ResumeTiming();
    }
}
// 0 Regular (tint), 1 Special (fade), 2 Event (glow).
BENCHMARK(BM_TapToFind)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The baseline: the same scene with all 40 pets still hidden and no input, to subtract from the
// time of a release frame.
void BM_FrameWithoutTap(benchmark::State& state) {
    Level level(level::HiddenItemType::Regular);
    for (auto _ : state) {
        level.Idle();
    }
}
BENCHMARK(BM_FrameWithoutTap)->Unit(benchmark::kMicrosecond);

}  // namespace
