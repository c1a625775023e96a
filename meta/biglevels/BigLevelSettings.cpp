/*
 * Makes the big-level switch loadable as content: one function registers the type, the other fills
 * `IsEnabled` from the JSON.
 */
#include "meta/biglevels/BigLevelSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace meta {

void BigLevelSettings::RegisterContentType() {
    engine::ContentTypes::RegisterData<BigLevelSettings>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, BigLevelSettings& settings) {
    engine::ReadField(json, "IsEnabled", settings.IsEnabled);
}

}  // namespace meta
