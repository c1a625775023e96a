// The settings of level preloading: how many levels ahead of the player's position are fetched,
// and whether fetching may start before the main tutorial is completed. Content type
// "RemoteContentSettings"; JSON keys are the field names.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/ContentObject.h"
#include "engine/base/TypeName.h"
#include "level/content/LevelStatus.h"

namespace level {

class RemoteContentSettings : public engine::ContentObject {
    ENGINE_TYPE_NAME(RemoteContentSettings)
public:
    static constexpr const char* CONTENT_TYPE = "RemoteContentSettings";

    std::int32_t preloadCount = 10;
    // Not read by this build.
    LogLevel logLevelDebug = LogLevel::Debug;
    bool loadBeforeTutorial = false;

    std::int32_t PreloadCount() const { return preloadCount; }
    bool CanLoadBeforeTutorialEnd() const { return loadBeforeTutorial; }
    LogLevel LoggingLevel() const { return LogLevel::Warning; }

    static void RegisterContentType();
};

void from_json(const nlohmann::json& json, RemoteContentSettings& settings);

}  // namespace level
