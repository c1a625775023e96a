// The saved player record, kept in "PlayerProgress.save": one part per feature, each filled and
// read by that feature's save unit. A new record has every part absent; the units create their
// parts when they first read it.
#pragma once

#include <memory>

#include "app/data/BoostersProgressData.h"
#include "app/data/ExtraLevelProgressData.h"
#include "app/data/LevelData.h"
#include "app/data/RewardProgressData.h"
#include "engine/base/TypeName.h"
#include "events/contracts/LeaderboardEventData.h"
#include "events/contracts/MissionsProgress.h"
#include "meta/records/ProfileData.h"
#include "tutorial/contracts/TutorialProgressData.h"

namespace app {

struct PlayerProgressData {
    ENGINE_TYPE_NAME(PlayerProgressData)
    static constexpr const char* REGULAR_LINE_NAME = "RegularLevelProgressData";

    std::shared_ptr<LevelData> RegularLevelProgressData;
    std::shared_ptr<tutorial::TutorialProgressData> TutorialProgressData;
    std::shared_ptr<app::BoostersProgressData> BoostersProgressData;
    std::shared_ptr<RewardProgressData> RewardData;
    std::shared_ptr<app::ExtraLevelProgressData> ExtraLevelProgressData;
    std::shared_ptr<events::MissionsProgress> Missions;
    std::shared_ptr<meta::ProfileData> ProfileData;
    std::shared_ptr<events::LeaderboardEventData> LastLeaderboardEventData;

    // Drops the parts an unfinished main tutorial starts over (both level lines, the tutorial
    // part, the boosters and the missions); the reward part, the profile and the tournament stay.
    void Reset() {
        RegularLevelProgressData = nullptr;
        ExtraLevelProgressData = nullptr;
        TutorialProgressData = nullptr;
        BoostersProgressData = nullptr;
        Missions = nullptr;
    }

    void OnAfterRead() {
        if (RegularLevelProgressData) {
            RegularLevelProgressData->RepairAfterRead(REGULAR_LINE_NAME);
        }
    }

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("RegularLevelProgressData", self.RegularLevelProgressData);
        v("TutorialProgressData", self.TutorialProgressData);
        v("BoostersProgressData", self.BoostersProgressData);
        v("RewardData", self.RewardData);
        v("ExtraLevelProgressData", self.ExtraLevelProgressData);
        v("Missions", self.Missions);
        v("ProfileData", self.ProfileData);
        v("LastLeaderboardEventData", self.LastLeaderboardEventData);
    }
};

}  // namespace app
