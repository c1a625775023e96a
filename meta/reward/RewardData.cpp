/*
 * Reads one reward step from JSON and takes its icon keys from the linked booster, giving no key
 * when there is none.
 */
#include "meta/reward/RewardData.h"

#include "engine/base/JsonFields.h"

namespace meta {

std::optional<std::string> RewardData::SmallIconKey() const {
    return boosterData ? boosterData->SmallIconKey() : std::nullopt;
}

std::optional<std::string> RewardData::LargeIconKey() const {
    return boosterData ? boosterData->LargeIconKey() : std::nullopt;
}

void from_json(const nlohmann::json& json, RewardData& data) {
    engine::ReadField(json, "LevelsCount", data.LevelsCount);
    engine::ReadField(json, "boosterData", data.boosterLink_);
    engine::ReadField(json, "BoostersCount", data.BoostersCount);
    // Taken only after the link has been read; a null result is left for
    // RewardBalance::OnAfterLoad to refuse.
    data.boosterData = data.boosterLink_.Get();
}

}  // namespace meta
