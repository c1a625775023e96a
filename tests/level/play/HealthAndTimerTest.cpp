// The level's health and countdown: what a level load, a costly miss and a revive do to the
// health and the level line, and how frame time, pause and focus move the countdown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/data/LevelData.h"
#include "level/play/PlayerHealth.h"
#include "level/play/TimerService.h"

namespace level {
namespace {

std::shared_ptr<app::LevelData> MakeLine(std::int32_t missedClicks) {
    auto line = std::make_shared<app::LevelData>();
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    line->StatisticData = std::make_shared<app::LevelStatisticData>();
    line->ProgressData->MissedClicks = missedClicks;
    return line;
}

LevelConfig MakeConfig(std::int32_t health) {
    LevelConfig config;
    config.health = health;
    return config;
}

struct HealthCase {
    const char* name;
    std::int32_t configHealth;
    std::int32_t savedMisses;
    std::int32_t misses;
    std::int32_t health;
    std::int32_t maxHealth;
    std::int32_t lineMisses;
    std::int32_t lifeLost;
};

TEST(PlayerHealthTest, LoadAndMissesTable) {
    const HealthCase cases[] = {
        {"fresh level", 5, 0, 0, 5, 5, 0, 0},
        {"3 with 2 saved misses", 3, 2, 0, 1, 3, 2, 0},
        {"3 with 2 saved, one miss loses", 3, 2, 1, 0, 3, 3, 1},
        {"a miss at 0 changes nothing", 3, 2, 2, 0, 3, 3, 1},
        {"infinite shows 5 of 5 and never drops", -1, 4, 3, 5, 5, 4, 0},
    };
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerHealth health;
        auto line = MakeLine(c.savedMisses);
        health.Initialize(line, MakeConfig(c.configHealth));
        for (int i = 0; i < c.misses; ++i) {
            health.ConfirmMissClick();
        }
        EXPECT_EQ(health.Health().Value(), c.health);
        EXPECT_EQ(health.MaxHealth().Value(), c.maxHealth);
        EXPECT_EQ(line->ProgressData->MissedClicks, c.lineMisses);
        EXPECT_EQ(line->StatisticData->LifeLostCount, c.lifeLost);
    }
}

TEST(PlayerHealthTest, ObserversSeeTheFlagBeforeTheValuesAndTheDropBeforeTheLine) {
    PlayerHealth health;
    auto line = MakeLine(0);
    std::vector<std::string> seen;
    auto flag = health.IsInfiniteHealth().Subscribe([&](const bool&) {});
    auto values = health.Health().Subscribe([&](const std::int32_t& value) {
        seen.push_back(std::to_string(value) + (health.IsInfiniteHealth().Value() ? " infinite" : " finite") +
                       " line " + std::to_string(line->ProgressData->MissedClicks));
    });
    health.Initialize(line, MakeConfig(2));
    health.ConfirmMissClick();
    health.Initialize(line, MakeConfig(-1));
    // Initial 5, then 2 of the first level, the drop to 1 before the line records it, then the
    // infinite level's 5 with the flag already set.
    EXPECT_EQ(seen, (std::vector<std::string>{"5 finite line 0", "2 finite line 0", "1 finite line 0",
                                              "5 infinite line 1"}));
    flag.Dispose();
    values.Dispose();
}

TEST(PlayerHealthTest, RestoreFillsTheHealthAndTheLineButNotInfiniteHealth) {
    PlayerHealth health;
    auto line = MakeLine(1);
    health.Initialize(line, MakeConfig(3));
    health.ConfirmMissClick();
    health.RestoreHealth();
    EXPECT_EQ(health.Health().Value(), 3);
    EXPECT_EQ(line->ProgressData->MissedClicks, 0);
    EXPECT_EQ(line->StatisticData->LifeRestoredCount, 1);

    auto infiniteLine = MakeLine(2);
    health.Initialize(infiniteLine, MakeConfig(-1));
    health.RestoreHealth();
    EXPECT_EQ(infiniteLine->ProgressData->MissedClicks, 2);
    EXPECT_EQ(infiniteLine->StatisticData->LifeRestoredCount, 0);
}

class TimerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        timeOut_ = timer_.TimeOut().Subscribe([this](const engine::Unit&) {
            // The time-out comes while the timer still runs; it turns inactive right after.
            timeOutsWhileActive_ += timer_.IsActive().Value() ? 1 : 0;
            ++timeOuts_;
        });
    }
    void TearDown() override { timeOut_.Dispose(); }

    TimerService timer_;
    engine::Disposable timeOut_;
    int timeOuts_ = 0;
    int timeOutsWhileActive_ = 0;
};

TEST_F(TimerServiceTest, WholeSecondsComeOffAndTheRestIsKept) {
    timer_.StartTimer(240);
    timer_.Advance(2.5f, true);
    EXPECT_EQ(timer_.SecondsRemaining().Value(), 238);
    timer_.Advance(0.5f, true);
    EXPECT_EQ(timer_.SecondsRemaining().Value(), 237);
    // A bounded run of 1/60 s frames over the rest of the time ends it exactly once.
    int frames = 0;
    while (timer_.IsActive().Value() && frames < 240 * 60 + 10) {
        timer_.Advance(1.0f / 60.0f, true);
        ++frames;
    }
    EXPECT_EQ(timer_.SecondsRemaining().Value(), 0);
    EXPECT_NEAR(frames, 237 * 60, 2);
    EXPECT_EQ(timeOuts_, 1);
    EXPECT_EQ(timeOutsWhileActive_, 1);
    timer_.Advance(5.0f, true);
    EXPECT_EQ(timeOuts_, 1);
}

TEST_F(TimerServiceTest, PauseFocusAndStopKeepItStill) {
    timer_.StartTimer(10);
    timer_.SetPause(true);
    timer_.Advance(3.0f, true);
    timer_.SetPause(false);
    timer_.Advance(3.0f, false);
    EXPECT_EQ(timer_.SecondsRemaining().Value(), 10);
    // Nothing accumulated meanwhile: half a second now is not a whole one.
    timer_.Advance(0.5f, true);
    EXPECT_EQ(timer_.SecondsRemaining().Value(), 10);
    timer_.StopTimer();
    timer_.Advance(3.0f, true);
    EXPECT_EQ(timer_.SecondsRemaining().Value(), 10);
    // A new start forgets the half second and lifts a pause.
    timer_.SetPause(true);
    timer_.StartTimer(60);
    EXPECT_FALSE(timer_.IsPause().Value());
    timer_.Advance(0.6f, true);
    EXPECT_EQ(timer_.SecondsRemaining().Value(), 60);
}

TEST_F(TimerServiceTest, StartedAtZeroTimesOutOnItsFirstActiveTickOnce) {
    timer_.StartTimer(0);
    timer_.SetPause(true);
    timer_.Advance(0.0f, true);
    EXPECT_EQ(timeOuts_, 0);
    timer_.SetPause(false);
    timer_.Advance(0.0f, true);
    EXPECT_EQ(timeOuts_, 1);
    EXPECT_FALSE(timer_.IsActive().Value());
    timer_.Advance(1.0f, true);
    EXPECT_EQ(timeOuts_, 1);
}

}  // namespace
}  // namespace level
