// The operations on a level line, with the wall clock fixed and the preference store in a test
// folder: counters, time in the level, event pets per tournament state, and the one-time takeover
// of the legacy fallback preferences.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/data/PlayerProgressData.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/Random.h"
#include "level/config/BigLevelConfig.h"
#include "tests/app/data/RecordBytes.h"
#include "tests/framework/save/SaveTestSupport.h"

namespace app {
namespace {

using framework::testing::Decode;
using testing::Bytes;
using testing::FreshLine;
using testing::I32;
using testing::Join;
using testing::Repeat;

// Gives each test an empty save folder and a clock that moves only when the test advances it, so
// durations come out exact.
class LevelDataTest : public framework::testing::SaveFolderTest {
protected:
    void SetUp() override {
        // The base fixture goes first because it sets up the folder the preferences are then
        // reloaded from; TearDown undoes the steps in reverse.
        SaveFolderTest::SetUp();
        engine::PlayerPrefs::ReloadForTests();
        engine::Clock::SetFixed(engine::DateTime(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Local));
    }
    void TearDown() override {
        engine::Clock::ResetToSystem();
        engine::PlayerPrefs::ReloadForTests();
        SaveFolderTest::TearDown();
    }

    // A line with empty progress and statistics, which LevelData does not create by itself here.
    // The fallbacks need no such step: the tests use them straight from a new line.
    static std::shared_ptr<LevelData> Line() {
        auto line = std::make_shared<LevelData>();
        line->ProgressData = std::make_shared<LevelProgressData>();
        line->StatisticData = std::make_shared<LevelStatisticData>();
        return line;
    }

    engine::LogCapture log_;
};

TEST_F(LevelDataTest, DurationCountsWholeSecondsOfTheCurrentStretch) {
    LevelStatisticData stats;
    // Without an enter time there is no current stretch, so only the stored total counts, here 0.
    EXPECT_EQ(stats.Duration(), 0);
    stats.TotalTimeSeconds = 30;
    stats.LoadLevel();
    EXPECT_EQ(stats.LastEnterTime.Kind(), engine::DateTimeKind::Local);
    // 90.9 seconds count as 90, and with the stored 30 the duration is 120.
    engine::Clock::Advance(engine::TimeSpan::FromMilliseconds(90'900));
    EXPECT_EQ(stats.Duration(), 120);

    // A clock set back counts the stretch as nothing.
    engine::Clock::Advance(engine::TimeSpan::FromSeconds(-200));
    // The clock now stands 109.1 seconds before the enter time. The negative stretch is not
    // subtracted, which leaves the stored 30.
    EXPECT_EQ(stats.Duration(), 30);

    // Sums beyond 32 bits stop at the int32 maximum, however long the stretch.
    stats.TotalTimeSeconds = std::numeric_limits<std::int32_t>::max() - 10;
    // The clock is now 190.9 seconds past the enter time, and 190 is more than the 10 left below
    // the maximum.
    engine::Clock::Advance(engine::TimeSpan::FromSeconds(300));
    EXPECT_EQ(stats.Duration(), std::numeric_limits<std::int32_t>::max());
    stats.TotalTimeSeconds = 0;
    // From the year 1 to 2026 is some 64 billion seconds, so here the stretch alone passes the
    // int32 range, even with a stored total of 0.
    stats.LastEnterTime = engine::DateTime(1, 1, 2);
    EXPECT_EQ(stats.Duration(), std::numeric_limits<std::int32_t>::max());
}

// What the counter rows look at.
struct Snapshot {
    // The rows below fill these fields by position, so a change of order here has to be made in
    // Take, in the printer and in every row.
    std::int32_t level, missed, found, enter, restart, lifeLost, lifeRestored, magnifier, byAds, fallbacks,
        lastUsed;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
    // Lets a failed comparison print the counters in the same order as the row literals, so the
    // two can be read side by side.
    friend std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
        return out << "{" << s.level << ", " << s.missed << ", " << s.found << ", " << s.enter << ", "
                   << s.restart << ", " << s.lifeLost << ", " << s.lifeRestored << ", " << s.magnifier << ", "
                   << s.byAds << ", " << s.fallbacks << ", " << s.lastUsed << "}";
    }
};

// Reads through the progress, statistics, found ids and fallbacks without checks, so all of them
// have to be set on the line.
Snapshot Take(const LevelData& line) {
    const auto& p = *line.ProgressData;
    const auto& s = *line.StatisticData;
    return {line.CurrentLevel(),
            p.MissedClicks,
            static_cast<std::int32_t>(p.FoundPetIds->size()),
            s.EnterCount,
            s.RestartCount,
            s.LifeLostCount,
            s.LifeRestoredCount,
            s.MagnifierCount,
            s.MagnifierCountByAds,
            line.Fallbacks->FallbacksCount,
            line.Fallbacks->LastUsed};
}

// Each row applies one operation to the same prepared line and compares all eleven values, so it
// also proves what the operation leaves alone.
TEST_F(LevelDataTest, OperationsMoveTheirCounters) {
    level::LevelConfig regular;
    // Equal to the three misses every row starts with, so this health is just used up.
    regular.health = 3;
    level::LevelConfig infinite;
    infinite.health = -1;
    level::BigLevelConfig big;

    struct Row {
        const char* operation;
        std::function<void(LevelData&)> apply;
        Snapshot after;
    };
    // Every row starts from level 4, 3 misses, 2 found, counters 1 to 6 and 2 fallbacks.
    const Snapshot start{4, 3, 2, 1, 2, 3, 4, 5, 6, 2, 9};
    // NextLevel clears progress and statistics but keeps the fallbacks, while Reset clears those
    // as well. RestartLevel drops misses and found pets; RestoreHealth drops only the misses,
    // keeps the 2 found, and counts as a restart too (2 to 3) beside the restored life (4 to 5). A
    // magnifier paid by an ad raises both magnifier counters, 5 to 6 and 6 to 7.
    const std::vector<Row> rows = {
        {"NextLevel", [](LevelData& l) { l.NextLevel(); }, {5, 0, 0, 0, 0, 0, 0, 0, 0, 2, 9}},
        {"RestartLevel", [](LevelData& l) { l.RestartLevel(); }, {4, 0, 0, 1, 3, 3, 4, 5, 6, 2, 9}},
        {"RestoreHealth", [](LevelData& l) { l.RestoreHealth(); }, {4, 0, 2, 1, 3, 3, 5, 5, 6, 2, 9}},
        {"LoseHealth", [](LevelData& l) { l.LoseHealth(); }, {4, 4, 2, 1, 2, 4, 4, 5, 6, 2, 9}},
        {"UseMagnifier", [](LevelData& l) { l.UseMagnifier(false); }, {4, 3, 2, 1, 2, 3, 4, 6, 6, 2, 9}},
        {"UseMagnifier reward",
         [](LevelData& l) { l.UseMagnifier(true); },
         {4, 3, 2, 1, 2, 3, 4, 6, 7, 2, 9}},
        {"EnterLevel", [](LevelData& l) { l.EnterLevel(); }, {4, 3, 2, 2, 2, 3, 4, 5, 6, 2, 9}},
        {"Reset", [](LevelData& l) { l.Reset(); }, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"health used up",
         [&](LevelData& l) { l.ResetLevelProgressIfHealthIsZero(regular); },
         {4, 0, 0, 1, 2, 3, 4, 5, 6, 2, 9}},
        {"infinite health",
         [&](LevelData& l) {
             // A bare comparison of 3 misses with a health of -1 would call the health used up, so
             // the infinite case has to be told apart.
             l.ProgressData->MissedClicks = 3;
             l.ResetLevelProgressIfHealthIsZero(infinite);
         },
         {4, 3, 2, 1, 2, 3, 4, 5, 6, 2, 9}},
        {"big level",
         [&](LevelData& l) { l.ResetLevelProgressIfBig(big); },
         {4, 0, 0, 1, 2, 3, 4, 5, 6, 2, 9}},
        {"regular level", [&](LevelData& l) { l.ResetLevelProgressIfBig(regular); }, start},
    };
    for (const auto& row : rows) {
        auto line = Line();
        line->SetCurrentLevel(4);
        line->ProgressData->MissedClicks = 3;
        line->ProgressData->FoundPetIds = LevelProgressData::IdSet{1, 2};
        auto& s = *line->StatisticData;
        // EnterLevel counts only on a line that has an enter time. Setting it here takes the place
        // of a LoadLevel call, and without it the EnterLevel row would stay at 1.
        s.LastEnterTime = engine::Clock::Now();
        s.EnterCount = 1, s.RestartCount = 2, s.LifeLostCount = 3, s.LifeRestoredCount = 4;
        s.MagnifierCount = 5, s.MagnifierCountByAds = 6;
        // Two calls bring the count to 2, and the last one leaves 9 as the level last used,
        // matching the end of `start`.
        line->Fallbacks->OnFallbackUsed(3, 8);
        EXPECT_EQ(line->Fallbacks->OnFallbackUsed(4, 9), 2);
        // Stops the test if the preparation is off, since the rows' expected values mean nothing
        // from another start.
        ASSERT_EQ(Take(*line), start);
        row.apply(*line);
        EXPECT_EQ(Take(*line), row.after) << row.operation;
    }

    // Two misses of three leave the progress.
    auto line = Line();
    line->ProgressData->MissedClicks = 2;
    line->ResetLevelProgressIfHealthIsZero(regular);
    EXPECT_EQ(line->ProgressData->MissedClicks, 2);
}

TEST_F(LevelDataTest, EntriesCountOnlyAfterALoadAndTheLevelIsObservable) {
    auto line = Line();
    std::vector<std::int32_t> seen;
    // Subscribing delivers the current level at once, which is why the expected list begins with 0
    // before any NextLevel.
    auto subscription =
        line->ReactiveCurrentLevel().Subscribe([&](const std::int32_t& level) { seen.push_back(level); });
    line->Fallbacks->OnFallbackUsed(0, 1);
    line->NextLevel();
    line->EnterLevel();
    // No level was loaded yet, so this entry is ignored; the same call after LoadLevel is counted.
    EXPECT_EQ(line->StatisticData->EnterCount, 0);
    line->LoadLevel(level::LevelConfig(), LevelLeaderboardData{});
    line->EnterLevel();
    EXPECT_EQ(line->StatisticData->EnterCount, 1);
    line->NextLevel();
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 2}));
    // The line stands at level 2 after one fallback, and the highest level reached is given as 1.
    EXPECT_EQ(line->MaxLevelReached(), 1);
    subscription.Dispose();
}

TEST_F(LevelDataTest, EventPetsFollowTheTournamentState) {
    // A fixed seed makes the draw repeatable. The checks still ask only for count, range and
    // share, not for particular ids.
    engine::Random::InitState(7);
    level::LevelConfig config;
    config.PetsToFind = 10;
    // The repeated 9 is deliberate input: the list has three entries but only two distinct pets, 8
    // and 9.
    config.petIndexesToBeFoundLast = {8, 9, 9};
    auto levelConfig = std::make_shared<events::LeaderboardEventLevelConfig>();
    LevelLeaderboardData running{events::LeaderboardState::InProgress, levelConfig};

    auto line = Line();
    line->SetCurrentLevel(2);  // the third regular level asks for 3 event pets
    line->LoadLevel(config, running);
    // A copy, because the later loads are compared with it and the line's own set is changed by
    // them.
    const LevelProgressData::IdSet first = *line->ProgressData->EventPetIds;
    ASSERT_EQ(first.size(), 3u);
    int hard = 0;
    for (std::int32_t id : first) {
        EXPECT_GE(id, 0);
        EXPECT_LT(id, 10);
        hard += id >= 8 ? 1 : 0;
    }
    // Of the three event pets exactly one comes from the pets to be found last; the other two are
    // from 0 to 7.
    EXPECT_EQ(hard, 1);

    // A resumed level keeps its event pets.
    line->LoadLevel(config, running);
    EXPECT_EQ(*line->ProgressData->EventPetIds, first);

    for (auto state : {events::LeaderboardState::Locked, events::LeaderboardState::Awaits,
                       events::LeaderboardState::Completed}) {
        // Put back on every pass, since the load before it emptied the set and the check would
        // otherwise pass by itself.
        line->ProgressData->EventPetIds = first;
        line->LoadLevel(config, LevelLeaderboardData{state, levelConfig});
        EXPECT_TRUE(line->ProgressData->EventPetIds->empty()) << static_cast<int>(state);
    }

    // A level with fewer pets than asked for gets them all.
    config.PetsToFind = 2;
    // The indexes 8 and 9 do not exist in a level of two pets. The set is empty after the loop, so
    // this load draws anew and takes both pets, though three are asked for.
    config.petIndexesToBeFoundLast.clear();
    line->LoadLevel(config, running);
    EXPECT_EQ(*line->ProgressData->EventPetIds, (LevelProgressData::IdSet{0, 1}));
}

// A player record whose regular line is `regular` and whose big line is a fresh one.
Bytes RecordWithLines(const Bytes& regular) {
    // The regular line comes before the big one, so it is the first to be read and the one that
    // takes over the legacy keys.
    return Join({{0x05}, regular, Repeat(0xFF, 3), {0x01}, FreshLine(0)});
}

TEST_F(LevelDataTest, LegacyFallbackKeysAreTakenOverOnce) {
    struct Case {
        const char* file;
        Bytes regular;
        std::int32_t count, used, requested;
        const char* warning;
    };
    Bytes noFallbacks = FreshLine(6);
    // Both records keep the first 63 bytes of a fresh line. The first ends there, without
    // fallbacks, and the second gets its own three numbers appended.
    noFallbacks.resize(63);
    noFallbacks[0] = 0x03;
    Bytes stored = FreshLine(6);
    stored.resize(63);
    stored = Join({stored, {0x03}, I32(2), I32(4), I32(5)});
    // Taking over adds one to the stored count, 0 to 1 and 2 to 3, and replaces both level
    // numbers. Only the used key is set, so the requested one becomes -1 even where 5 was stored.
    const std::vector<Case> cases = {
        {"no fallback record", noFallbacks, 1, 7, -1,
         "Fallback Levels migration data finished: (-1, -1) -> (7, -1)"},
        {"stored (2, 4, 5)", stored, 3, 7, -1, "Fallback Levels migration data finished: (4, 5) -> (7, -1)"},
    };
    for (const auto& c : cases) {
        log_.Clear();
        // Set again for each case, because the decoding before it removed the key.
        engine::PlayerPrefs::SetInt("LastFallbackUsed", 7);
        auto read = Decode<PlayerProgressData>(RecordWithLines(c.regular));
        ASSERT_NE(read, nullptr) << c.file;
        const auto& fallbacks = *read->RegularLevelProgressData->Fallbacks;
        EXPECT_EQ(fallbacks.FallbacksCount, c.count) << c.file;
        EXPECT_EQ(fallbacks.LastUsed, c.used) << c.file;
        EXPECT_EQ(fallbacks.LastRequested, c.requested) << c.file;
        // The big-level line, stored after it, finds the keys gone.
        const auto& bigFallbacks = *read->ExtraLevelProgressData->BigLevelProgressData->Fallbacks;
        EXPECT_EQ(bigFallbacks.FallbacksCount, 0) << c.file;
        EXPECT_EQ(bigFallbacks.LastUsed, -1) << c.file;
        // The whole list is compared, so this also shows that the big line, which found no keys,
        // logged no takeover of its own.
        EXPECT_EQ(log_.Messages(engine::LogType::Warning), std::vector<std::string>{c.warning}) << c.file;
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastFallbackUsed"));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastFallbackRequested"));
    }

    // Only the requested key: the used one reads as -1.
    engine::PlayerPrefs::SetInt("LastFallbackRequested", 3);
    LevelFallbacksData only;
    only.Migrate();
    // One key is enough for a takeover to count, so the count goes from 0 to 1.
    EXPECT_EQ(only.FallbacksCount, 1);
    EXPECT_EQ(only.LastUsed, -1);
    EXPECT_EQ(only.LastRequested, 3);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastFallbackRequested"));
}

}  // namespace
}  // namespace app
