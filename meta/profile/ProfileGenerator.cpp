/*
 * Builds new `ProfileData` objects by pairing a name from one source with an icon from the other.
 * Both sources are checked once, at construction, so the later calls use them without a guard. For
 * opponents the nickname draw comes first and sets how many profiles are made; each name then gets
 * its own icon draw.
 */
#include "meta/profile/ProfileGenerator.h"

#include "engine/base/Exceptions.h"

namespace meta {

ProfileGenerator::ProfileGenerator(std::shared_ptr<IProfileNicknameGenerator> nicknameGenerator,
                                   std::shared_ptr<IProfileIconGenerator> iconGenerator)
    : nicknameGenerator_(std::move(nicknameGenerator)), iconGenerator_(std::move(iconGenerator)) {
    if (nicknameGenerator_ == nullptr) {
        throw engine::ArgumentNullException("nicknameGenerator");
    }
    if (iconGenerator_ == nullptr) {
        throw engine::ArgumentNullException("iconGenerator");
    }
}

std::shared_ptr<ProfileData> ProfileGenerator::GetDefaultPlayerProfile() const {
    auto profile = std::make_shared<ProfileData>(true);
    profile->SetIcon(iconGenerator_->GetDefaultIcon());
    profile->SetName(nicknameGenerator_->GetDefaultNickname());
    return profile;
}

std::vector<std::shared_ptr<ProfileData>> ProfileGenerator::GetUniqueOpponentProfiles(int count) {
    // Drawn before the loop, so a refused count throws before a profile exists. Names differ by
    // draw, but nothing compares icons, so two opponents may share one.
    std::vector<std::string> nicknames = nicknameGenerator_->GetUniqueNicknames(count);
    std::vector<std::shared_ptr<ProfileData>> profiles;
    profiles.reserve(nicknames.size());
    for (auto& nickname : nicknames) {
        auto profile = std::make_shared<ProfileData>(false);
        profile->SetIcon(iconGenerator_->GetRandomIcon());
        profile->SetName(std::move(nickname));
        profiles.push_back(std::move(profile));
    }
    return profiles;
}

}  // namespace meta
