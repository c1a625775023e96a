// The remote configuration service over the SDK stand-in: fetch outcomes and their log lines,
// lookups from the snapshot, the 32-bit cut, disposal during a fetch, failure handling, and the
// two settings classes with their balance defaults.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/RemoteConfigProjectSettings.h"
#include "app/remoteconfig/RemoteConfigABTestSegmentationSettings.h"
#include "app/remoteconfig/RemoteConfigInstaller.h"
#include "app/remoteconfig/RemoteConfigService.h"
#include "app/steps/RemoteConfigParameterInstaller.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/sdk/remoteconfig/RemoteConfigSdk.h"
#include "engine/sdk/standin/StandinConfig.h"
#include "framework/commands/IApplicationInitializationStep.h"

namespace app::test {
namespace {

using engine::LogType;
using IntMap = std::map<std::string, int>;

class MapBalance : public framework::IBalance {
public:
    engine::Task<> InitializeAsync(framework::BalanceProgress) override {
        return engine::Task<>::CompletedTask();
    }
    // Matches on the id alone, not on the type. An unknown id gives null, which is the situation
    // the test of the label without a balance object is built on.
    std::shared_ptr<framework::IBalanceObject> Find(const framework::BalanceKey& key) const override {
        auto found = objects.find(key.Id());
        return found == objects.end() ? nullptr : found->second;
    }
    void RegisterObject(std::shared_ptr<framework::IBalanceObject> object, std::type_index,
                        std::type_index) override {
        // The move only casts, and the pointer is emptied by the assignment itself, after Id() has
        // been read. A second object with the same id replaces the first.
        objects[object->Id()] = std::move(object);
    }
    std::map<std::string, std::shared_ptr<framework::IBalanceObject>> objects;
};

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder, which TearDown deletes whole.
        folder = (std::filesystem::temp_directory_path() / ("quillory-remote-" + std::to_string(::getpid())))
                     .string();
        std::filesystem::create_directories(folder);
        engine::DataPaths::SetPersistentDataPath(folder);
        Sdk().ResetForTests();
        // Starts from an empty configuration, so that a test sees only what it passes to
        // Configure.
        engine::StandinConfig::Override(nlohmann::json::object());
    }
    void TearDown() override {
        // The service is stopped before the SDK under it is reset. The hanging-fetch test has
        // already disposed it, so Dispose has to stand a second call.
        service->Dispose();
        Sdk().ResetForTests();
        engine::StandinConfig::Reload();
        std::filesystem::remove_all(folder);
    }
    static engine::StandinRemoteConfig& Sdk() {
        return static_cast<engine::StandinRemoteConfig&>(engine::RemoteConfigSdk::DefaultInstance());
    }
    void Configure(nlohmann::json remoteConfig) {
        engine::StandinConfig::Override({{"remoteConfig", std::move(remoteConfig)}});
    }
    // Runs Initialize to its end (bounded), returning the task.
    engine::Task<> Initialize(int frames = 5) {
        engine::Task<> run = service->Initialize();
        // A task that finishes at once uses no frame, and one that is still running after the
        // limit is returned unfinished. Callers must therefore check its state; the hanging-fetch
        // test depends on this.
        for (int i = 0; i < frames && !run.IsCompleted(); ++i) {
            player.StepFrame();
        }
        return run;
    }
    int Fetches() const {
        int count = 0;
        for (const auto& line : Sdk().Recorder().Lines()) {
            // Searches for the exact text, so the count depends on the recorder writing this pair
            // without spaces.
            count += line.find(R"("call":"fetch")") != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // Lists all errors first and then all exceptions, so the order across the two kinds is not the
    // order of logging.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors = log.Messages(LogType::Error);
        for (const auto& e : log.Messages(LogType::Exception)) {
            errors.push_back(e);
        }
        return errors;
    }

    std::string folder;
    engine::Player player;
    // Captures for the whole test, so tests that loop over cases clear it before each one.
    engine::LogCapture log;
    // Declared after the player and the log, so it is destroyed before them.
    std::shared_ptr<RemoteConfigService> service = std::make_shared<RemoteConfigService>();
};

TEST_F(RemoteConfigTest, GetIntKeepsTheLow32BitsAndWarnsOncePerKey) {
    // Worked through: 4294967297 is 2^32 + 1 and keeps 1; 4294967295 has all 32 low bits set and
    // reads as -1; 2147483648 is 2^31, which is just the sign bit and gives the smallest int. The
    // text value is parsed and cut in the same way.
    Configure({{"values",
                {{"wrap_one", 4294967297LL},
                 {"minus_one", 4294967295LL},
                 {"min", 2147483648LL},
                 {"fits", -7},
                 {"text", "4294967297"}}}});
    ASSERT_TRUE(Initialize().IsCompletedSuccessfully());
    ASSERT_TRUE(service->IsInitialized());
    struct IntCase {
        const char* key;
        std::int32_t expected;
        bool warns;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // A missing key returns the default of 99 and does not warn.
    for (const IntCase& c :
         {IntCase{"wrap_one", 1, true}, IntCase{"minus_one", -1, true}, IntCase{"min", -2147483647 - 1, true},
          IntCase{"fits", -7, false}, IntCase{"text", 1, true}, IntCase{"missing", 99, false}}) {
        SCOPED_TRACE(c.key);
        log.Clear();
        EXPECT_EQ(service->GetInt(c.key, 99), c.expected);
        // The repeated call must give the same value without a second warning, as the log is
        // cleared only once per key.
        EXPECT_EQ(service->GetInt(c.key, 99), c.expected);
        const auto warnings = log.Messages(LogType::Warning);
        ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_NE(warnings[0].find(std::string("'") + c.key + "'"), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(RemoteConfigTest, LookupsAnswerDefaultsBeforeTheFetchAndForKeysNotDelivered) {
    Configure(
        {{"values", {{"flag", true}, {"name", "blue"}, {"settings", {{"a", 3}}}, {"broken", "{not json"}}}});
    // The values are configured but not fetched yet, so this and the next two lookups must return
    // the caller's default.
    EXPECT_TRUE(service->GetBool("flag", false) == false);
    EXPECT_EQ(service->GetString("name", "fallback"), "fallback");
    EXPECT_EQ(service->GetJson<IntMap>("settings", {{"d", 1}}), (IntMap{{"d", 1}}));
    ASSERT_TRUE(Initialize().IsCompletedSuccessfully());
    EXPECT_TRUE(service->GetBool("flag", false));
    EXPECT_EQ(service->GetString("name", "fallback"), "blue");
    EXPECT_EQ(service->GetJson<IntMap>("settings", {}), (IntMap{{"a", 3}}));
    EXPECT_EQ(service->GetString("other", "fallback"), "fallback");
    EXPECT_TRUE(service->GetBool("other", true));
    // A delivered value that cannot be parsed throws to the caller; the default covers only keys
    // that were not delivered.
    EXPECT_THROW(service->GetJson<IntMap>("broken", {}), nlohmann::json::exception);
}

TEST_F(RemoteConfigTest, FetchOutcomesLogTheirLineAndLeaveTheServiceAsTheySay) {
    struct FetchCase {
        nlohmann::json config;
        bool initialized;
        std::vector<std::string> errors;
    };
    // Failure and pending each log an error with the status, while a throwing fetch and missing
    // dependencies leave the service uninitialized without any error line. An empty configuration
    // is a plain success.
    const std::vector<FetchCase> cases = {
        {nlohmann::json::object(), true, {}},
        {{{"fetch", "failure"}}, false, {"[RemoteConfig] Fetch failed: Status - Failure"}},
        {{{"fetch", "pending"}}, false, {"[RemoteConfig] Fetch failed: Status - Pending"}},
        {{{"fetch", "throw"}}, false, {}},
        {{{"dependencies", "unavailable_missing"}}, false, {}},
        {{{"delaySeconds", 0.05}}, true, {}},
    };
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.config.dump());
        // Each case needs a service that has not been initialized, since a successful one would
        // carry its state into the next.
        service = std::make_shared<RemoteConfigService>();
        Sdk().ResetForTests();
        Configure(c.config);
        log.Clear();
        // More frames than the default of five, to leave room for the case that delays its answer
        // by 0.05 seconds.
        engine::Task<> run = Initialize(20);
        EXPECT_TRUE(run.IsCompletedSuccessfully()) << "Initialize never fails to its caller";
        EXPECT_EQ(service->IsInitialized(), c.initialized);
        EXPECT_EQ(Errors(), c.errors);
        // The success line must appear exactly when the service ends up initialized.
        EXPECT_EQ(log.Contains(LogType::Info, "[RemoteConfig] Fetch and Activation success"), c.initialized);
    }
}

TEST_F(RemoteConfigTest, ASecondInitializeTakesANewSnapshotWithoutFetching) {
    Configure({{"values", {{"level", 3}}}});
    ASSERT_TRUE(Initialize().IsCompletedSuccessfully());
    ASSERT_TRUE(Initialize().IsCompletedSuccessfully());
    // The success line is logged by both calls but only one fetch is recorded, so that line cannot
    // be used to count fetches.
    EXPECT_EQ(Fetches(), 1);
    EXPECT_EQ(log.Messages(LogType::Info),
              (std::vector<std::string>{"[RemoteConfig] Fetch and Activation success",
                                        "[RemoteConfig] Fetch and Activation success"}));
    EXPECT_EQ(service->GetInt("level", 0), 3);
}

TEST_F(RemoteConfigTest, DisposalDuringAHangingFetchEndsInitializeQuietlyAndUninitialized) {
    Configure({{"fetch", "hang"}, {"values", {{"level", 3}}}});
    engine::Task<> run = Initialize(5);
    // Makes sure the fetch is really still open; otherwise the disposal below would test nothing.
    ASSERT_FALSE(run.IsCompleted());
    service->Dispose();
    // No frame is stepped after Dispose, so the disposal itself has to complete the waiting task,
    // and as a success rather than a cancellation.
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_TRUE(Errors().empty());
    // The configured 3 was never delivered, so the caller's default of 8 comes back.
    EXPECT_EQ(service->GetInt("level", 8), 8);
}

TEST_F(RemoteConfigTest, HandleExceptionIgnoresSdkErrorsAndCancellationsAndLogsTheRest) {
    // Takes the error as its concrete type, because make_exception_ptr stores a copy of the static
    // type and a base-class parameter would slice it.
    auto ptr = [](auto error) { return std::make_exception_ptr(error); };
    struct HandleCase {
        std::string name;
        std::exception_ptr error;
        std::vector<std::string> logged;
    };
    // The aggregate is opened up at every depth: "a" and the cancellation are dropped, then "bad"
    // and the nested "disk" are logged one by one in their order.
    const std::vector<HandleCase> cases = {
        {"sdk error", ptr(engine::RemoteConfigException("offline")), {}},
        {"cancellation", ptr(engine::OperationCanceledException()), {}},
        {"other", ptr(engine::InvalidOperationException("broken")), {"InvalidOperationException: broken"}},
        {"aggregate",
         ptr(engine::AggregateException(
             {ptr(engine::RemoteConfigException("a")), ptr(engine::OperationCanceledException()),
              ptr(engine::FormatException("bad")),
              ptr(engine::AggregateException({ptr(engine::IOException("disk"))}))})),
         {"FormatException: bad", "IOException: disk"}},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        RemoteConfigService::HandleException(c.error);
        EXPECT_EQ(log.Messages(LogType::Exception), c.logged);
        // What is logged goes out as exceptions, so the error level stays empty in every case.
        EXPECT_TRUE(log.Messages(LogType::Error).empty());
    }
}

TEST_F(RemoteConfigTest, SettingsReadTheRemoteValueOnEveryAccessWithTheirBalanceDefaults) {
    auto balance = std::make_shared<MapBalance>();
    auto label = std::make_shared<DefaultABTestSegmentationSettings>();
    label->SetName("DefaultABTestSegmentationSettings");
    label->remoteLabel = "default";
    balance->Register(label);
    auto ads = std::make_shared<ads::DefaultProjectAdsSettings>();
    ads->SetName("DefaultProjectAdsSettings");
    balance->Register(ads);
    // Both settings objects are made before the fetch and kept across it. Their answers change
    // from the defaults to "b" and 5 without a rebuild, so a value kept from construction would
    // fail here.
    RemoteConfigABTestSegmentationSettings segmentation(service, balance);
    // The local variable of the same name does not hide the namespace, since a name before :: is
    // looked up only among namespaces, types and templates.
    ads::RemoteConfigProjectSettings adsSettings(service, balance);
    EXPECT_EQ(segmentation.RemoteLabel(), "default");
    // The test sets no number on the ads defaults, so 11 is what that class starts with.
    EXPECT_EQ(adsSettings.LevelToStartWhistle(), 11);
    Configure({{"values", {{"remote_label", "b"}, {"level_to_start_whistle", 5}}}});
    ASSERT_TRUE(Initialize().IsCompletedSuccessfully());
    EXPECT_EQ(segmentation.RemoteLabel(), "b");
    EXPECT_EQ(adsSettings.LevelToStartWhistle(), 5);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RemoteConfigTest, ARemoteLabelWithoutItsBalanceObjectLogsOneErrorAndUsesAnEmptyLabel) {
    RemoteConfigABTestSegmentationSettings segmentation(service, std::make_shared<MapBalance>());
    EXPECT_EQ(segmentation.RemoteLabel(), "");
    // Read twice because the missing object must be reported once, not on each access.
    EXPECT_EQ(segmentation.RemoteLabel(), "");
    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("DefaultABTestSegmentationSettings"), std::string::npos);
}

TEST_F(RemoteConfigTest, InstallersRegisterTheServiceTheStepAndBothSettingsUnderTheirOwnClasses) {
    engine::ContainerBuilder builder;
    // Registered by hand because both settings classes take their defaults from a balance.
    builder.RegisterInstance<framework::IBalance>(std::make_shared<MapBalance>());
    auto& installers = engine::GameObject::Create("Installers");
    // Configure is called directly on each component, so the test needs no scene to run the
    // installers.
    installers.AddComponent<RemoteConfigInstaller>().Configure(builder);
    installers.AddComponent<RemoteConfigParameterInstaller>().Configure(builder);
    auto container = builder.Build();
    auto remote = container->Resolve<IRemoteConfigService>();
    // Resolving by the interface must give the real service. It is a separate object from the
    // fixture's own one.
    EXPECT_NE(std::dynamic_pointer_cast<RemoteConfigService>(remote), nullptr);
    EXPECT_EQ(container->ResolveAll<framework::IApplicationInitializationStep>().size(), 1u);
    EXPECT_NE(container->Resolve<RemoteConfigABTestSegmentationSettings>(), nullptr);
    EXPECT_NE(container->Resolve<ads::RemoteConfigProjectSettings>(), nullptr);
    // Compares pointers: both ways of resolving must return the same shared instance.
    EXPECT_EQ(container->TryResolve<ads::RemoteConfigProjectSettings>(),
              container->Resolve<ads::RemoteConfigProjectSettings>());
    // Ends the container's objects before TearDown resets the SDK.
    container->Dispose();
}

}  // namespace
}  // namespace app::test
