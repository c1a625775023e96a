// Holds the player's profile for the game scope.
#pragma once

#include "engine/di/Inject.h"
#include "meta/profile/IProfileService.h"

namespace meta {

class ProfileService final : public IProfileService {
public:
    ENGINE_TYPE_NAME(ProfileService)
    using Interfaces = engine::Interfaces<IProfileService>;

    // Null until `Initialize` has run, so callers that may come earlier have to test it.
    const std::shared_ptr<meta::ProfileData>& ProfileData() const override { return profileData_; }
    void Initialize(std::shared_ptr<meta::ProfileData> profileData) override;
    void ChangeNickname(std::string newNickname) override;
    void ChangeIcon(const ProfileData::IconPointer& newIcon) override;

private:
    // The held profile for changing; throws while there is none.
    meta::ProfileData& Current() const;

    // Shared with whoever passed it in, so changes made here show in their copy of the pointer
    // too.
    std::shared_ptr<meta::ProfileData> profileData_;
};

}  // namespace meta
