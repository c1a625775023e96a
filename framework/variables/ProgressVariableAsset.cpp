/*
 * Reads bool and int variable assets from JSON through their shared template and registers both
 * types by name.
 */
#include "framework/variables/ProgressVariableAsset.h"

#include "engine/assets/ContentTypes.h"

namespace framework {

void from_json(const nlohmann::json& json, ProgressBoolRef& asset) {
    // Without the cast the call would pick this same overload and recurse forever.
    from_json(json, static_cast<ProgressVariableRef<bool>&>(asset));
}

void from_json(const nlohmann::json& json, ProgressIntRef& asset) {
    from_json(json, static_cast<ProgressVariableRef<std::int32_t>&>(asset));
}

void ProgressVariableAsset::RegisterContentTypes() {
    engine::ContentTypes::RegisterData<ProgressBoolRef>("ProgressBoolRef");
    engine::ContentTypes::RegisterData<ProgressIntRef>("ProgressIntRef");
}

}  // namespace framework
