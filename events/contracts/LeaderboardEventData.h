// The saved record of the last tournament, member of the player record: the event's index and
// time window, the player's score and the simulated opponents with their profiles and targets.
// The tournament save unit hands it to the tournament service and takes it back at each save.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/TypeName.h"
#include "meta/records/ProfileData.h"

namespace events {

enum class OpponentType : std::int32_t { Overactive = 0, Active = 1, Average = 2, Passive = 3 };

struct LeaderboardProgressData {
    ENGINE_TYPE_NAME(LeaderboardProgressData)
    float currentScore = 0;
    float StartScore = 0;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("currentScore", self.currentScore);
        v("StartScore", self.StartScore);
    }
};

struct LeaderboardOpponentData {
    ENGINE_TYPE_NAME(LeaderboardOpponentData)
    std::shared_ptr<meta::ProfileData> ProfileData;
    std::shared_ptr<LeaderboardProgressData> ProgressData;
    OpponentType Type = OpponentType::Overactive;
    float TargetScore = 0;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("ProfileData", self.ProfileData);
        v("ProgressData", self.ProgressData);
        v("Type", self.Type);
        v("TargetScore", self.TargetScore);
    }
};

struct LeaderboardEventData {
    ENGINE_TYPE_NAME(LeaderboardEventData)
    std::int32_t Index = 0;
    std::shared_ptr<LeaderboardProgressData> PlayerProgressData;
    std::optional<std::vector<std::shared_ptr<LeaderboardOpponentData>>> OpponentsData;
    engine::DateTime StartTime;
    engine::DateTime EndTime;
    engine::DateTime LastUpdateTime;
    std::int32_t StartRegularLevel = 0;
    std::int32_t StartBigLevel = 0;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("Index", self.Index);
        v("PlayerProgressData", self.PlayerProgressData);
        v("OpponentsData", self.OpponentsData);
        v("StartTime", self.StartTime);
        v("EndTime", self.EndTime);
        v("LastUpdateTime", self.LastUpdateTime);
        v("StartRegularLevel", self.StartRegularLevel);
        v("StartBigLevel", self.StartBigLevel);
    }
};

}  // namespace events
