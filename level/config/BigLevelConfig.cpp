/*
 * Reads a big level's settings from JSON on top of the common level fields, registers the type for
 * loading and turns the two icon references into optional sprite keys through the shared icon
 * helper.
 */
#include "level/config/BigLevelConfig.h"

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"
#include "ui/components/HaveIconConfig.h"

namespace level {

std::optional<std::string> BigLevelConfig::SmallIconKey() const {
    return ui::HaveIconConfig::KeyOf(smallIconRef);
}

std::optional<std::string> BigLevelConfig::LargeIconKey() const {
    return ui::HaveIconConfig::KeyOf(largeIconRef);
}

void BigLevelConfig::RegisterContentType() {
    engine::ContentTypes::RegisterData<BigLevelConfig>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, BigLevelConfig& config) {
    // The cast selects the `LevelConfig` overload. Without it the call would match this same
    // function and recurse without end. The common fields are read first, then the big level's
    // own.
    from_json(json, static_cast<LevelConfig&>(config));
    engine::ReadField(json, "localizeNameKey", config.localizeNameKey);
    engine::ReadField(json, "localizeDescriptionKey", config.localizeDescriptionKey);
    engine::ReadField(json, "smallIconRef", config.smallIconRef);
    engine::ReadField(json, "largeIconRef", config.largeIconRef);
    engine::ReadField(json, "rewardData", config.rewardData);
    engine::ReadField(json, "rewardCount", config.rewardCount);
    engine::ReadField(json, "startTimerInSeconds", config.startTimerInSeconds);
    engine::ReadField(json, "restoreTimeInSeconds", config.restoreTimeInSeconds);
}

}  // namespace level
