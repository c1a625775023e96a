// The data asset "BalanceVersion": which balance data set the content carries.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentObject.h"
#include "engine/base/TypeName.h"

namespace framework {

class BalanceVersion : public engine::ContentObject {
    ENGINE_TYPE_NAME(BalanceVersion)
public:
    static constexpr const char* ASSET_KEY = "BalanceVersion";

    std::string versionHash;

    // Lets the asset system read assets of the type "BalanceVersion".
    static void RegisterContentType();
};

void from_json(const nlohmann::json& json, BalanceVersion& version);

}  // namespace framework
