// One line of levels (the regular line or the big-level line): the index of the level to play
// next, the progress and statistics of that level, and the fallback bookkeeping. The level flow
// changes a line only through the operations here, at fixed moments (load, miss, revive,
// restart, win); the next save writes the line.
//
// `CurrentLevel` lives in an observable that the level save unit hands out; it is stored as the
// plain int. Right after a line is read, `Migrate` gives it a fallback record if the file had
// none (taking the legacy preference keys over once); its holder then calls `RepairAfterRead`,
// which also gives it the progress and statistics records every operation expects.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/data/LevelFallbacksData.h"
#include "app/data/LevelProgressData.h"
#include "app/data/LevelStatisticData.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/ReactiveProperty.h"
#include "level/config/LevelConfig.h"

namespace app {

class LevelData {
public:
    ENGINE_TYPE_NAME(LevelData)
    LevelData() = default;

    std::int32_t CurrentLevel() const { return currentLevel_.Value(); }
    void SetCurrentLevel(std::int32_t level) { currentLevel_.SetValue(level); }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& ReactiveCurrentLevel() const {
        return currentLevel_;
    }
    // The index the player would be at had no fallback level been played.
    std::int32_t MaxLevelReached() const;

    std::shared_ptr<LevelProgressData> ProgressData;
    std::shared_ptr<LevelStatisticData> StatisticData;
    std::shared_ptr<LevelFallbacksData> Fallbacks = std::make_shared<LevelFallbacksData>();

    // The next index, with progress and statistics reset; the fallbacks stay.
    void NextLevel();
    void EnterLevel();
    void LoadLevel(const level::LevelConfig& levelConfig, const LevelLeaderboardData& leaderboardData);
    void RestartLevel();
    void UseMagnifier(bool asReward);
    void LoseHealth();
    // A revive: no misses, and one more restore and restart.
    void RestoreHealth();
    void ResetLevelProgressIfHealthIsZero(const level::LevelConfig& levelConfig);
    void ResetLevelProgressIfBig(const level::LevelConfig& levelConfig);
    // Back to level 0 with fresh progress and statistics and the fallbacks all 0.
    void Reset();
    // The read step: a line without fallback record gets a new one, which takes the legacy keys
    // over.
    void Migrate();
    // Gives a line read without its progress or statistics record, or with absent id sets, fresh
    // ones, with a warning naming the line. True when something was missing.
    bool RepairAfterRead(std::string_view lineName);

    void OnAfterRead() { Migrate(); }

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v.Property("CurrentLevel", self, &LevelData::CurrentLevel, &LevelData::SetCurrentLevel);
        v("ProgressData", self.ProgressData);
        v("StatisticData", self.StatisticData);
        v("Fallbacks", self.Fallbacks);
    }

private:
    // The parts the operations work on, created if a caller made the line without them.
    LevelProgressData& Progress();
    LevelStatisticData& Statistics();

    engine::ReactiveProperty<std::int32_t> currentLevel_{0};
};

}  // namespace app
