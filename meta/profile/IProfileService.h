// The player's own profile: made the current one when the player record is read, changed only
// through `ChangeNickname` and `ChangeIcon`, whose observers see each change at once.
#pragma once

#include <memory>
#include <string>

#include "engine/base/TypeName.h"
#include "meta/records/ProfileData.h"
#include "ui/components/IHaveIcon.h"

namespace meta {

class IProfileService {
public:
    ENGINE_TYPE_NAME(IProfileService)
    virtual ~IProfileService() = default;

    // Null until the player record was read.
    virtual const std::shared_ptr<meta::ProfileData>& ProfileData() const = 0;
    virtual void Initialize(std::shared_ptr<meta::ProfileData> profileData) = 0;
    // Stores the name as given: the editor's input rules are the only ones.
    virtual void ChangeNickname(std::string newNickname) = 0;
    // Stores a copy of the icon's keys.
    virtual void ChangeIcon(const ProfileData::IconPointer& newIcon) = 0;
};

}  // namespace meta
