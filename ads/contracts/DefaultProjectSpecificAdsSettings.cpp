/*
 * Does for this settings type what DefaultProjectAdsSettings has: registration under its own
 * CONTENT_TYPE, and a JSON reader for the same LevelToStartWhistle key.
 */
#include "ads/contracts/DefaultProjectSpecificAdsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace ads {

void DefaultProjectSpecificAdsSettings::RegisterContentType() {
    engine::ContentTypes::RegisterData<DefaultProjectSpecificAdsSettings>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, DefaultProjectSpecificAdsSettings& settings) {
    engine::ReadField(json, "LevelToStartWhistle", settings.LevelToStartWhistle);
}

}  // namespace ads
