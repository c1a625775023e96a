/*
 * Registers the version asset's type and reads its JSON form.
 */
#include "framework/balance/BalanceVersion.h"

#include "engine/assets/ContentTypes.h"

namespace framework {

void BalanceVersion::RegisterContentType() {
    engine::ContentTypes::RegisterData<BalanceVersion>(ASSET_KEY);
}

void from_json(const nlohmann::json& json, BalanceVersion& version) {
    // A missing field gives empty text; a value that is not a string throws.
    version.versionHash = json.value("versionHash", std::string());
}

}  // namespace framework
