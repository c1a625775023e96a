/*
 * Makes the automatic bone settings loadable as balance content: the registration ties the type to
 * its content key, and the reader copies the JSON fields into it.
 */
#include "meta/levelboosters/BoneBoosterStartupSettings.h"

#include "engine/assets/ContentTypes.h"
#include "engine/base/JsonFields.h"

namespace meta {

void BoneBoosterStartupSettings::RegisterContentType() {
    engine::ContentTypes::RegisterData<BoneBoosterStartupSettings>(CONTENT_TYPE);
}

// nlohmann finds this hook by argument-dependent lookup, so it has to stay in the namespace of the
// settings type.
void from_json(const nlohmann::json& json, BoneBoosterStartupSettings& settings) {
    engine::ReadField(json, "AutomaticUsesAtLevelStartCount", settings.AutomaticUsesAtLevelStartCount);
    engine::ReadField(json, "BeforeAutomaticUseAtLevelStartDelay",
                      settings.BeforeAutomaticUseAtLevelStartDelay);
    engine::ReadField(json, "BetweenAutomaticUsesAtLevelStartDelay",
                      settings.BetweenAutomaticUsesAtLevelStartDelay);
}

}  // namespace meta
