// The level config provider (big levels looping over their contents, regular levels through the
// sequence) and the level view factory (one current instance, injected throughout) over a content
// folder of the test's own.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/assets/RuntimeAssetManager.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/save/ProgressManager.h"
#include "level/content/LevelConfigProvider.h"
#include "level/content/LevelViewFactory.h"
#include "level/content/RemoteContentService.h"
#include "level/save/LevelSaveLoad.h"
#include "tests/level/content/LevelContentFixture.h"

namespace level {
namespace {

// Answers every regular request with a fixed level, or with the request itself at -1.
class FixedSequence : public LevelSequenceProvider {
public:
    using LevelSequenceProvider::LevelSequenceProvider;
    // Completes at once through FromResult, so this step of a regular lookup needs no frames. With
    // answer 12 a request for 30 becomes 12; with a negative answer 30 stays 30.
    engine::Task<std::int32_t> GetLevelForSequence(std::int32_t requested) override {
        asked.push_back(requested);
        return engine::Task<std::int32_t>::FromResult(answer < 0 ? requested : answer);
    }
    std::int32_t answer = -1;
    std::vector<std::int32_t> asked;
};

// Carries no data. It is registered in the container so that ScopeProbe has a dependency to be
// given.
struct Scope {
    ENGINE_TYPE_NAME(Scope)
};

// Lives outside the fixture because the probes are created inside the view builder and have no
// pointer to the running test. It outlasts a test, so SetUp has to clear it.
std::vector<std::string> injected;

class ScopeProbe : public engine::Component, public framework::IInjectableComponent {
public:
    // The name is recorded on injection, not on creation, so the list shows which objects were
    // injected and in what order.
    ENGINE_INJECT_CONSTRUCT(Scope)
    void Construct(std::shared_ptr<Scope>) { injected.push_back(GetGameObject().Name()); }
};

class LevelConfigAndViewTest : public testing::LevelContentTest {
protected:
    void SetUp() override {
        LevelContentTest::SetUp();
        injected.clear();
        engine::ContentTypes::RegisterBuilder(
            "ProbeView", [](const engine::LoadContext&) -> engine::GameObject& {
                auto& view = engine::GameObject::Create("ProbeView");
                view.AddComponent<ScopeProbe>();
                auto& hidden = engine::GameObject::Create("HiddenItems", &view);
                hidden.AddComponent<ScopeProbe>();
                // An injection that visited active objects alone would miss this child, and the
                // expected name list would lose HiddenItems.
                hidden.SetActive(false);
                return view;
            });
        testing::LevelSet set;
        // Gives the keys Level_0 to Level_12, so 12 is the highest regular level that loads and 40
        // has no entry.
        set.levels = 13;
        set.bigLevels = 3;
        Start(set, {{{"key", "ProbeView"}, {"type", "Template"}, {"builder", "ProbeView"}}});
        // The tests move the position on this same record later and expect the provider to see it,
        // so the cached object and the member must stay one and the same.
        progress->AddToCache(record, "PlayerProgress");
        saveLoad = std::make_shared<LevelSaveLoad>(progress);
        service = std::make_shared<RemoteContentService>(assets, std::make_shared<testing::TutorialFlags>(),
                                                         std::make_shared<RemoteContentSettings>());
        sequence = std::make_shared<FixedSequence>(service, saveLoad);
        // Three thresholds for the three big levels written above. Keep the two numbers equal,
        // since the expected big level keys repeat every three.
        global->CoreBigLevelRequiredLevel = {5, 12, 20};
        provider = std::make_shared<LevelConfigProvider>(saveLoad, sequence, assets, global);
    }
    // Lets go of the users before what they use: provider, sequence, service, then save unit. The
    // asset manager is disposed while the asset system still runs, because the base class shuts
    // that down last.
    void TearDown() override {
        provider.reset();
        sequence.reset();
        service.reset();
        saveLoad.reset();
        assets->Dispose();
        LevelContentTest::TearDown();
    }
    template <class T>
    T Await(engine::Task<T> task) {
        // EXPECT, because ASSERT works only in functions returning void. For a failed task
        // GetResult throws the stored exception, so a test awaiting a failure must step the frames
        // itself.
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 100));
        return task.GetResult();
    }

    std::shared_ptr<framework::ProgressManager> progress = std::make_shared<framework::ProgressManager>();
    std::shared_ptr<app::PlayerProgressData> record = std::make_shared<app::PlayerProgressData>();
    std::shared_ptr<LevelSaveLoad> saveLoad;
    std::shared_ptr<framework::RuntimeAssetManager> assets =
        std::make_shared<framework::RuntimeAssetManager>();
    std::shared_ptr<RemoteContentService> service;
    std::shared_ptr<FixedSequence> sequence;
    std::shared_ptr<GlobalGameConfig> global = std::make_shared<GlobalGameConfig>();
    std::shared_ptr<LevelConfigProvider> provider;
};

TEST_F(LevelConfigAndViewTest, ConfigKeysByTypeAndIndex) {
    struct Row {
        LevelType type;
        std::int32_t index;
        std::int32_t sequenceAnswer;
        std::string key;
    };
    // Big indexes are taken modulo 3: 4 gives BigLevel_1, 2 gives BigLevel_2 and 3 gives
    // BigLevel_0. Regular 30 is answered with 12 and loads Level_12, while 5 is answered with
    // itself.
    const Row rows[] = {
        {LevelType::Big, 4, -1, "BigLevel_1"},  {LevelType::Big, 2, -1, "BigLevel_2"},
        {LevelType::Big, 3, -1, "BigLevel_0"},  {LevelType::Regular, 30, 12, "Level_12"},
        {LevelType::Regular, 5, -1, "Level_5"},
    };
    for (const auto& row : rows) {
        sequence->answer = row.sequenceAnswer;
        std::shared_ptr<LevelConfig> config = Await(provider->GetLevelConfigAsync(row.type, row.index));
        ASSERT_NE(config, nullptr) << row.key;
        EXPECT_EQ(config->Name(), row.key);
        EXPECT_EQ(config->LevelType(), row.type) << row.key;
    }
    // Big levels do not pass through the sequence.
    EXPECT_EQ(sequence->asked, (std::vector<std::int32_t>{30, 5}));

    sequence->answer = -1;
    record->RegularLevelProgressData->SetCurrentLevel(7);
    EXPECT_EQ(Await(provider->GetCurrentLevelConfigAsync(LevelType::Regular))->Name(), "Level_7");
    // Position 5 goes through the same loop as an explicit index: 5 modulo 3 is 2.
    record->ExtraLevelProgressData->BigLevelProgressData->SetCurrentLevel(5);
    EXPECT_EQ(Await(provider->GetCurrentLevelConfigAsync(LevelType::Big))->Name(), "BigLevel_2");
}

TEST_F(LevelConfigAndViewTest, ConfigFailuresFailTheTask) {
    engine::Task<std::shared_ptr<LevelConfig>> other =
        provider->GetLevelConfigAsync(static_cast<LevelType>(5), 1);
    // No frame is stepped first: an unknown type has to fail the task by the time the call
    // returns, and the exception comes out of GetResult, not out of the call.
    ASSERT_TRUE(other.IsFaulted());
    EXPECT_THROW(other.GetResult(), engine::KeyNotFoundException);

    // The sequence may answer with a level that has no content. Level_40 is not in the catalog, so
    // the failure comes from the load and may take some frames.
    sequence->answer = 40;
    engine::Task<std::shared_ptr<LevelConfig>> missing =
        provider->GetLevelConfigAsync(LevelType::Regular, 40);
    EXPECT_TRUE(StepUntil([&] { return missing.IsCompleted(); }, 100));
    EXPECT_TRUE(missing.IsFaulted());
}

TEST_F(LevelConfigAndViewTest, ViewFactoryKeepsOneInjectedInstance) {
    engine::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Scope>());
    std::shared_ptr<engine::Container> container = builder.Build();
    LevelViewFactory factory(container, assets);
    EXPECT_EQ(factory.GetViewInstance().Get(), nullptr);
    // Releasing with no view must be harmless, both before the first one is created and again
    // after a release.
    factory.ReleaseCurrentLevelView();

    engine::Ref<engine::GameObject> view = Await(factory.CreateLevelViewAsync("ProbeView"));
    ASSERT_NE(view.Get(), nullptr);
    EXPECT_EQ(factory.GetViewInstance().Get(), view.Get());
    // The root comes before its child, and neither is injected twice.
    EXPECT_EQ(injected, (std::vector<std::string>{"ProbeView", "HiddenItems"}));

    factory.ReleaseCurrentLevelView();
    EXPECT_EQ(factory.GetViewInstance().Get(), nullptr);
    // The factory forgets the view immediately, but the object itself is expected to be gone only
    // after a frame has run.
    player.StepFrame();
    EXPECT_FALSE(view.IsAlive());
    factory.ReleaseCurrentLevelView();

    engine::Task<engine::Ref<engine::GameObject>> failed = factory.CreateLevelViewAsync("NoSuchView");
    EXPECT_TRUE(StepUntil([&] { return failed.IsCompleted(); }, 100));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(factory.GetViewInstance().Get(), nullptr);
}

}  // namespace
}  // namespace level
