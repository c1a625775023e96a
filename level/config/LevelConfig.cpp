/*
 * Reads a level's settings from JSON, corrects the loaded health and works out the whistle
 * threshold. from_json copies the raw values, OnAfterLoad then checks the health, and
 * PetsToActivateWhistle computes its number from the fields on each call, so later changes to them
 * count.
 */
#include "level/config/LevelConfig.h"

#include <fmt/format.h>

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"

namespace level {

// With 12 pets and a delta of 5, the result is 7 counting from the end and 5 counting from the
// beginning; switched off it is 13, a count that 12 pets cannot reach.
std::int32_t LevelConfig::PetsToActivateWhistle() const {
    switch (whistleSettings) {
        case WhistleSettings::CalculateFromTheEnd:
            return PetsToFind - petsToActivateWhistleDelta;
        case WhistleSettings::OffWhistle:
            return PetsToFind + 1;
        case WhistleSettings::CalculateFromTheBeginning:
        default:
            return petsToActivateWhistleDelta;
    }
}

void LevelConfig::OnAfterLoad() {
    // -1 and positive values pass; 0 and, say, -3 are caught. Logging comes before the assignment
    // so that the message shows the value from the file.
    if (health == 0 || health < INFINITE_HEALTH) {
        engine::Log::Error(fmt::format("Failed to read level config '{}': health {} is neither -1 (infinite) "
                                       "nor positive, read as 1",
                                       Name(), health),
                           Name());
        health = 1;
    }
}

void LevelConfig::RegisterContentType() {
    engine::ContentTypes::RegisterData<LevelConfig>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, LevelConfig& config) {
    engine::ReadField(json, "Difficulty", config.Difficulty);
    engine::ReadField(json, "LevelTemplate", config.LevelTemplate);
    engine::ReadField(json, "LevelTemplateName", config.LevelTemplateName);
    engine::ReadField(json, "PetsToFind", config.PetsToFind);
    engine::ReadField(json, "whistleSettings", config.whistleSettings);
    engine::ReadField(json, "petsToActivateWhistleDelta", config.petsToActivateWhistleDelta);
    engine::ReadField(json, "HorizontalSize", config.HorizontalSize);
    engine::ReadField(json, "VerticalSize", config.VerticalSize);
    engine::ReadField(json, "health", config.health);
    engine::ReadField(json, "petIndexesToBeFoundFirst", config.petIndexesToBeFoundFirst);
    engine::ReadField(json, "petIndexesToBeFoundLast", config.petIndexesToBeFoundLast);
    engine::ReadField(json, "infinityBoosters", config.infinityBoosters);
}

}  // namespace level
