// Which regular level unlocks which big level. A balance object of the game scene.
//
// JSON: {"CoreBigLevelRequiredLevel": [5, 12, 20], "ExtraBigLevelRequiredLevelInterval": 10}.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"

namespace level {

class GlobalGameConfig : public framework::BalanceObjectAsset {
    ENGINE_TYPE_NAME(GlobalGameConfig)
public:
    static constexpr const char* CONTENT_TYPE = "GlobalGameConfig";

    // The number of big-level contents: the length of the list.
    std::int32_t MaxCoreBigLevelIndex() const {
        return static_cast<std::int32_t>(CoreBigLevelRequiredLevel.size());
    }
    // The index modulo the number of contents, keeping the index's sign; unchanged for an empty list.
    std::int32_t GetLoopedBigLevelIndex(std::int32_t bigLevelIndex) const;
    // The 1-based regular level at which the big level unlocks: the listed level, and past the list
    // the last listed one plus the interval per further big level. With an empty list the error is
    // logged and the answer is the 32-bit maximum, so no big level unlocks; a negative index is an
    // argument error.
    std::int32_t GetBigLevelRequiredLevel(std::int32_t bigLevelIndex) const;

    // Lets the asset system read assets of the type "GlobalGameConfig".
    static void RegisterContentType();

    std::vector<std::int32_t> CoreBigLevelRequiredLevel;
    std::int32_t ExtraBigLevelRequiredLevelInterval = 0;
};

void from_json(const nlohmann::json& json, GlobalGameConfig& config);

}  // namespace level
