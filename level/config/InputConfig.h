// Tap, drag, zoom and miss-click tuning of a level. A balance object of the game scene. Distances
// are measured on a tap's press-to-release vector scaled to a 1080 x 2400 reference screen, so they
// do not depend on the device's resolution.
//
// JSON: one key per field under the field's name; a field the file lacks keeps its default.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReference.h"
#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"

namespace level {

class InputConfig : public framework::BalanceObjectAsset {
    ENGINE_TYPE_NAME(InputConfig)
public:
    static constexpr const char* CONTENT_TYPE = "InputConfig";

    // The pool key of the miss effect: the template reference's runtime key.
    const std::string& MissClickTemplateKey() const { return missClickTemplate.RuntimeKey(); }

    // Lets the asset system read assets of the type "InputConfig".
    static void RegisterContentType();

    float DragThreshold = 10.0f;
    float ClickThreshold = 50.0f;
    float zoomDamping = -1.0f;
    std::int32_t minZoom = 1;
    float dragSensitivity = 1.0f;
    float dragDamping = -1.0f;
    float dragInertia = 0.0f;
    float minClickAreaMultiplier = 1.5f;
    float maxClickAreaMultiplier = 2.0f;
    std::int32_t missClickAttempts = 1;
    float missClickTimeoutSeconds = 3.0f;
    engine::AssetReference missClickTemplate;
};

void from_json(const nlohmann::json& json, InputConfig& config);

}  // namespace level
