/*
 * Reads and writes the icon pair as JSON and derives an asset key from a reference.
 */
#include "ui/components/HaveIconConfig.h"

#include "engine/base/JsonFields.h"

namespace ui {

std::optional<std::string> HaveIconConfig::KeyOf(const engine::AssetReference& reference) {
    if (!reference.RuntimeKeyIsValid()) {
        return std::nullopt;
    }
    return reference.RuntimeKey();
}

void from_json(const nlohmann::json& json, HaveIconConfig& config) {
    // Reset first, so that a field left out of the JSON does not keep what config held before.
    config = HaveIconConfig();
    engine::ReadField(json, "smallIcon", config.smallIcon);
    engine::ReadField(json, "largeIcon", config.largeIcon);
}

void to_json(nlohmann::json& json, const HaveIconConfig& config) {
    json = nlohmann::json{{"smallIcon", config.smallIcon}, {"largeIcon", config.largeIcon}};
}

}  // namespace ui
