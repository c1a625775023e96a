// Makes profiles: the player's default one and opponents with distinct nicknames.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/TypeName.h"
#include "meta/records/ProfileData.h"

namespace meta {

class IProfileGenerator {
public:
    ENGINE_TYPE_NAME(IProfileGenerator)
    virtual ~IProfileGenerator() = default;
    virtual std::shared_ptr<ProfileData> GetDefaultPlayerProfile() const = 0;
    virtual std::vector<std::shared_ptr<ProfileData>> GetUniqueOpponentProfiles(int count) = 0;
};

}  // namespace meta
