/*
 * Registers the whistle balance type and fills its private fields as a friend; an omitted key
 * leaves 0, not the handler's fallback value.
 */
#include "meta/levelboosters/WhistleBalance.h"

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace meta {

void WhistleBalance::RegisterContentType() {
    engine::ContentTypes::RegisterData<WhistleBalance>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, WhistleBalance& balance) {
    engine::ReadField(json, "LifeTime", balance.lifeTime_);
    engine::ReadField(json, "PetsForSearchCount", balance.petsForSearchCount_);
}

}  // namespace meta
