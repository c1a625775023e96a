// The balance object "WhistleBalance": how long the whistle offer stays on screen (seconds of
// game time) and how many pets one whistle collects.
//
// JSON: {"LifeTime": 10, "PetsForSearchCount": 3}.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"

namespace meta {

class WhistleBalance : public framework::BalanceObjectAsset {
    ENGINE_TYPE_NAME(WhistleBalance)
public:
    static constexpr const char* CONTENT_TYPE = "WhistleBalance";
    static constexpr const char* BALANCE_ID = "WhistleBalance";
    static void RegisterContentType();

    WhistleBalance() = default;
    WhistleBalance(float lifeTime, std::int32_t petsForSearchCount)
        : lifeTime_(lifeTime), petsForSearchCount_(petsForSearchCount) {}

    float LifeTime() const { return lifeTime_; }
    std::int32_t PetsForSearchCount() const { return petsForSearchCount_; }

private:
    friend void from_json(const nlohmann::json& json, WhistleBalance& balance);

    float lifeTime_ = 0.0f;
    std::int32_t petsForSearchCount_ = 0;
};

void from_json(const nlohmann::json& json, WhistleBalance& balance);

}  // namespace meta
