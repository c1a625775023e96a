// The balance object "InitialPlayerData": what a new player starts with. Its one field is the
// booster stock of a fresh record.
//
// JSON: {"startBoosters": [{"key": "Magnifier", "value": 3}, ...]}.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"
#include "framework/util/SerializableReadOnlyDictionary.h"
#include "meta/records/BoosterId.h"

namespace meta {

class InitialPlayerData : public framework::BalanceObjectAsset {
    ENGINE_TYPE_NAME(InitialPlayerData)
public:
    static constexpr const char* CONTENT_TYPE = "InitialPlayerData";
    static constexpr const char* BALANCE_ID = "InitialPlayerData";

    // Lets the asset system read assets of the type "InitialPlayerData".
    static void RegisterContentType();

    framework::SerializableReadOnlyDictionary<BoosterId, std::int32_t> startBoosters;
};

void from_json(const nlohmann::json& json, InitialPlayerData& data);

}  // namespace meta
