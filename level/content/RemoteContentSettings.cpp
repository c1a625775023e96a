/*
 * Fills the preloading settings from JSON and registers the class as data content under its type
 * name.
 */
#include "level/content/RemoteContentSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace level {

// Must stay in the namespace of RemoteContentSettings, because the JSON library finds it there by
// argument-dependent lookup.
void from_json(const nlohmann::json& json, RemoteContentSettings& settings) {
    engine::ReadField(json, "preloadCount", settings.preloadCount);
    engine::ReadField(json, "logLevelDebug", settings.logLevelDebug);
    engine::ReadField(json, "loadBeforeTutorial", settings.loadBeforeTutorial);
}

void RemoteContentSettings::RegisterContentType() {
    engine::ContentTypes::RegisterData<RemoteContentSettings>(CONTENT_TYPE);
}

}  // namespace level
