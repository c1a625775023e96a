/*
 * Each operation splits its work between the progress record, which holds misses and pet sets, and
 * the statistics record, which holds counts and times. Progress() and Statistics() create their
 * record on first use, so the operations also work on a line whose pointers are null. NextLevel
 * and Reset move the index and clear both records, whereas RestartLevel clears the progress and
 * keeps the statistics. After a read, Migrate and then RepairAfterRead fill the gaps.
 */
#include "app/data/LevelData.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace app {

// A null fallback record counts as 0. Index 12 with 2 fallbacks played gives 10.
std::int32_t LevelData::MaxLevelReached() const {
    return CurrentLevel() - (Fallbacks ? Fallbacks->FallbacksCount : 0);
}

LevelProgressData& LevelData::Progress() {
    if (!ProgressData) {
        ProgressData = std::make_shared<LevelProgressData>();
    }
    return *ProgressData;
}

LevelStatisticData& LevelData::Statistics() {
    if (!StatisticData) {
        StatisticData = std::make_shared<LevelStatisticData>();
    }
    return *StatisticData;
}

void LevelData::NextLevel() {
    SetCurrentLevel(CurrentLevel() + 1);
    Progress().Reset();
    Statistics().Reset();
}

void LevelData::EnterLevel() {
    Statistics().EnterLevel();
}

void LevelData::LoadLevel(const level::LevelConfig& levelConfig,
                          const LevelLeaderboardData& leaderboardData) {
    Progress().LoadLevel(levelConfig, leaderboardData, CurrentLevel());
    Statistics().LoadLevel();
}

void LevelData::RestartLevel() {
    Progress().Reset();
    ++Statistics().RestartCount;
}

void LevelData::UseMagnifier(bool asReward) {
    Statistics().UseMagnifier(asReward);
}

void LevelData::LoseHealth() {
    ++Progress().MissedClicks;
    ++Statistics().LifeLostCount;
}

void LevelData::RestoreHealth() {
    Progress().RestoreHealth();
    Statistics().RestoreHealth();
}

// With health 3, two misses keep the progress and a third clears it. The statistics stay, and
// infinite health skips the reset.
void LevelData::ResetLevelProgressIfHealthIsZero(const level::LevelConfig& levelConfig) {
    if (!levelConfig.IsInfiniteHealth() && Progress().MissedClicks >= levelConfig.health) {
        Progress().Reset();
    }
}

void LevelData::ResetLevelProgressIfBig(const level::LevelConfig& levelConfig) {
    if (levelConfig.LevelType() == level::LevelType::Big) {
        Progress().Reset();
    }
}

void LevelData::Reset() {
    SetCurrentLevel(0);
    Progress().Reset();
    Statistics().Reset();
    if (!Fallbacks) {
        Fallbacks = std::make_shared<LevelFallbacksData>();
    }
    Fallbacks->Reset();
}

// A line that already has a record is left as it is, so repeated calls do nothing.
void LevelData::Migrate() {
    if (!Fallbacks) {
        Fallbacks = std::make_shared<LevelFallbacksData>();
        Fallbacks->Migrate();
    }
}

bool LevelData::RepairAfterRead(std::string_view lineName) {
    std::vector<std::string> missing;
    if (!ProgressData) {
        ProgressData = std::make_shared<LevelProgressData>();
        missing.emplace_back("ProgressData");
    }
    if (!StatisticData) {
        StatisticData = std::make_shared<LevelStatisticData>();
        missing.emplace_back("StatisticData");
    }
    auto fill = [&missing](std::optional<LevelProgressData::IdSet>& set, const char* name) {
        if (!set) {
            set.emplace();
            missing.emplace_back(name);
        }
    };
    // Runs after the record is ensured above, so the dereference holds. A set that is present but
    // empty does not count as missing.
    fill(ProgressData->FoundPetIds, "FoundPetIds");
    fill(ProgressData->HighlightedPetIds, "HighlightedPetIds");
    fill(ProgressData->EventPetIds, "EventPetIds");
    if (missing.empty()) {
        return false;
    }
    std::string parts;
    for (const auto& name : missing) {
        parts += (parts.empty() ? "" : ", ") + name;
    }
    engine::Log::Warning("Failed to read the level line '" + std::string(lineName) + "' whole: " + parts +
                         " missing, fresh ones are used");
    return true;
}

}  // namespace app
