/*
 * Forwards the profile's name and icon to the user property setter through two subscriptions held
 * in one composite. Start makes them and Dispose drops them, which the destructor also does.
 */
#include "meta/profile/LeaderboardPlayerProfileTracker.h"

#include "analytics/contracts/PlayerUserProperties.h"
#include "engine/base/Exceptions.h"

namespace meta {

LeaderboardPlayerProfileTracker::LeaderboardPlayerProfileTracker(
    std::shared_ptr<IProfileService> profileService,
    std::shared_ptr<analytics::IUserPropertySetter> userPropertySetter)
    : profileService_(std::move(profileService)), userPropertySetter_(std::move(userPropertySetter)) {
    if (profileService_ == nullptr) {
        throw engine::ArgumentNullException("profileService");
    }
    if (userPropertySetter_ == nullptr) {
        throw engine::ArgumentNullException("userPropertySetter");
    }
}

LeaderboardPlayerProfileTracker::~LeaderboardPlayerProfileTracker() {
    Dispose();
}

std::string LeaderboardPlayerProfileTracker::AvatarKeyOf(const ProfileData::IconPointer& icon) {
    if (icon == nullptr) {
        return {};
    }
    std::optional<std::string> small = icon->SmallIconKey();
    // A small key that is present but empty counts as missing, so small "" with large "hero" gives
    // "hero"; with neither key the result is empty.
    if (small && !small->empty()) {
        return *small;
    }
    return icon->LargeIconKey().value_or(std::string());
}

void LeaderboardPlayerProfileTracker::Start() {
    const std::shared_ptr<ProfileData>& profile = profileService_->ProfileData();
    // With no profile yet nothing is subscribed, and nothing here tries again, so the profile must
    // be in place before Start.
    if (profile == nullptr) {
        return;
    }
    // The callbacks hold a raw pointer, valid because userPropertySetter_ keeps the setter alive
    // until after the destructor has cleared the subscriptions.
    analytics::IUserPropertySetter* setter = userPropertySetter_.get();
    subscriptions_.Add(profile->ReactiveName().Subscribe([setter](const std::optional<std::string>& name) {
        setter->SetUserProperty(analytics::PlayerNameUserProperty::Create(name.value_or(std::string())));
    }));
    subscriptions_.Add(profile->ReactiveIcon().Subscribe([setter](const ProfileData::IconPointer& icon) {
        setter->SetUserProperty(analytics::PlayerAvatarUserProperty::Create(AvatarKeyOf(icon)));
    }));
}

void LeaderboardPlayerProfileTracker::Dispose() {
    subscriptions_.Clear();
}

}  // namespace meta
