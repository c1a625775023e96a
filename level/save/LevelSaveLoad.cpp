/*
 * Keeps the level lines of the player record at hand by type and updates the play time in the
 * record on saving. Reading fills in missing lines and puts shared pointers to them in lines_,
 * from which both lookups answer; a lookup before the first read throws. Writing works on the
 * record it is handed, not on lines_. The registration lasts from construction until Dispose,
 * which the destructor also calls.
 */
#include "level/save/LevelSaveLoad.h"

#include <algorithm>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TimeSpan.h"

namespace level {

LevelSaveLoad::LevelSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager)
    : LevelSaveLoad(std::move(progressManager), [] { return engine::Clock::Now(); }) {}

LevelSaveLoad::LevelSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager, Clock now)
    : progressManager_(std::move(progressManager)), now_(std::move(now)) {
    if (progressManager_ == nullptr) {
        throw engine::ArgumentNullException("progressManager");
    }
    registered_ = true;
    // Registering comes last because it may read the loaded record into this object at once, so
    // the clock and the manager must already be set.
    progressManager_->RegisterReadWrite<app::PlayerProgressData>(this);
}

LevelSaveLoad::~LevelSaveLoad() {
    Dispose();
}

void LevelSaveLoad::Dispose() {
    // Makes a second call harmless, such as the destructor's after an explicit Dispose.
    if (!registered_) {
        return;
    }
    registered_ = false;
    progressManager_->UnregisterReadWrite<app::PlayerProgressData>(this);
}

const engine::IReadOnlyReactiveProperty<std::int32_t>& LevelSaveLoad::operator[](LevelType type) const {
    return GetLevelData(type)->ReactiveCurrentLevel();
}

std::shared_ptr<app::LevelData> LevelSaveLoad::GetLevelData(LevelType type) const {
    auto found = lines_.find(type);
    if (found == lines_.end()) {
        throw engine::KeyNotFoundException("Failed to find the level line '" +
                                           std::string(engine::EnumNames::ToString(type)) +
                                           "': the player record was not read");
    }
    return found->second;
}

namespace {

std::shared_ptr<app::LevelData> NewLine() {
    auto line = std::make_shared<app::LevelData>();
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    line->StatisticData = std::make_shared<app::LevelStatisticData>();
    return line;
}

}  // namespace

engine::Task<> LevelSaveLoad::ReadProgressAsync(std::shared_ptr<app::PlayerProgressData> record) {
    if (record == nullptr) {
        return engine::Task<>::CompletedTask();
    }
    if (record->RegularLevelProgressData == nullptr) {
        record->RegularLevelProgressData = NewLine();
    }
    // The record and the map share one line object, so a change made through GetLevelData shows up
    // in the record.
    lines_[LevelType::Regular] = record->RegularLevelProgressData;
    if (record->ExtraLevelProgressData == nullptr) {
        record->ExtraLevelProgressData = std::make_shared<app::ExtraLevelProgressData>();
    }
    if (record->ExtraLevelProgressData->BigLevelProgressData == nullptr) {
        record->ExtraLevelProgressData->BigLevelProgressData = NewLine();
    }
    lines_[LevelType::Big] = record->ExtraLevelProgressData->BigLevelProgressData;
    return engine::Task<>::CompletedTask();
}

void LevelSaveLoad::WriteProgress(app::PlayerProgressData& record) {
    const auto& line = record.RegularLevelProgressData;
    if (line == nullptr || line->StatisticData == nullptr) {
        return;
    }
    app::LevelStatisticData& statistics = *line->StatisticData;
    // MinValue marks a line without a stamp. Counting from it would add over 60 billion seconds
    // and pin the total at its maximum.
    if (statistics.LastEnterTime == engine::DateTime::MinValue()) {
        return;
    }
    const engine::DateTime now = now_();
    statistics.TotalTimeSeconds =
        AddElapsedSeconds(statistics.TotalTimeSeconds, statistics.LastEnterTime, now);
    statistics.LastEnterTime = now;
}

std::int32_t LevelSaveLoad::AddElapsedSeconds(std::int32_t total, engine::DateTime since,
                                              engine::DateTime now) {
    // Ticks are divided as integers, so 90.9 seconds count as 90; a negative stretch becomes 0.
    const std::int64_t elapsed =
        std::max<std::int64_t>((now.Ticks() - since.Ticks()) / engine::TimeSpan::TicksPerSecond, 0);
    // Summed in 64 bits so that it cannot wrap: 2147483640 plus 20 gives 2147483660, which is then
    // cut to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(total) + elapsed;
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace level
