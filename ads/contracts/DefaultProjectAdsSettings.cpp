/*
 * Makes the settings loadable as a data content type and fills them from JSON, with the key
 * spelled exactly like the field.
 */
#include "ads/contracts/DefaultProjectAdsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace ads {

void DefaultProjectAdsSettings::RegisterContentType() {
    engine::ContentTypes::RegisterData<DefaultProjectAdsSettings>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, DefaultProjectAdsSettings& settings) {
    engine::ReadField(json, "LevelToStartWhistle", settings.LevelToStartWhistle);
}

}  // namespace ads
