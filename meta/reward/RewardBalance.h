// The reward track as authored: the balance object "RewardBalance" listing the steps in order;
// the track runs through them and starts again at the first. When it loads it numbers the steps
// and checks what the walk through the track relies on: at least one step, no negative level
// count and at least one positive one (otherwise the walk would never leave the list), and a
// booster on every step.
//
// JSON: {"Rewards": [<step>, ...]} (see RewardData.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"
#include "meta/reward/RewardData.h"

namespace meta {

class RewardBalance : public framework::BalanceObjectAsset {
    ENGINE_TYPE_NAME(RewardBalance)
public:
    static constexpr const char* BALANCE_ID = "RewardBalance";
    static constexpr const char* CONTENT_TYPE = "RewardBalance";

    // Numbers the steps and checks them: FormatException naming the object and the broken rule.
    void OnAfterLoad() override;
    // The sum of the steps' level counts: the length of one pass through the track.
    std::int64_t PassLength() const { return passLength_; }

    // Lets the asset system read assets of the type "RewardBalance".
    static void RegisterContentType();

    std::vector<std::shared_ptr<RewardData>> Rewards;

private:
    std::int64_t passLength_ = 0;
};

void from_json(const nlohmann::json& json, RewardBalance& balance);

}  // namespace meta
