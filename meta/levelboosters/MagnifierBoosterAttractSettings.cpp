/*
 * Registers the settings type under its content name and reads its six values from JSON by key.
 * The reads overwrite an object that already holds its defaults, so {"HardLevelNoDragDuration": 5}
 * changes that one value and leaves the other five as declared.
 */
#include "meta/levelboosters/MagnifierBoosterAttractSettings.h"

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace meta {

void MagnifierBoosterAttractSettings::RegisterContentType() {
    engine::ContentTypes::RegisterData<MagnifierBoosterAttractSettings>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, MagnifierBoosterAttractSettings& settings) {
    engine::ReadField(json, "HardLevelFirstDelayInLevel", settings.HardLevelFirstDelayInLevel);
    engine::ReadField(json, "DefaultFirstDelayInLevel", settings.DefaultFirstDelayInLevel);
    engine::ReadField(json, "HardLevelOtherDelaysInLevel", settings.HardLevelOtherDelaysInLevel);
    engine::ReadField(json, "DefaultOtherDelaysInLevel", settings.DefaultOtherDelaysInLevel);
    engine::ReadField(json, "HardLevelNoDragDuration", settings.HardLevelNoDragDuration);
    engine::ReadField(json, "DefaultNoDragDuration", settings.DefaultNoDragDuration);
}

}  // namespace meta
