// The big-level service on a real level save unit: the unlock table over a run of level changes,
// which properties notify on an update that changes nothing, the feature switched off, configs
// that arrive late or fail, and the installer's service living with its scope.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "meta/biglevels/BigLevelInstaller.h"
#include "meta/biglevels/BigLevelService.h"
#include "tests/meta/biglevels/BigLevelTestSupport.h"
#include "tests/meta/reward/MetaUiFixture.h"

namespace meta {
namespace {

// Checks BigLevelService by moving the levels of a PlayerSide and reading the properties the
// service publishes. Configs come from TestConfigs, which holds each request open until the test
// answers it, so answers can arrive late, out of order or as failures. The first fixture starts
// the service directly; the second lets BigLevelInstaller register it and a scope start and end
// it. Both use the unlock levels 10 and 25 with an interval of 10, which this function supplies to
// the installer tests.
std::shared_ptr<level::GlobalGameConfig> Table(std::vector<std::int32_t> required) {
    auto config = std::make_shared<level::GlobalGameConfig>();
    config->SetName("GlobalGameConfig");
    config->CoreBigLevelRequiredLevel = std::move(required);
    config->ExtraBigLevelRequiredLevelInterval = 10;
    return config;
}

std::shared_ptr<BigLevelSettings> Switch(bool on) {
    auto settings = std::make_shared<BigLevelSettings>();
    settings->IsEnabled = on;
    return settings;
}

class BigLevelServiceTest : public ::testing::Test {
protected:
    // Sets both levels before the service is initialized, so it starts from them and not from a
    // change. Must come first in a test, as `service` is null until then.
    void Start(std::int32_t regular, std::int32_t big, bool enabled = true) {
        service = testing::StartBigLevels(side, configs, regular, big, enabled);
    }
    // These are two separate changes, and the service may update between them with the new regular
    // level and the old big one. Only the state after both is meaningful.
    void SetLevels(std::int32_t regular, std::int32_t big) {
        side.SetLevel(regular);
        side.levels->GetLevelData(level::LevelType::Big)->SetCurrentLevel(big);
    }
    // Folds three properties into one line, such as "available changed 10", or "locked 25" when
    // the changed flag is off.
    std::string State() const {
        return std::string(service->IsStartLevelAvailable().Value() ? "available" : "locked") +
               (service->IsStartLevelChanged().Value() ? " changed " : " ") +
               std::to_string(service->RequireLevelToStart().Value());
    }

    testing::PlayerSide side;
    std::shared_ptr<testing::TestConfigs> configs = std::make_shared<testing::TestConfigs>();
    std::shared_ptr<BigLevelService> service;
};

// The regular level counts from 0, so big level 0 opens at regular 9, where 9 + 1 = 10. "changed"
// holds only exactly at the unlock level: at regular 25 with 25 required the level is available,
// but no longer changed. Big level 2 is past the table and needs 25 + 10 = 35.
TEST_F(BigLevelServiceTest, FollowsTheUnlockTableAsTheLinesMove) {
    struct Row {
        std::int32_t regular;
        std::int32_t big;
        const char* expected;
    };
    // Each run starts at its first row; the later rows are level changes of that run.
    const std::vector<std::vector<Row>> runs = {
        {{8, 0, "locked 10"},
         {9, 0, "available changed 10"},
         {9, 1, "locked 25"},
         {24, 1, "available changed 25"},
         {25, 1, "available 25"}},
        // Past the unlock level without ever standing on it.
        {{5, 0, "locked 10"}, {12, 0, "available 10"}},
        // The first update after start at the unlock level.
        {{9, 0, "available changed 10"}},
        // Past the table: the last listed level plus the interval.
        {{33, 2, "locked 35"}, {34, 2, "available changed 35"}},
    };
    for (const auto& run : runs) {
        // All runs share one `side`, so the previous run's service is dropped before Start moves
        // the levels back.
        service.reset();
        Start(run[0].regular, run[0].big);
        EXPECT_TRUE(service->IsDisplayLevelAvailable().Value());
        for (const Row& row : run) {
            SetLevels(row.regular, row.big);
            EXPECT_EQ(State(), row.expected) << "regular " << row.regular << ", big " << row.big;
        }
    }
}

TEST_F(BigLevelServiceTest, RepublishesStartFlagsOnEveryUpdateAndTheRestOnlyOnChange) {
    Start(8, 0);
    std::vector<std::string> notices;
    std::vector<engine::Disposable> subscriptions;
    // Subscribing without the initial value keeps `notices` empty until the first real update.
    subscriptions.push_back(service->IsStartLevelChanged().SubscribeWithoutInitial(
        [&](const bool& value) { notices.push_back(std::string("changed ") + (value ? "1" : "0")); }));
    subscriptions.push_back(service->IsStartLevelAvailable().SubscribeWithoutInitial(
        [&](const bool& value) { notices.push_back(std::string("available ") + (value ? "1" : "0")); }));
    subscriptions.push_back(service->RequireLevelToStart().SubscribeWithoutInitial(
        [&](const std::int32_t& value) { notices.push_back("required " + std::to_string(value)); }));
    subscriptions.push_back(service->IsDisplayLevelAvailable().SubscribeWithoutInitial(
        [&](const bool&) { notices.push_back("display"); }));

    // Going from 8 to 7 leaves every value as it was, yet both start flags are sent again. The
    // required level and the display flag stay silent.
    side.SetLevel(7);
    EXPECT_EQ(notices, (std::vector<std::string>{"changed 0", "available 0"}));
    notices.clear();
    // Big level 1 raises the requirement from 10 to 25. It is published before the flags, so a
    // listener to the flags already reads the new number.
    side.levels->GetLevelData(level::LevelType::Big)->SetCurrentLevel(1);
    EXPECT_EQ(notices, (std::vector<std::string>{"required 25", "changed 0", "available 0"}));
    // The callbacks refer to the local `notices`, while the service lives on in the fixture after
    // this function returns.
    for (auto& subscription : subscriptions) {
        subscription.Dispose();
    }
}

TEST_F(BigLevelServiceTest, SwitchedOffStaysLockedAndLoadsNothing) {
    // Regular 9 would open big level 0 if the feature were on. The required level staying at 0
    // shows that the unlock table was not applied.
    Start(9, 0, false);
    SetLevels(30, 1);
    EXPECT_FALSE(service->IsDisplayLevelAvailable().Value());
    EXPECT_EQ(State(), "locked 0");
    EXPECT_TRUE(configs->requests.empty());
    EXPECT_EQ(service->DisplayLevelData().Value(), nullptr);
}

TEST_F(BigLevelServiceTest, ShowsTheNewestRequestedConfigAndKeepsItWhenARequestFails) {
    Start(8, 0);
    ASSERT_EQ(configs->requests.size(), 1u);
    EXPECT_EQ(configs->requests[0].type, level::LevelType::Big);
    side.levels->GetLevelData(level::LevelType::Big)->SetCurrentLevel(1);
    ASSERT_EQ(configs->requests.size(), 2u);
    EXPECT_EQ(configs->requests[1].index, 1);

    // Answered in reverse order: the config for index 1 is shown first, and the late one for index
    // 0 must not replace it.
    configs->Answer(1);
    configs->Answer(0);  // the older request arrives last
    ASSERT_NE(service->DisplayLevelData().Value(), nullptr);
    EXPECT_EQ(service->DisplayLevelData().Value()->Name(), "BigLevel_1");

    // The regular level change triggers a third request, again for big level 1, which is why the
    // error names 'BigLevel_1'. The config already shown stays in place.
    side.SetLevel(9);
    engine::LogCapture log;
    configs->requests[2].answer.TrySetException(std::make_exception_ptr(std::runtime_error("no location")));
    EXPECT_EQ(service->DisplayLevelData().Value()->Name(), "BigLevel_1");
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              std::vector<std::string>{"Failed to load 'BigLevel_1': no location"});
}

TEST_F(BigLevelServiceTest, DisposedServiceIgnoresLevelsAndLateConfigs) {
    Start(8, 0);
    service->Dispose();
    // A live service would report "available changed 10" here. After Dispose the properties can
    // still be read, but they keep their last values, and the answer to the open request is
    // dropped.
    side.SetLevel(9);
    EXPECT_EQ(State(), "locked 10");
    configs->Answer(0);
    EXPECT_EQ(service->DisplayLevelData().Value(), nullptr);
}

class BigLevelInstallerTest : public testing::MetaUiTest {
protected:
    std::vector<std::string> Templates() const override { return {}; }
    // Runs while the scope is being built and dereferences `installer`, so a test has to create
    // the installer and give it settings before BuildScope.
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(side.levels).As<level::ILevelProgressProvider>();
        builder.RegisterInstance(configs).As<level::ILevelConfigProvider>();
        builder.RegisterInstance(Table({10, 25}));
        installer->Configure(builder);
    }

    testing::PlayerSide side;
    std::shared_ptr<testing::TestConfigs> configs = std::make_shared<testing::TestConfigs>();
    // Not owned: the component belongs to its game object.
    BigLevelInstaller* installer = nullptr;
};

TEST_F(BigLevelInstallerTest, RunsTheServiceWithTheScope) {
    installer = &engine::GameObject::Create("Installers").AddComponent<BigLevelInstaller>();
    installer->bigLevelSettings = Switch(true);
    // Set before the scope exists, so the changed flag can only come from the service's own start,
    // with no level change to trigger it.
    side.SetLevel(9);
    BuildScope();
    auto service = Resolve<IBigLevelService>();
    ASSERT_NE(service, nullptr);
    EXPECT_NE(Resolve<BigLevelSettings>(), nullptr);
    EXPECT_TRUE(service->IsStartLevelChanged().Value()) << "initialized when the scope was built";
    configs->Answer(0);
    EXPECT_EQ(service->DisplayLevelData().Value()->Name(), "BigLevel_0");

    // The step lets the destruction run its course. The test still holds `service`, so its last
    // values can be read: a live one would now require 25 and send a second request.
    engine::Object::Destroy(&scope->GetGameObject());
    Step();
    side.levels->GetLevelData(level::LevelType::Big)->SetCurrentLevel(1);
    EXPECT_EQ(service->RequireLevelToStart().Value(), 10) << "disposed with the scope";
    EXPECT_EQ(configs->requests.size(), 1u);
}

TEST_F(BigLevelInstallerTest, FailsWithoutSettings) {
    // `bigLevelSettings` is left null on purpose. Configure is called on a bare builder, so the
    // exception comes from the installer itself and not from building a scope.
    installer = &engine::GameObject::Create("Installers").AddComponent<BigLevelInstaller>();
    engine::ContainerBuilder builder;
    EXPECT_THROW(installer->Configure(builder), engine::InvalidOperationException);
}

}  // namespace
}  // namespace meta
