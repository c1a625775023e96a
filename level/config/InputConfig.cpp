/*
 * Fills the tap, drag, zoom and miss-click settings from a JSON object and registers the type with
 * the asset system.
 */
#include "level/config/InputConfig.h"

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace level {

void InputConfig::RegisterContentType() {
    engine::ContentTypes::RegisterData<InputConfig>(CONTENT_TYPE);
}

// The key strings are the file format, and their case counts: two start with a capital, the others
// with a small letter. A key misspelt in the asset counts as absent, so its field silently keeps
// the default.
void from_json(const nlohmann::json& json, InputConfig& config) {
    engine::ReadField(json, "DragThreshold", config.DragThreshold);
    engine::ReadField(json, "ClickThreshold", config.ClickThreshold);
    engine::ReadField(json, "zoomDamping", config.zoomDamping);
    engine::ReadField(json, "minZoom", config.minZoom);
    engine::ReadField(json, "dragSensitivity", config.dragSensitivity);
    engine::ReadField(json, "dragDamping", config.dragDamping);
    engine::ReadField(json, "dragInertia", config.dragInertia);
    engine::ReadField(json, "minClickAreaMultiplier", config.minClickAreaMultiplier);
    engine::ReadField(json, "maxClickAreaMultiplier", config.maxClickAreaMultiplier);
    engine::ReadField(json, "missClickAttempts", config.missClickAttempts);
    engine::ReadField(json, "missClickTimeoutSeconds", config.missClickTimeoutSeconds);
    engine::ReadField(json, "missClickTemplate", config.missClickTemplate);
}

}  // namespace level
