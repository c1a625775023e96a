/*
 * Keeps one shared profile and forwards name and icon changes to it. `Initialize` must come before
 * a change; calling it again swaps the profile.
 */
#include "meta/profile/ProfileService.h"

#include "engine/base/Exceptions.h"

namespace meta {

void ProfileService::Initialize(std::shared_ptr<meta::ProfileData> profileData) {
    if (profileData == nullptr) {
        throw engine::ArgumentNullException("profileData");
    }
    profileData_ = std::move(profileData);
}

// Gives both change methods the same check, so an early change throws instead of dereferencing
// null.
meta::ProfileData& ProfileService::Current() const {
    if (profileData_ == nullptr) {
        throw engine::InvalidOperationException(
            "Failed to change the profile: the player record was not read");
    }
    return *profileData_;
}

void ProfileService::ChangeNickname(std::string newNickname) {
    Current().SetName(std::move(newNickname));
}

void ProfileService::ChangeIcon(const ProfileData::IconPointer& newIcon) {
    Current().SetIcon(newIcon);
}

}  // namespace meta
