// What the privacy policy popup is shown with: the action it calls when the player accepts.
#pragma once

#include <functional>

#include "engine/base/TypeName.h"

namespace analytics {

struct PrivacyPolicyData {
    ENGINE_TYPE_NAME(PrivacyPolicyData)
    std::function<void()> OnAccepted;
};

}  // namespace analytics
