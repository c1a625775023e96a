// Whether the player has accepted the privacy policy (kept in the player preferences), and the
// acceptance itself.
#pragma once

#include "engine/base/TypeName.h"

namespace analytics {

class IPrivacyPolicyService {
public:
    ENGINE_TYPE_NAME(IPrivacyPolicyService)
    virtual ~IPrivacyPolicyService() = default;
    virtual bool IsAccepted() const = 0;
    virtual void Accept() = 0;
};

}  // namespace analytics
