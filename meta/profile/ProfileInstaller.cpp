/*
 * Wires the profile classes into the container, from the authored configurations up to the entry
 * points that use them. Consumers ask for the interfaces, so the configurations stand behind the
 * generator without it knowing their types.
 */
#include "meta/profile/ProfileInstaller.h"

#include "engine/base/Exceptions.h"
#include "engine/di/Lifetime.h"
#include "meta/profile/LeaderboardPlayerProfileTracker.h"
#include "meta/profile/ProfileGenerator.h"
#include "meta/profile/ProfileSaveLoad.h"
#include "meta/profile/ProfileService.h"

namespace meta {

void ProfileInstaller::Configure(engine::ContainerBuilder& builder) {
    // Both checks run before the first registration, so a failed install leaves the builder
    // untouched.
    if (profileNicknameConfig == nullptr) {
        throw engine::InvalidOperationException(
            "Failed to install the profile: the profileNicknameConfig is not set");
    }
    if (profileIconConfig == nullptr) {
        throw engine::InvalidOperationException(
            "Failed to install the profile: the profileIconConfig is not set");
    }
    builder.RegisterInstance(profileNicknameConfig).As<IProfileNicknameGenerator>();
    builder.RegisterInstance(profileIconConfig).As<IProfileIconGenerator>();
    builder.Register<ProfileGenerator>(engine::Lifetime::Singleton).As<IProfileGenerator>();
    // One shared instance matters here: the profile that the save unit loads must be the one other
    // users of the service read and change.
    builder.Register<ProfileService>(engine::Lifetime::Singleton).As<IProfileService>();
    builder.RegisterEntryPoint<LeaderboardPlayerProfileTracker>(engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<ProfileSaveLoad>(engine::Lifetime::Singleton);
}

}  // namespace meta
