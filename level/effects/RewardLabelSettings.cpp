/*
 * Reads the praise label settings from JSON: the two collected-item limits and the template lists
 * for normal and hard. `ReadTemplates` resolves the keys of a list into templates and puts the
 * links behind them into `links_`, which both lists share.
 */
#include "level/effects/RewardLabelSettings.h"

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace level {

namespace {

// An absent list gives an empty result, and a key whose link is empty is skipped. The template is
// taken from the link before the link is moved away.
RewardLabelSettings::Templates ReadTemplates(
    const nlohmann::json& json, const char* name,
    std::vector<engine::AssetLink<engine::GameObjectTemplate>>& links) {
    RewardLabelSettings::Templates templates;
    if (auto list = json.find(name); list != json.end()) {
        for (const auto& key : *list) {
            engine::AssetLink<engine::GameObjectTemplate> link;
            from_json(key, link);
            if (link) {
                templates.push_back(link.Get());
                links.push_back(std::move(link));
            }
        }
    }
    return templates;
}

}  // namespace

void RewardLabelSettings::RegisterContentType() {
    engine::ContentTypes::RegisterData<RewardLabelSettings>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, RewardLabelSettings& settings) {
    engine::ReadField(json, "minCollectedItemsToReward", settings.minCollectedItemsToReward);
    engine::ReadField(json, "maxCollectedItemsToReward", settings.maxCollectedItemsToReward);
    // Cleared once, before both reads, because each appends: two normal keys and one hard key that
    // resolve leave three links.
    settings.links_.clear();
    settings.rewardLabelTemplates = ReadTemplates(json, "rewardLabelTemplates", settings.links_);
    settings.rewardLabelTemplatesForHard =
        ReadTemplates(json, "rewardLabelTemplatesForHard", settings.links_);
}

}  // namespace level
