// The level save unit over a real progress manager: lines handed out by type, missing lines made
// at read, and the play-time stamp of the regular line before each save under a set clock.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/base/Exceptions.h"
#include "framework/save/ProgressManager.h"
#include "level/save/LevelSaveLoad.h"

namespace level {
namespace {

// Drives a LevelSaveLoad built on a real ProgressManager and checks what it does to the player
// record. MakeUnit caches record_ and builds the unit over it; a test then moves now_ and calls
// WriteProgress, which makes the unit stamp the regular line with the chosen time. The fixture
// keeps its own pointer to the cached record, so the checks read that record directly. Lines that
// should count as existing must be put into record_ before MakeUnit, because the unit fills in the
// missing ones while it is being made.
const engine::DateTime kEnter(2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Local);

class LevelSaveLoadTest : public ::testing::Test {
protected:
    // The record must be in the cache before the unit is constructed, since construction reads it.
    // The clock lambda reads now_ at each call, so a test can move the time afterwards; it
    // captures this, so the unit must not outlive the fixture.
    std::unique_ptr<LevelSaveLoad> MakeUnit() {
        progress_->AddToCache(record_, "PlayerProgress");
        return std::make_unique<LevelSaveLoad>(progress_, [this] { return now_; });
    }
    // Usable only once the regular line and its statistics exist, which MakeUnit takes care of;
    // neither pointer is checked here.
    app::LevelStatisticData& Statistics() { return *record_->RegularLevelProgressData->StatisticData; }

    std::shared_ptr<framework::ProgressManager> progress_ = std::make_shared<framework::ProgressManager>();
    std::shared_ptr<app::PlayerProgressData> record_ = std::make_shared<app::PlayerProgressData>();
    engine::DateTime now_ = kEnter;
};

TEST_F(LevelSaveLoadTest, ReadsTheCachedRecordWhenMadeAndCreatesMissingLines) {
    auto unit = MakeUnit();
    ASSERT_NE(record_->RegularLevelProgressData, nullptr);
    ASSERT_NE(record_->ExtraLevelProgressData, nullptr);
    ASSERT_NE(record_->ExtraLevelProgressData->BigLevelProgressData, nullptr);
    EXPECT_EQ(unit->GetLevelData(LevelType::Regular), record_->RegularLevelProgressData);
    EXPECT_EQ(unit->GetLevelData(LevelType::Big), record_->ExtraLevelProgressData->BigLevelProgressData);
    const auto& regular = *record_->RegularLevelProgressData;
    EXPECT_EQ(regular.CurrentLevel(), 0);
    ASSERT_NE(regular.ProgressData, nullptr);
    EXPECT_TRUE(regular.ProgressData->FoundPetIds->empty());
    ASSERT_NE(regular.StatisticData, nullptr);
    EXPECT_EQ(regular.StatisticData->LastEnterTime, engine::DateTime::MinValue());

    std::vector<std::int32_t> seen;
    auto sub =
        (*unit)[LevelType::Regular].Subscribe([&](const std::int32_t& level) { seen.push_back(level); });
    // Subscribing already delivered the current value 0, so this change adds the second entry and
    // seen becomes {0, 3}.
    record_->RegularLevelProgressData->SetCurrentLevel(3);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ((*unit)[LevelType::Big].Value(), 0);
    // A type without a line is an error for the caller, not a reason to create one.
    EXPECT_THROW((*unit)[static_cast<LevelType>(7)], engine::KeyNotFoundException);
}

TEST_F(LevelSaveLoadTest, KeepsExistingLinesAndGivesAnOldRecordABigLine) {
    auto regular = std::make_shared<app::LevelData>();
    regular->SetCurrentLevel(12);
    record_->RegularLevelProgressData = regular;
    // The extra data exists but gets no big line here, so the unit has to look one level deeper
    // than the outer pointer.
    record_->ExtraLevelProgressData = std::make_shared<app::ExtraLevelProgressData>();
    auto unit = MakeUnit();
    EXPECT_EQ(unit->GetLevelData(LevelType::Regular), regular);
    EXPECT_EQ((*unit)[LevelType::Regular].Value(), 12);
    EXPECT_NE(record_->ExtraLevelProgressData->BigLevelProgressData, nullptr);
}

TEST_F(LevelSaveLoadTest, StampsThePlayTimeOfTheRegularLineBeforeEachSave) {
    auto unit = MakeUnit();
    auto& big = *record_->ExtraLevelProgressData->BigLevelProgressData->StatisticData;
    // The big line gets the same enter time, so a stamp applied to it by mistake would show in
    // both its time and its total.
    big.LastEnterTime = kEnter;
    Statistics().LastEnterTime = kEnter;
    Statistics().TotalTimeSeconds = 10;

    // Only whole seconds count: 10 + 75 = 85. The save also moves LastEnterTime to now_, so the
    // next one adds just the 5 seconds since then (90) and the dropped 0.9 is not carried over.
    now_ = kEnter.AddSeconds(75.9);
    progress_->WriteProgress(record_);
    EXPECT_EQ(Statistics().TotalTimeSeconds, 85);
    EXPECT_EQ(Statistics().LastEnterTime, now_);
    now_ = now_.AddSeconds(5);
    progress_->WriteProgress(record_);
    EXPECT_EQ(Statistics().TotalTimeSeconds, 90);
    // Only the regular line is stamped.
    EXPECT_EQ(big.LastEnterTime, kEnter);
    EXPECT_EQ(big.TotalTimeSeconds, 0);

    unit->Dispose();
    // Disposing must detach the unit from saving; if it were still attached, this save would bring
    // the total to 190.
    now_ = now_.AddSeconds(100);
    progress_->WriteProgress(record_);
    EXPECT_EQ(Statistics().TotalTimeSeconds, 90);
}

TEST_F(LevelSaveLoadTest, NothingIsAddedWhileNoLevelWasEntered) {
    auto unit = MakeUnit();
    Statistics().TotalTimeSeconds = 4;
    // MinValue as the enter time means that no level was entered, so the 1000 seconds are ignored
    // and the marker itself is left as it is.
    now_ = kEnter.AddSeconds(1000);
    progress_->WriteProgress(record_);
    EXPECT_EQ(Statistics().TotalTimeSeconds, 4);
    EXPECT_EQ(Statistics().LastEnterTime, engine::DateTime::MinValue());
}

// A clock set back adds nothing; a huge gap stops at the int32 maximum instead of wrapping.
TEST_F(LevelSaveLoadTest, ElapsedSeconds) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Row {
        std::int32_t total;
        double seconds;
        std::int32_t expected;
    };
    // Fractions are cut, so 0.999 adds 0. The last row is 12,614,400,000 seconds, far above the
    // int32 maximum of 2,147,483,647, so the limit has to be applied before the value is narrowed.
    const Row rows[] = {
        {0, 75.0, 75}, {0, 0.999, 0}, {7, -3600.0, 7}, {kMax - 5, 60.0, kMax}, {0, 400.0 * 365 * 86400, kMax},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LevelSaveLoad::AddElapsedSeconds(row.total, kEnter, kEnter.AddSeconds(row.seconds)),
                  row.expected)
            << row.total << " + " << row.seconds;
    }

    auto unit = MakeUnit();
    Statistics().LastEnterTime = kEnter;
    Statistics().TotalTimeSeconds = 30;
    // The total stays at 30, yet the stamp still follows the clock back, so later play time is
    // counted from the earlier moment.
    now_ = kEnter.AddSeconds(-120);
    progress_->WriteProgress(record_);
    EXPECT_EQ(Statistics().TotalTimeSeconds, 30);
    EXPECT_EQ(Statistics().LastEnterTime, now_);
}

}  // namespace
}  // namespace level
