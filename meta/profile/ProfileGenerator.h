// Makes profiles from the nickname and icon generators: the player's default profile, and
// opponents with distinct nicknames and icons drawn anew for each.
#pragma once

#include "engine/di/Inject.h"
#include "meta/profile/IProfileGenerator.h"
#include "meta/profile/IProfileIconGenerator.h"
#include "meta/profile/IProfileNicknameGenerator.h"

namespace meta {

class ProfileGenerator final : public IProfileGenerator {
public:
    ENGINE_TYPE_NAME(ProfileGenerator)
    using Inject = engine::Inject<IProfileNicknameGenerator, IProfileIconGenerator>;
    using Interfaces = engine::Interfaces<IProfileGenerator>;

    ProfileGenerator(std::shared_ptr<IProfileNicknameGenerator> nicknameGenerator,
                     std::shared_ptr<IProfileIconGenerator> iconGenerator);

    std::shared_ptr<ProfileData> GetDefaultPlayerProfile() const override;
    // A negative count is an argument error; more than the nickname pool holds fails with
    // "Not enough unique nicknames".
    std::vector<std::shared_ptr<ProfileData>> GetUniqueOpponentProfiles(int count) override;

private:
    std::shared_ptr<IProfileNicknameGenerator> nicknameGenerator_;
    std::shared_ptr<IProfileIconGenerator> iconGenerator_;
};

}  // namespace meta
