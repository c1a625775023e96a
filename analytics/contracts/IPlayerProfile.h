// The player as analytics knows them: whether the user's consent has been recorded this run (an
// in-memory flag, false at start, set by the publisher SDK step or the ad mediation flow) and the
// analytics user id.
#pragma once

#include <string>

#include "engine/base/TypeName.h"

namespace analytics {

class IPlayerProfile {
public:
    ENGINE_TYPE_NAME(IPlayerProfile)
    virtual ~IPlayerProfile() = default;
    virtual bool IsConsentAccepted() const = 0;
    virtual void SetConsentAccepted(bool accepted) = 0;
    virtual std::string UserID() const = 0;
};

}  // namespace analytics
