// The level sequence over the real remote content service and level save unit: the fallback
// table (each row's record saved and read back), and the preloading kept around both lines.
#include <gtest/gtest.h>

#include "framework/assets/RuntimeAssetManager.h"
#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/ProgressManager.h"
#include "level/content/LevelSequenceProvider.h"
#include "level/content/RemoteContentService.h"
#include "level/save/LevelSaveLoad.h"
#include "tests/level/content/LevelContentFixture.h"

namespace level {
namespace {

using testing::LevelSet;

// Plain copy of the three saved fallback fields, so that a table row can state them in one brace
// list and compare them in one check.
struct Fallbacks {
    std::int32_t count, lastUsed, lastRequested;
    bool operator==(const Fallbacks&) const = default;
};

// Lets gtest print the three numbers when a comparison fails. It must stay in the namespace of
// Fallbacks to be found.
std::ostream& operator<<(std::ostream& out, const Fallbacks& f) {
    return out << "(" << f.count << ", " << f.lastUsed << ", " << f.lastRequested << ")";
}

// Levels named in packaged count as missing from the device throughout these tests, because the
// tutorial set up in Build keeps them from being downloaded.
LevelSet Shipped(int levels, std::set<int> packaged = {}) {
    LevelSet set;
    set.levels = levels;
    set.packaged = std::move(packaged);
    return set;
}

class LevelSequenceProviderTest : public testing::LevelContentTest {
protected:
    // Order matters here: the content has to be started before anything loads from it, and the
    // record has to be filled and cached before the save unit and the sequence are built on it.
    void Build(const LevelSet& set, Fallbacks fallbacks) {
        Start(set);
        // TearDown disposes the manager, and the table calls it after each row, so every build
        // needs a new one.
        assets = std::make_shared<framework::RuntimeAssetManager>();
        record = std::make_shared<app::PlayerProgressData>();
        record->RegularLevelProgressData = std::make_shared<app::LevelData>();
        auto& line = *record->RegularLevelProgressData;
        line.ProgressData = std::make_shared<app::LevelProgressData>();
        line.StatisticData = std::make_shared<app::LevelStatisticData>();
        line.Fallbacks->FallbacksCount = fallbacks.count;
        line.Fallbacks->LastUsed = fallbacks.lastUsed;
        line.Fallbacks->LastRequested = fallbacks.lastRequested;
        progress->AddToCache(record, "PlayerProgress");
        saveLoad = std::make_shared<LevelSaveLoad>(progress);
        // The main tutorial runs: levels are probed, nothing is downloaded.
        tutorial->enabled = true;
        service = std::make_shared<RemoteContentService>(assets, tutorial,
                                                         std::make_shared<RemoteContentSettings>());
        sequence = std::make_shared<LevelSequenceProvider>(service, saveLoad);
    }
    // The table also calls this between rows, so it has to leave the fixture ready for another
    // SetUp and Build. The sequence goes before the service and save unit it uses.
    void TearDown() override {
        sequence.reset();
        service.reset();
        saveLoad.reset();
        assets->Dispose();
        LevelContentTest::TearDown();
    }
    std::int32_t Resolve(std::int32_t requested) {
        // The answer depends on which levels the probe finds, so the task can stay pending while
        // frames pass.
        engine::Task<std::int32_t> task = sequence->GetLevelForSequence(requested);
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        return task.GetResult();
    }
    // The line's fallback record as the saved file gives it back.
    Fallbacks SavedFallbacks() {
        // Goes through the serializer instead of reading the record directly, so a field that is
        // changed in memory but not written to the save shows up as a difference.
        framework::BinaryProgressSerializer serializer;
        auto read = serializer.Deserialize<app::PlayerProgressData>(serializer.Serialize(record.get()));
        const auto& f = *read->RegularLevelProgressData->Fallbacks;
        return {f.FallbacksCount, f.LastUsed, f.LastRequested};
    }

    std::shared_ptr<framework::ProgressManager> progress = std::make_shared<framework::ProgressManager>();
    std::shared_ptr<app::PlayerProgressData> record;
    std::shared_ptr<LevelSaveLoad> saveLoad;
    std::shared_ptr<framework::RuntimeAssetManager> assets =
        std::make_shared<framework::RuntimeAssetManager>();
    std::shared_ptr<testing::TutorialFlags> tutorial = std::make_shared<testing::TutorialFlags>();
    std::shared_ptr<RemoteContentService> service;
    std::shared_ptr<LevelSequenceProvider> sequence;
};

TEST_F(LevelSequenceProviderTest, FallbackTable) {
    struct Row {
        const char* name;
        LevelSet set;
        Fallbacks before;
        std::int32_t requested;
        std::int32_t result;
        Fallbacks after;
        // The exact [BNDL] messages in order; an empty list demands silence.
        std::vector<std::string> lines;
    };
    // No fallback counted, none used, none requested. With -1 as the last used level the search
    // begins at 0, which it skips, and so finds 1.
    const Fallbacks fresh{0, -1, -1};
    // A repeated request reuses LastUsed while that level is on the device: after {1, 1, 25}, 25
    // gives 1 again and the count stays 1. Otherwise the search goes on after LastUsed: 26 gives
    // 2, and from 19 it wraps past 0 to 1. With {1, 3, 7} and level 3 gone, 7 is played itself if
    // present; if not, 4 is taken and the count becomes 2. When nothing but level 0 or no level
    // exists, the request comes back unchanged and the record is untouched.
    const std::vector<Row> rows = {
        {"level on the device", Shipped(20), fresh, 0, 0, fresh, {}},
        {"first fallback skips level 0",
         Shipped(20),
         fresh,
         25,
         1,
         {1, 1, 25},
         {"[BNDL] * Fallback level used(1): 25 -> 1"}},
        {"the same request continues",
         Shipped(20),
         {1, 1, 25},
         25,
         1,
         {1, 1, 25},
         {"[BNDL] * Fallback level used (continue): 25 -> 1"}},
        {"the next request moves on",
         Shipped(20),
         {1, 1, 25},
         26,
         2,
         {2, 2, 26},
         {"[BNDL] * Fallback level used(2): 26 -> 2"}},
        {"the search wraps past level 0",
         Shipped(20),
         {3, 19, 30},
         31,
         1,
         {4, 1, 31},
         {"[BNDL] * Fallback level used(4): 31 -> 1"}},
        {"a level still to download",
         Shipped(20, {5}),
         fresh,
         5,
         1,
         {1, 1, 5},
         {"[BNDL] * Fallback level used(1): 5 -> 1"}},
        {"fallback gone, request on the device", Shipped(20, {3}), {1, 3, 7}, 7, 7, {1, 3, 7}, {}},
        {"fallback gone, request missing",
         Shipped(20, {3, 7}),
         {1, 3, 7},
         7,
         4,
         {2, 4, 7},
         {"[BNDL] * Fallback level used(2): 7 -> 4"}},
        {"nothing but level 0",
         Shipped(3, {1, 2}),
         fresh,
         1,
         1,
         fresh,
         {"[BNDL] No levels or fallback available. (Requested 1(1))"}},
        {"empty map",
         Shipped(0),
         fresh,
         4,
         4,
         fresh,
         {"[BNDL] No levels or fallback available. (Requested 4(4))"}},
        {"below level 0",
         Shipped(20),
         {1, 1, 25},
         -2,
         0,
         {1, 1, 25},
         {"[BNDL] Failed to find level '-2': a level number is never below 0, level 0 is played"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Build(row.set, row.before);
        sequence->Start();
        // Start may log too, and SetUp does not empty the log, so it is cleared here to compare
        // the lines of this request alone.
        log.clear();
        EXPECT_EQ(Resolve(row.requested), row.result);
        EXPECT_EQ(SavedFallbacks(), row.after);
        EXPECT_EQ(LinesStartingWith("[BNDL]"), row.lines);
        // Each row needs its own folder and asset system, and SetUp wipes the folder of the row
        // before. After the last row SetUp runs once more, which gives gtest's own TearDown a
        // registered log sink to remove.
        TearDown();
        SetUp();
    }
}

TEST_F(LevelSequenceProviderTest, KeepsBothLinesPreloadedAroundTheirPositions) {
    Build(Shipped(6), {0, -1, -1});
    // Set before Start, so the 3 expected below has to be read from the record by Start and not
    // delivered by a change.
    record->RegularLevelProgressData->SetCurrentLevel(3);
    sequence->Start();
    EXPECT_EQ(service->Data(LevelType::Regular).PreloadFrom, 3);
    EXPECT_EQ(service->Data(LevelType::Big).PreloadFrom, 0);
    // No frame runs between the change and the check: the service must learn of a new position
    // within the call. Each line moves its own position and leaves the other as it was.
    record->ExtraLevelProgressData->BigLevelProgressData->SetCurrentLevel(2);
    EXPECT_EQ(service->Data(LevelType::Big).PreloadFrom, 2);
    record->RegularLevelProgressData->SetCurrentLevel(4);
    EXPECT_EQ(service->Data(LevelType::Regular).PreloadFrom, 4);
    EXPECT_EQ(service->Data(LevelType::Big).PreloadFrom, 2);
    ASSERT_TRUE(StepUntil([&] { return !service->IsRefreshing(); }));
    EXPECT_EQ(service->GetTotalLevelsCount(LevelType::Regular), 6);

    // The position is 4 and two fallbacks are counted; the answer is 2, not the position itself.
    record->RegularLevelProgressData->Fallbacks->FallbacksCount = 2;
    EXPECT_EQ(sequence->LatestLevelReached(LevelType::Regular), 2);
    // After Dispose the sequence no longer follows the record: the position moves to 5 while the
    // service stays at 4.
    sequence->Dispose();
    record->RegularLevelProgressData->SetCurrentLevel(5);
    EXPECT_EQ(service->Data(LevelType::Regular).PreloadFrom, 4);
}

}  // namespace
}  // namespace level
