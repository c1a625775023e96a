// The balance default of the A/B segment label, under the id "DefaultABTestSegmentationSettings".
// JSON: {"remoteLabel": "default"}.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"

namespace app {

class DefaultABTestSegmentationSettings : public framework::BalanceObjectAsset {
    ENGINE_TYPE_NAME(DefaultABTestSegmentationSettings)
public:
    static constexpr const char* CONTENT_TYPE = "DefaultABTestSegmentationSettings";
    std::string remoteLabel;

    const std::string& RemoteLabel() const { return remoteLabel; }
    static void RegisterContentType();
};

void from_json(const nlohmann::json& json, DefaultABTestSegmentationSettings& settings);

}  // namespace app
