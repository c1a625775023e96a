// How often praise labels show and which: a new label after a number of finds drawn uniformly
// from min to max (both included), from the templates for ordinary pets or, for hard-to-find pets,
// from their own templates when there are any.
//
// JSON ("RewardLabelSettings"): "minCollectedItemsToReward", "maxCollectedItemsToReward",
// "rewardLabelTemplates" and "rewardLabelTemplatesForHard" (lists of template content keys, loaded
// with the settings and held as long as they live).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLink.h"
#include "engine/assets/ContentObject.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/base/TypeName.h"

namespace level {

class RewardLabelSettings : public engine::ContentObject {
    ENGINE_TYPE_NAME(RewardLabelSettings)
public:
    static constexpr const char* CONTENT_TYPE = "RewardLabelSettings";
    static void RegisterContentType();

    using Templates = std::vector<std::shared_ptr<const engine::GameObjectTemplate>>;

    std::int32_t minCollectedItemsToReward = 4;
    std::int32_t maxCollectedItemsToReward = 6;
    Templates rewardLabelTemplates;
    Templates rewardLabelTemplatesForHard;

private:
    friend void from_json(const nlohmann::json& json, RewardLabelSettings& settings);
    std::vector<engine::AssetLink<engine::GameObjectTemplate>> links_;
};

void from_json(const nlohmann::json& json, RewardLabelSettings& settings);

}  // namespace level
