/*
 * Fills a booster description from JSON and derives its icon keys on request from the stored
 * references. Nothing is cached, so a changed reference shows at the next call.
 */
#include "meta/records/BoosterData.h"

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"
#include "ui/components/HaveIconConfig.h"

namespace meta {

// Uses the helper of `HaveIconConfig`, so both icon sources turn references into keys by one rule.
std::optional<std::string> BoosterData::SmallIconKey() const {
    return ui::HaveIconConfig::KeyOf(smallIconRef);
}

std::optional<std::string> BoosterData::LargeIconKey() const {
    return ui::HaveIconConfig::KeyOf(largeIconRef);
}

void BoosterData::RegisterContentType() {
    engine::ContentTypes::RegisterData<BoosterData>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, BoosterData& data) {
    engine::ReadField(json, "boosterId", data.boosterId);
    engine::ReadField(json, "smallIconRef", data.smallIconRef);
    engine::ReadField(json, "largeIconRef", data.largeIconRef);
}

}  // namespace meta
