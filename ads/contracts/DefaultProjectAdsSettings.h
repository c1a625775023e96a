// The balance defaults of the advertising settings read from remote configuration, under the id
// "DefaultProjectAdsSettings". JSON: {"LevelToStartWhistle": 11}.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"

namespace ads {

class DefaultProjectAdsSettings : public framework::BalanceObjectAsset {
    ENGINE_TYPE_NAME(DefaultProjectAdsSettings)
public:
    static constexpr const char* CONTENT_TYPE = "DefaultProjectAdsSettings";
    std::int32_t LevelToStartWhistle = 11;

    static void RegisterContentType();
};

void from_json(const nlohmann::json& json, DefaultProjectAdsSettings& settings);

}  // namespace ads
