/*
 * Makes id assets readable by the asset system; nothing is taken from the JSON, since the asset's
 * name is the id.
 */
#include "framework/ids/IdAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentTypes.h"

namespace framework {

void IdAsset::RegisterContentType() {
    engine::ContentTypes::RegisterData<IdAsset>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, IdAsset& asset) {
    (void)json;
    (void)asset;
}

}  // namespace framework
