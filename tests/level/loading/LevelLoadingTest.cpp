// Loading and restarting a level: the order of the load command's steps and of the level
// manager's, the level line prepared before the model is built, the start announced only after
// the view exists, and failures that announce nothing. The services around the two are small
// recording stand-ins, since what is under test is the order of the calls into them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/RemoteConfigProjectSettings.h"
#include "app/remoteconfig/MockRemoteConfigService.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "framework/commands/CommandInstaller.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/config/BigLevelConfig.h"
#include "level/loading/LevelManager.h"
#include "level/loading/LoadLevelCommand.h"
#include "level/loading/RestartLevelCommand.h"
#include "level/model/LevelModel.h"
#include "level/play/PlayerHealth.h"
#include "level/save/ILevelProgressProvider.h"
#include "meta/boosters/BoostersService.h"
#include "tests/level/support/StillCamera.h"
#include "tests/meta/boosters/BoosterTestSupport.h"
#include "ui/input/UIInputSystem.h"

namespace level {
namespace {

using Journal = std::vector<std::string>;

// Hands out configs from a map that each test fills under keys such as Level_3 or BigLevel_0. The
// journal is the fixture's own, held by reference, so all the recorders write into one sequence.
class Configs : public ILevelConfigProvider {
public:
    explicit Configs(Journal& journal) : journal_(journal) {}
    engine::Task<std::shared_ptr<LevelConfig>> GetLevelConfigAsync(LevelType type,
                                                                   std::int32_t index) override {
        const std::string key = (type == LevelType::Big ? "BigLevel_" : "Level_") + std::to_string(index);
        // Written before the lookup, so a request that fails still leaves its entry.
        journal_.push_back("config " + key);
        auto found = configs.find(key);
        if (found == configs.end()) {
            // The failure travels inside the returned task and is not thrown from the call, so it
            // reaches the command when the task is awaited.
            return engine::Task<std::shared_ptr<LevelConfig>>::FromException(
                engine::KeyNotFoundException("Failed to load '" + key + "': no such key"));
        }
        return engine::Task<std::shared_ptr<LevelConfig>>::FromResult(found->second);
    }
    engine::Task<std::shared_ptr<LevelConfig>> GetCurrentLevelConfigAsync(LevelType type) override {
        return GetLevelConfigAsync(type, 0);
    }
    std::map<std::string, std::shared_ptr<LevelConfig>> configs;

private:
    Journal& journal_;
};

// Creates bare game objects as level views, and can hold the creation back or make it fail.
class Views : public ILevelViewFactory {
public:
    explicit Views(Journal& journal) : journal_(journal) {}
    engine::Task<engine::Ref<engine::GameObject>> CreateLevelViewAsync(const std::string& levelId) override {
        // Recorded before the coroutine starts. A creation that waits or fails therefore leaves
        // this entry without the later "view exists", and the tests tell the two moments apart by
        // that.
        journal_.push_back("create view " + levelId);
        return Create(this, levelId);
    }
    // Records the call and leaves view_ pointing at the last created view.
    void ReleaseCurrentLevelView() override { journal_.push_back("release view"); }
    engine::Ref<engine::GameObject> GetViewInstance() const override { return view_; }

    bool failCreation = false;
    // Holds creation open while gated is true, until the test sets its result. The flag is read
    // when creation begins, so it has to be set before the load.
    engine::TaskCompletionSource<> creationGate;
    bool gated = false;

private:
    // The id is taken by value so that the coroutine keeps its own copy; a reference could dangle
    // once the coroutine is suspended at the gate. The raw self pointer means that this object has
    // to outlive a creation still waiting.
    static engine::Task<engine::Ref<engine::GameObject>> Create(Views* self, std::string levelId) {
        if (self->gated) {
            co_await self->creationGate.Task();
        }
        // Checked after the gate and before view_ is set, so a failed creation leaves neither a
        // new view nor a "view exists" entry.
        if (self->failCreation) {
            throw engine::InvalidOperationException("Failed to instantiate '" + levelId +
                                                    "': broken template");
        }
        self->view_ = &engine::GameObject::Create(levelId);
        self->journal_.push_back("view exists");
        co_return self->view_;
    }
    Journal& journal_;
    engine::Ref<engine::GameObject> view_;
};

// The recording side of the services the level manager initializes.
class RecordingModel : public LevelModel {
public:
    explicit RecordingModel(Journal& journal) : journal_(journal) {}
    void Initialize(std::shared_ptr<app::LevelData> data,
                    std::shared_ptr<const LevelConfig> config) override {
        // The entry is written before the base class runs, so it shows the line exactly as the
        // level manager passed it on. It also has to come before the next statement, which moves
        // data away.
        journal_.push_back("model found " + std::to_string(data->ProgressData->FoundPetIds->size()) +
                           " misses " + std::to_string(data->ProgressData->MissedClicks));
        LevelModel::Initialize(std::move(data), std::move(config));
    }

private:
    Journal& journal_;
};

class RecordingHealth : public PlayerHealth {
public:
    explicit RecordingHealth(Journal& journal) : journal_(journal) {}
    void Initialize(std::shared_ptr<app::LevelData> data, const LevelConfig& config) override {
        // The base class goes first here, unlike in the model, because the entry reports the
        // resulting health: 3 with one saved miss gives "health 2".
        PlayerHealth::Initialize(std::move(data), config);
        journal_.push_back("health " + std::to_string(Health().Value()));
    }

private:
    Journal& journal_;
};

class RecordingCamera : public level::testing::StillCamera {
public:
    explicit RecordingCamera(Journal& journal) : StillCamera(0.0f, 0.0f), journal_(journal) {}
    // Records the size and leaves out the base call. The casts cut the fraction off, so a level of
    // 20.48 by 10.24 is written as 20x10.
    void InitializeCamera(engine::Vector2 levelSize) override {
        journal_.push_back("camera " + std::to_string(static_cast<int>(levelSize.x)) + "x" +
                           std::to_string(static_cast<int>(levelSize.y)));
    }

private:
    Journal& journal_;
};

// The regular line's index as the whistle offer watches it.
class FixedProgress : public ILevelProgressProvider {
public:
    // One property serves all level types and stays at 0, as nothing here changes it.
    const engine::IReadOnlyReactiveProperty<std::int32_t>& operator[](LevelType) const override {
        return index_;
    }
    std::shared_ptr<app::LevelData> GetLevelData(LevelType) const override { return nullptr; }

private:
    engine::ReactiveProperty<std::int32_t> index_{0};
};

// Builds a regular level's config. The view name comes back in the "create view" entry, and the
// two sizes in the "camera 20x10" entry.
std::shared_ptr<LevelConfig> Regular(std::int32_t pets, std::int32_t health, const char* view) {
    auto config = std::make_shared<LevelConfig>();
    config->PetsToFind = pets;
    config->health = health;
    config->LevelTemplate = engine::AssetReference(view);
    config->HorizontalSize = 20.48f;
    config->VerticalSize = 10.24f;
    return config;
}

// Builds a saved line partway through a level, with the given pets found and misses made. What a
// load does to these two values decides what the model's entry says.
std::shared_ptr<app::LevelData> Line(std::int32_t level, std::vector<std::int32_t> found,
                                     std::int32_t misses) {
    auto line = std::make_shared<app::LevelData>();
    line->SetCurrentLevel(level);
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    line->StatisticData = std::make_shared<app::LevelStatisticData>();
    for (auto id : found) {
        line->ProgressData->FoundPetIds->Add(id);
    }
    line->ProgressData->MissedClicks = misses;
    return line;
}

class LevelLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        configs = std::make_shared<Configs>(journal);
        views = std::make_shared<Views>(journal);
        model = std::make_shared<RecordingModel>(journal);
        health = std::make_shared<RecordingHealth>(journal);
        boosters =
            std::make_shared<meta::BoostersService>(std::vector<std::shared_ptr<meta::IBoosterHandler>>{});
        // The whistle handler is the real one, on the recording model and with its settings and
        // progress supplied. The null arguments are collaborators that the calls made in these
        // tests get by without.
        whistle = std::make_shared<meta::EventWhistleBoosterHandler>(
            model,
            std::make_shared<ads::RemoteConfigProjectSettings>(
                std::make_shared<app::MockRemoteConfigService>(),
                std::make_shared<meta::testing::TestBalance>()),
            std::make_shared<FixedProgress>(), nullptr, nullptr, std::make_shared<ui::UIInputSystem>(),
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        manager = std::make_shared<LevelManager>(
            views, model, health, std::make_shared<RecordingCamera>(journal), boosters, whistle);
        engine::ContainerBuilder builder;
        // The installer is a component, so it needs a game object to sit on before it can register
        // the commands.
        commands_ = &engine::GameObject::Create("Commands").AddComponent<framework::CommandInstaller>();
        commands_->Configure(builder);
        builder.RegisterInstance<ILevelConfigProvider>(configs);
        builder.RegisterInstance<events::ILeaderboardService>(
            std::make_shared<events::StandinLeaderboardService>());
        builder.RegisterInstance<ILevelManager>(manager);
        // The brokers have to be registered before Build, as the start message's subscriber is
        // resolved from the finished container.
        engine::RegisterMessageBrokers(builder);
        container = builder.Build();
        executor = container->Resolve<framework::ICommandExecutor>();
        // The entry notes whether a view existed at the moment the message came, which is how the
        // tests see that the start is announced after the view.
        startSubscription = container->Resolve<engine::ISubscriber<meta::StartLevelMsg>>()->Subscribe(
            [this](const meta::StartLevelMsg& message) {
                journal.push_back("StartLevelMsg " + std::to_string(message.Data()->CurrentLevel()) +
                                  (views->GetViewInstance() ? " with view" : " without view"));
            });
    }
    void TearDown() override {
        // The callback uses the fixture's journal and views, so it is cut off before the container
        // goes.
        startSubscription.Dispose();
        container->Dispose();
    }

    // Runs the command through the executor and returns its task unawaited, so a test can look at
    // the journal halfway and step the frames itself.
    engine::Task<> Load(LevelType type, std::shared_ptr<app::LevelData> line) {
        return executor->ExecuteAsync<LoadLevelCommand>(LevelCommandData{type, std::move(line)});
    }

    // Declared first, so the engine's player is built before the other members and destroyed after
    // them.
    engine::Player player;
    Journal journal;
    std::shared_ptr<Configs> configs;
    std::shared_ptr<Views> views;
    std::shared_ptr<RecordingModel> model;
    std::shared_ptr<RecordingHealth> health;
    std::shared_ptr<meta::BoostersService> boosters;
    std::shared_ptr<meta::EventWhistleBoosterHandler> whistle;
    std::shared_ptr<LevelManager> manager;
    std::shared_ptr<engine::Container> container;
    std::shared_ptr<framework::ICommandExecutor> executor;
    engine::Disposable startSubscription;

private:
    framework::CommandInstaller* commands_ = nullptr;
};

TEST_F(LevelLoadingTest, StepsRunInOrderAndTheStartComesAfterTheView) {
    auto config = Regular(10, 3, "LevelTemplate_3");
    config->infinityBoosters = true;
    config->whistleSettings = WhistleSettings::CalculateFromTheEnd;
    config->petsToActivateWhistleDelta = 4;
    configs->configs["Level_3"] = config;
    // With the gate closed the load stops inside view creation, and the journal then shows
    // everything that has to happen before a view exists.
    views->gated = true;
    auto line = Line(3, {1, 2}, 1);
    auto load = Load(LevelType::Regular, line);
    EXPECT_FALSE(load.IsCompleted());
    // One miss against a health of 3 keeps the progress, so the model gets both found pets and
    // health comes out as 3 - 1 = 2.
    EXPECT_EQ(journal, (Journal{"config Level_3", "release view", "model found 2 misses 1", "health 2",
                                "camera 20x10", "create view LevelTemplate_3"}));
    EXPECT_TRUE(boosters->IsBoostersInfinite().Value());
    // Counted from the end: 10 pets to find minus a delta of 4 makes 6.
    EXPECT_EQ(whistle->PetsToActivate(), 6);
    // Switched on by hand while the load waits, so that the false at the end of the test can only
    // come from the rest of the load.
    whistle->SetWhistleActive();
    // Opens the gate; the frame after it lets the load run to its end.
    views->creationGate.SetResult();
    player.StepFrame();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(journal.back(), "StartLevelMsg 3 with view");
    EXPECT_EQ(journal[journal.size() - 2], "view exists");
    // The whistle was told about the loaded line once the view existed.
    EXPECT_FALSE(whistle->IsActivate());
}

TEST_F(LevelLoadingTest, TheLineIsPreparedBeforeTheModelIsBuilt) {
    struct Case {
        const char* name;
        LevelType type;
        std::int32_t health;
        std::int32_t misses;
        const char* model;
    };
    // Each line comes in with two pets found. Misses that reach the health, 3 of 3, clear both the
    // pets and the misses, while 2 of 3 keep them. A health of -1 is exempt from the comparison,
    // so 7 misses are kept as well. The big level loses its pets even with no misses.
    const Case cases[] = {
        {"misses equal to the health start over", LevelType::Regular, 3, 3, "model found 0 misses 0"},
        {"misses below the health keep the progress", LevelType::Regular, 3, 2, "model found 2 misses 2"},
        {"infinite health keeps the progress", LevelType::Regular, -1, 7, "model found 2 misses 7"},
        {"a big level always starts empty", LevelType::Big, 5, 0, "model found 0 misses 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check below reads the third entry, after the config and the view release, so each
        // case needs an empty journal.
        journal.clear();
        if (c.type == LevelType::Big) {
            auto big = std::make_shared<BigLevelConfig>();
            big->PetsToFind = 30;
            big->health = c.health;
            configs->configs["BigLevel_0"] = big;
        } else {
            configs->configs["Level_0"] = Regular(10, c.health, "LevelTemplate_0");
        }
        auto load = Load(c.type, Line(0, {4, 5}, c.misses));
        player.StepFrame();
        ASSERT_TRUE(load.IsCompletedSuccessfully());
        // Ends the test before the index below could run past the journal.
        ASSERT_GE(journal.size(), 3u);
        EXPECT_EQ(journal[2], c.model);
    }
}

TEST_F(LevelLoadingTest, RestartCountsARestartAndKeepsTheLevel) {
    configs->configs["Level_5"] = Regular(10, 5, "LevelTemplate_5");
    // Two misses are below the health of 5, so a plain load would keep the three pets. The empty
    // model further down is therefore the restart's own doing.
    auto line = Line(5, {1, 2, 3}, 2);
    auto restart = executor->ExecuteAsync<RestartLevelCommand>(LevelCommandData{LevelType::Regular, line});
    player.StepFrame();
    ASSERT_TRUE(restart.IsCompletedSuccessfully());
    EXPECT_EQ(line->CurrentLevel(), 5);
    EXPECT_EQ(line->StatisticData->RestartCount, 1);
    EXPECT_EQ(journal[2], "model found 0 misses 0");
    EXPECT_EQ(journal.back(), "StartLevelMsg 5 with view");
}

TEST_F(LevelLoadingTest, AFailedStepFailsTheCommandAndAnnouncesNothing) {
    auto missing = Load(LevelType::Regular, Line(9, {}, 0));
    player.StepFrame();
    EXPECT_TRUE(missing.IsFaulted());
    // A config that cannot be loaded stops the command at its first step: the old view is not
    // released, and model, health and camera are not touched.
    EXPECT_EQ(journal, (Journal{"config Level_9"}));

    journal.clear();
    configs->configs["Level_1"] = Regular(10, 5, "LevelTemplate_1");
    views->failCreation = true;
    auto broken = Load(LevelType::Regular, Line(1, {}, 0));
    player.StepFrame();
    EXPECT_TRUE(broken.IsFaulted());
    // The last entry is the attempt itself, so neither "view exists" nor a start message followed
    // it.
    EXPECT_EQ(journal.back(), "create view LevelTemplate_1");
}

}  // namespace
}  // namespace level
