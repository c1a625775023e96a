// The saved record of the daily missions, member of the player record: the current mission set,
// its time window, whether its reward was claimed, and the reward itself. The daily-mission
// save unit fills and reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/TypeName.h"
#include "meta/records/BoosterId.h"

namespace events {

enum class MissionType : std::int32_t { LevelsCompleted = 0, DogsFound = 1 };

// A booster and a count, stored as a fixed 8-byte pair without a member count.
struct RewardInfo {
    ENGINE_TYPE_NAME(RewardInfo)
    meta::BoosterId BoosterId = meta::BoosterId::Magnifier;
    std::int32_t Count = 0;

    friend bool operator==(const RewardInfo&, const RewardInfo&) = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("BoosterId", self.BoosterId);
        v("Count", self.Count);
    }
};

struct MissionData {
    ENGINE_TYPE_NAME(MissionData)
    MissionType Type = MissionType::LevelsCompleted;
    std::int32_t RequiredAmount = 0;
    std::int32_t Progress = 0;
    engine::DateTime TimeStarted;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("Type", self.Type);
        v("RequiredAmount", self.RequiredAmount);
        v("Progress", self.Progress);
        v("TimeStarted", self.TimeStarted);
    }
};

struct MissionsProgress {
    ENGINE_TYPE_NAME(MissionsProgress)
    std::optional<std::vector<std::shared_ptr<MissionData>>> Missions;
    engine::DateTime TimeStarted;
    engine::DateTime TimeFinish;
    bool IsClaimed = false;
    std::int32_t GenerationIndex = 0;
    RewardInfo Reward;
    std::int32_t TaskId = 0;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("Missions", self.Missions);
        v("TimeStarted", self.TimeStarted);
        v("TimeFinish", self.TimeFinish);
        v("IsClaimed", self.IsClaimed);
        v("GenerationIndex", self.GenerationIndex);
        v("Reward", self.Reward);
        v("TaskId", self.TaskId);
    }
};

}  // namespace events
