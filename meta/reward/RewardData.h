// One step of the reward track: how many won regular levels it asks for and which boosters it
// pays, with the booster's icons. Steps are authored inside the "RewardBalance" object, which
// gives each its `Number` (position in the list) when it loads.
//
// JSON: {"LevelsCount": 3, "boosterData": "BoneBoosterData", "BoostersCount": 2}; the booster
// data is a link to the booster's balance object.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLink.h"
#include "engine/base/TypeName.h"
#include "meta/records/BoosterData.h"
#include "meta/records/BoosterId.h"
#include "ui/components/IHaveIcon.h"

namespace meta {

class RewardData : public ui::IHaveIcon {
    ENGINE_TYPE_NAME(RewardData)
public:
    RewardData() = default;
    RewardData(std::int32_t levelsCount, std::shared_ptr<const BoosterData> booster,
               std::int32_t boostersCount)
        : LevelsCount(levelsCount), boosterData(std::move(booster)), BoostersCount(boostersCount) {}

    // Magnifier when the step has no booster data (the balance refuses such a step at load).
    meta::BoosterId BoosterId() const {
        return boosterData ? boosterData->BoosterId() : meta::BoosterId::Magnifier;
    }
    std::optional<std::string> SmallIconKey() const override;
    std::optional<std::string> LargeIconKey() const override;

    std::int32_t Number = 0;
    std::int32_t LevelsCount = 0;
    std::shared_ptr<const BoosterData> boosterData;
    std::int32_t BoostersCount = 0;

private:
    friend void from_json(const nlohmann::json& json, RewardData& data);
    // Keeps the linked booster data loaded for as long as the step lives.
    engine::AssetLink<BoosterData> boosterLink_;
};

void from_json(const nlohmann::json& json, RewardData& data);

}  // namespace meta
