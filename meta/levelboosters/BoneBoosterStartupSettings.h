// The balance object "BoneBoosterStartupSettings": how many bones fly by themselves when a
// regular level starts fresh, the wait before the first and the wait after each. Seconds of game
// time.
//
// JSON: {"AutomaticUsesAtLevelStartCount": 3, "BeforeAutomaticUseAtLevelStartDelay": 0.5,
// "BetweenAutomaticUsesAtLevelStartDelay": 0.4}; a missing field keeps its default.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"

namespace meta {

class BoneBoosterStartupSettings : public framework::BalanceObjectAsset {
    ENGINE_TYPE_NAME(BoneBoosterStartupSettings)
public:
    static constexpr const char* CONTENT_TYPE = "BoneBoosterStartupSettings";
    static constexpr const char* BALANCE_ID = "BoneBoosterStartupSettings";
    static void RegisterContentType();

    std::int32_t AutomaticUsesAtLevelStartCount = 3;
    float BeforeAutomaticUseAtLevelStartDelay = 0.0f;
    float BetweenAutomaticUsesAtLevelStartDelay = 0.0f;
};

void from_json(const nlohmann::json& json, BoneBoosterStartupSettings& settings);

}  // namespace meta
