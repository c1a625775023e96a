/*
 * Ties the content type name to the settings class and fills its label from JSON, so balance
 * content can supply the default.
 */
#include "app/remoteconfig/DefaultABTestSegmentationSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace app {

void DefaultABTestSegmentationSettings::RegisterContentType() {
    engine::ContentTypes::RegisterData<DefaultABTestSegmentationSettings>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, DefaultABTestSegmentationSettings& settings) {
    engine::ReadField(json, "remoteLabel", settings.remoteLabel);
}

}  // namespace app
