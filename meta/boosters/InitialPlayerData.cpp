/*
 * Ties the content type name to the JSON reader, so that loading such an asset fills the starting
 * stock by key.
 */
#include "meta/boosters/InitialPlayerData.h"

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace meta {

void InitialPlayerData::RegisterContentType() {
    engine::ContentTypes::RegisterData<InitialPlayerData>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, InitialPlayerData& data) {
    engine::ReadField(json, "startBoosters", data.startBoosters);
}

}  // namespace meta
