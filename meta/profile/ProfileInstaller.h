// Registers the player's profile in the game scope: the two authored configurations as the
// nickname and icon generators, the profile generator and service, and the analytics tracker and
// the save unit as entry points, in that order.
#pragma once

#include <memory>

#include "framework/di/ComponentInstaller.h"
#include "meta/profile/ProfileIconConfig.h"
#include "meta/profile/ProfileNicknameConfig.h"

namespace meta {

class ProfileInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(ProfileInstaller)
public:
    // Fails naming the configuration that is not set.
    void Configure(engine::ContainerBuilder& builder) override;

    std::shared_ptr<ProfileNicknameConfig> profileNicknameConfig;
    std::shared_ptr<ProfileIconConfig> profileIconConfig;
};

}  // namespace meta
