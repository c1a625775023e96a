// A data asset whose name is a scene-object id. Code and IdComponents refer to the same asset, so an
// id is typed once, by naming the asset. The asset carries no fields.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/ContentObject.h"
#include "engine/base/TypeName.h"

namespace framework {

class IdAsset : public engine::ContentObject {
    ENGINE_TYPE_NAME(IdAsset)
public:
    static constexpr const char* CONTENT_TYPE = "IdAsset";

    const std::string& Id() const { return Name(); }

    // Lets the asset system read assets of the type "IdAsset".
    static void RegisterContentType();
};

void from_json(const nlohmann::json& json, IdAsset& asset);

}  // namespace framework
