// The balance object "MagnifierBoosterAttractSettings": how long the magnifier button waits,
// without a find, before it draws attention, and how long the player must have left the camera
// alone first. Hard levels have their own values. Seconds of game time.
//
// JSON: {"HardLevelFirstDelayInLevel": 10, "DefaultFirstDelayInLevel": 10, ...}; a missing field
// keeps its default.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"

namespace meta {

class MagnifierBoosterAttractSettings : public framework::BalanceObjectAsset {
    ENGINE_TYPE_NAME(MagnifierBoosterAttractSettings)
public:
    static constexpr const char* CONTENT_TYPE = "MagnifierBoosterAttractSettings";
    static constexpr const char* BALANCE_ID = "MagnifierBoosterAttractSettings";
    static void RegisterContentType();

    float HardLevelFirstDelayInLevel = 10.0f;
    float DefaultFirstDelayInLevel = 10.0f;
    float HardLevelOtherDelaysInLevel = 20.0f;
    float DefaultOtherDelaysInLevel = 20.0f;
    float HardLevelNoDragDuration = 2.0f;
    float DefaultNoDragDuration = 2.0f;

    float GetFirstDelayInLevel(bool isLevelHard) const {
        return isLevelHard ? HardLevelFirstDelayInLevel : DefaultFirstDelayInLevel;
    }
    float GetOtherDelaysInLevel(bool isLevelHard) const {
        return isLevelHard ? HardLevelOtherDelaysInLevel : DefaultOtherDelaysInLevel;
    }
    float GetNoDragDuration(bool isLevelHard) const {
        return isLevelHard ? HardLevelNoDragDuration : DefaultNoDragDuration;
    }
};

void from_json(const nlohmann::json& json, MagnifierBoosterAttractSettings& settings);

}  // namespace meta
