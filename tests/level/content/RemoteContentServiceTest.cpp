// The remote content service over a content folder of real packages: the probe, the order in
// which a pass offers levels, a pass with corrupt packages, the tutorial gate and the single
// refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/assets/RuntimeAssetManager.h"
#include "level/content/RemoteContentInstaller.h"
#include "level/content/RemoteContentService.h"
#include "tests/level/content/LevelContentFixture.h"

namespace level {
namespace {

using testing::LevelSet;
using testing::PackagedFrom2;
using Ids = std::vector<std::int32_t>;

class RemoteContentServiceTest : public testing::LevelContentTest {
protected:
    // Kept out of SetUp so that a test can first start its content, fill the cache and set the
    // tutorial flags.
    void MakeService() { service = std::make_shared<RemoteContentService>(assets, tutorial, settings); }
    void RunRefresh() {
        // Returns without stepping a frame if no refresh is running, so it relies on PreloadLevels
        // marking the refresh as running before it returns. A failure here leaves this helper but
        // not the calling test.
        ASSERT_TRUE(StepUntil([&] { return !service->IsRefreshing(); }));
    }
    // The position in the result is the level number, since the map is filled from level 0
    // upwards.
    std::vector<LevelStatus> Statuses(LevelType type = LevelType::Regular) const {
        std::vector<LevelStatus> statuses;
        for (const auto& entry : service->Data(type).ContentMap) {
            statuses.push_back(entry.Status);
        }
        return statuses;
    }
    void TearDown() override {
        // Tests that never call MakeService leave this null. The service is disposed before the
        // asset manager it loads through.
        if (service != nullptr) {
            service->Dispose();
        }
        service.reset();
        assets->Dispose();
        LevelContentTest::TearDown();
    }

    std::shared_ptr<framework::RuntimeAssetManager> assets =
        std::make_shared<framework::RuntimeAssetManager>();
    std::shared_ptr<testing::TutorialFlags> tutorial = std::make_shared<testing::TutorialFlags>();
    std::shared_ptr<RemoteContentSettings> settings = std::make_shared<RemoteContentSettings>();
    std::shared_ptr<RemoteContentService> service;
};

TEST_F(RemoteContentServiceTest, OfferOrders) {
    struct Row {
        std::int32_t count, preloadCount, from;
        Ids offers;
    };
    // The first part starts at the position and holds min(preloadCount, count) + 1 levels,
    // wrapping at the end: 12, 10, 5 gives eleven, 5 to 11 and then 0 to 3. The second part holds
    // the passed levels from 0 up, at most the line once: 0 to 4. Repeats are kept. With count 0
    // the position itself is the one offer. The last row starts at 2147483647 modulo 5 = 2, and
    // adding to that position directly would overflow.
    const Row rows[] = {
        {12, 10, 5, {5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 0, 1, 2, 3, 4}},
        {5, 10, 2, {2, 3, 4, 0, 1, 2, 0, 1}},
        {0, 10, 0, {0}},
        {0, 10, 2, {2}},
        {12, 10, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Far into a looped line: the next ones wrap, the passed ones are the line once.
        {5, 2, 2147483647, {2, 3, 4, 0, 1, 2, 3, 4}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(RemoteContentService::PreloadOffers(row.count, row.preloadCount, row.from), row.offers)
            << row.count << "/" << row.preloadCount << "/" << row.from;
    }
    EXPECT_EQ(RemoteContentService::GetLevelConfigKey(0, LevelType::Regular), "Level_0");
    EXPECT_EQ(RemoteContentService::GetLevelConfigKey(12, LevelType::Big), "BigLevel_12");
}

// While the main tutorial runs (and may not be preloaded past) the probe still maps the levels.
TEST_F(RemoteContentServiceTest, ProbesTheLevelsButDownloadsNothingDuringTheMainTutorial) {
    Start(PackagedFrom2(12));
    tutorial->enabled = true;
    MakeService();
    EXPECT_EQ(service->GetTotalLevelsCount(LevelType::Regular), 0);
    // Taken before any preload is asked for. It waits for the probe and not for level 5 itself,
    // which is still undownloaded when the task completes.
    engine::Task<> ready = service->WaitIsReady(5, LevelType::Regular);
    service->PreloadLevels(0, LevelType::Regular);
    // Asked for while the regular line is already refreshing. Both lines have to be inited when
    // that refresh ends, even though there are no big levels to find.
    service->PreloadLevels(0, LevelType::Big);
    RunRefresh();
    EXPECT_TRUE(ready.IsCompletedSuccessfully());
    EXPECT_EQ(service->GetTotalLevelsCount(LevelType::Regular), 12);
    EXPECT_EQ(service->GetTotalLevelsCount(LevelType::Big), 0);
    EXPECT_TRUE(service->Data(LevelType::Regular).IsInited);
    EXPECT_TRUE(service->Data(LevelType::Big).IsInited);
    std::vector<LevelStatus> expected(12, LevelStatus::RequiredDownload);
    expected[0] = expected[1] = LevelStatus::Available;
    EXPECT_EQ(Statuses(), expected);
    EXPECT_EQ(service->Data(LevelType::Regular).ContentMap[7].ContentRef.RuntimeKey(), "LevelView_7");
    EXPECT_EQ(service->GetLoadedLevelsCount(LevelType::Regular), 2);
    // Asks the package cache itself, so a download that the status map failed to show would still
    // be noticed.
    for (int n = 2; n < 12; ++n) {
        EXPECT_FALSE(engine::Assets::IsPackageCached("level_" + std::to_string(n))) << n;
    }
    // Each config was loaded for the probe and released again.
    EXPECT_EQ(engine::Assets::ReferenceCount("Level_3"), 0);
    EXPECT_TRUE(LinesStartingWith("[BNDL]").empty());

    tutorial->completed = true;
    // The position is still 0, so asking for the same one again has to start a new pass now that
    // the tutorial is over.
    service->PreloadLevels(0, LevelType::Regular);
    RunRefresh();
    // From 0 a pass offers k + 1 = 11 levels: the last one waits for a later position.
    EXPECT_EQ(service->GetLoadedLevelsCount(LevelType::Regular), 11);
    EXPECT_FALSE(service->IsLevelAvailable(11, LevelType::Regular));
}

TEST_F(RemoteContentServiceTest, PassWithCorruptPackagesReportsTheFailures) {
    Start(PackagedFrom2(12, {7, 9}));
    // Together with the shipped 0 and 1 this puts levels 0 to 4 on the device before the service
    // exists.
    Download({2, 3, 4});
    MakeService();
    std::vector<LoadingProblemsEventData> reports;
    auto sub = service->OnLoadingFailed().Subscribe(
        [&](const LoadingProblemsEventData& report) { reports.push_back(report); });
    service->PreloadLevels(1, LevelType::Regular);
    // A request while the refresh runs moves only the position, which the pass reads as it begins.
    service->PreloadLevels(5, LevelType::Regular);
    EXPECT_EQ(service->Data(LevelType::Regular).PreloadFrom, 5);
    RunRefresh();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].PlayerLevel, 5);
    // Levels 0 to 6 are on the device, so 7 is one past the last of them. From position 5 that
    // leaves levels 5 and 6, the two counted in the next check.
    EXPECT_EQ(reports[0].LastAvailableLevel, 7);
    EXPECT_EQ(reports[0].NextAvailableLevels, 2);
    EXPECT_EQ(reports[0].FailedToLoadBundles, 2);
    EXPECT_EQ(reports[0].FailedIndexes, "7, 9");
    EXPECT_EQ(reports[0].ContentType, LevelType::Regular);
    EXPECT_TRUE(reports[0].HasInternet);
    EXPECT_EQ(LinesStartingWith("[BNDL]"), (std::vector<std::string>{"[BNDL] Failed to preload level 7",
                                                                     "[BNDL] Failed to preload level 9"}));
    std::vector<LevelStatus> expected(12, LevelStatus::Available);
    expected[7] = expected[9] = LevelStatus::RequiredDownload;
    EXPECT_EQ(Statuses(), expected);
    EXPECT_FALSE(engine::Assets::IsPackageCached("level_7"));
    // Level 8 lies between the two corrupt ones: a failed package must not stop the pass.
    EXPECT_TRUE(engine::Assets::IsPackageCached("level_8"));

    // Without subscribers a failing pass reports nothing; offline it says so.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    service->PreloadLevels(8, LevelType::Regular);
    RunRefresh();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].PlayerLevel, 8);
    // Failures are listed in the order offered. From 8 the pass goes 8 to 11, then 0 to 6, and
    // meets 7 only among the passed levels, so 9 comes first.
    EXPECT_EQ(reports[1].FailedIndexes, "9, 7");
    EXPECT_FALSE(reports[1].HasInternet);
    sub.Dispose();
    service->PreloadLevels(8, LevelType::Regular);
    RunRefresh();
    EXPECT_EQ(reports.size(), 2u);
}

// Quitting mid-preload shuts the asset system down under the running refresh: its pending
// operation fails as disposed, and the refresh ends there without a log entry or a report.
TEST_F(RemoteContentServiceTest, AQuitDuringAPreloadEndsItQuietly) {
    // Start runs again for the second case because the first one ended with the asset system shut
    // down.
    for (const bool duringDownload : {false, true}) {
        SCOPED_TRACE(duringDownload ? "during a download" : "during the probe");
        Start(PackagedFrom2(12));
        MakeService();
        int reports = 0;
        auto sub = service->OnLoadingFailed().Subscribe([&](const LoadingProblemsEventData&) { ++reports; });
        service->PreloadLevels(0, LevelType::Regular);
        // A reference to the live map, so the condition below sees entries appear and change as
        // frames run. It is used until the service is disposed at the end of the pass.
        const auto& map = service->Data(LevelType::Regular).ContentMap;
        ASSERT_TRUE(StepUntil([&] {
            if (!duringDownload) {
                // Two of the twelve levels are mapped, so the probe is caught partway.
                return map.size() >= 2;
            }
            return std::any_of(map.begin(), map.end(), [](const ContentStatus& entry) {
                return entry.Status == LevelStatus::Downloading;
            });
        }));
        // Confirms the phase that was caught: the line is not inited during the probe and is
        // inited once downloads run.
        ASSERT_EQ(service->Data(LevelType::Regular).IsInited, duringDownload);
        log.clear();

        engine::Assets::Shutdown();
        // The refresh learns of the shutdown from its failed operation, which may take a few
        // frames to reach it.
        player.StepFrames(3);
        EXPECT_FALSE(service->IsRefreshing());
        for (const auto& entry : log) {
            ADD_FAILURE() << "logged: " << entry.message;
        }
        EXPECT_EQ(reports, 0);
        for (const auto& entry : map) {
            // The interrupted level must not stay marked as downloading.
            EXPECT_NE(entry.Status, LevelStatus::Downloading) << entry.Index;
        }
        sub.Dispose();
        service->Dispose();
    }
}

TEST_F(RemoteContentServiceTest, TheLoadedCountStopsAtTheFirstLevelNotOnTheDevice) {
    LevelSet set;
    set.levels = 5;
    set.packaged = {3};
    Start(set);
    tutorial->enabled = true;
    MakeService();
    service->PreloadLevels(0, LevelType::Regular);
    RunRefresh();
    // Level 4 ships and is available, yet the count is 3: levels 0, 1 and 2 lie before the gap at
    // 3. The tutorial flag keeps level 3 from being downloaded during the run.
    EXPECT_EQ(service->GetLoadedLevelsCount(LevelType::Regular), 3);
    EXPECT_TRUE(service->IsLevelAvailable(4, LevelType::Regular));
    EXPECT_FALSE(service->IsLevelAvailable(3, LevelType::Regular));
    // With five levels the map ends at 4; numbers on either side of it answer false.
    EXPECT_FALSE(service->IsLevelAvailable(5, LevelType::Regular));
    EXPECT_FALSE(service->IsLevelAvailable(-1, LevelType::Regular));
}

TEST_F(RemoteContentServiceTest, AnEmptyMapOffersNothingAndReleasesWaiters) {
    LevelSet set;
    set.levels = 0;
    Start(set);
    MakeService();
    int reports = 0;
    auto sub = service->OnLoadingFailed().Subscribe([&](const LoadingProblemsEventData&) { ++reports; });
    engine::Task<> ready = service->WaitIsReady(3, LevelType::Regular);
    player.StepFrames(3);
    // Frames alone do not release a waiter: the probe starts with a request to preload.
    EXPECT_FALSE(ready.IsCompleted());
    // The tutorial flags are off, so a pass may run. PreloadOffers still returns the position for
    // an empty line, here 3, and that must not be reported as a failed level.
    service->PreloadLevels(3, LevelType::Regular);
    RunRefresh();
    EXPECT_TRUE(ready.IsCompletedSuccessfully());
    EXPECT_EQ(service->GetTotalLevelsCount(LevelType::Regular), 0);
    EXPECT_FALSE(service->IsLevelAvailable(0, LevelType::Regular));
    EXPECT_EQ(reports, 0);
}

// A level config that fails to load ends the probe; the levels before it stay and waiters go on.
TEST_F(RemoteContentServiceTest, AProbeEndedByAFailureKeepsTheLevelsFoundBefore) {
    Start(PackagedFrom2(6));
    // Removed after Start, so the catalog still names the file and the load fails, unlike a key
    // past the end of the line.
    std::filesystem::remove(root + "/levels/Level_4.json");
    tutorial->enabled = true;
    MakeService();
    service->PreloadLevels(0, LevelType::Regular);
    RunRefresh();
    EXPECT_TRUE(service->Data(LevelType::Regular).IsInited);
    // Levels 0 to 3. Level_5 still has its file but lies behind the failure and is not reached.
    EXPECT_EQ(service->GetTotalLevelsCount(LevelType::Regular), 4);
}

TEST_F(RemoteContentServiceTest, InstallerRegistersTheSettingsAndTheService) {
    Start(PackagedFrom2(3));
    auto& holder = engine::GameObject::Create("GameScope");
    auto& installer = holder.AddComponent<RemoteContentInstaller>();
    installer.settings->preloadCount = 4;
    engine::ContainerBuilder builder;
    // Cast so that both are registered under the interfaces and not under the concrete types the
    // fixture holds.
    builder.RegisterInstance(std::static_pointer_cast<framework::IRuntimeAssetManager>(assets));
    builder.RegisterInstance(std::static_pointer_cast<tutorial::ITutorialService>(tutorial));
    installer.Configure(builder);
    std::shared_ptr<engine::Container> container = builder.Build();
    // The container has to hand out the installer's own settings object and not a copy, so a value
    // set on the component reaches whoever resolves it.
    EXPECT_EQ(container->Resolve<RemoteContentSettings>(), installer.settings);
    auto availability = container->Resolve<ILevelAvailabilityService>();
    ASSERT_NE(availability, nullptr);
    // Resolving twice gives one shared service, so its users see the same content map.
    EXPECT_EQ(availability, container->Resolve<ILevelAvailabilityService>());
    // This service belongs to the container and the fixture's member stays null, so it has to end
    // here, before TearDown disposes the asset manager.
    container->Dispose();
}

}  // namespace
}  // namespace level
