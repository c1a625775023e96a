// The nicknames of profiles: the player's default one and distinct ones for opponents.
#pragma once

#include <string>
#include <vector>

#include "engine/base/TypeName.h"

namespace meta {

class IProfileNicknameGenerator {
public:
    ENGINE_TYPE_NAME(IProfileNicknameGenerator)
    virtual ~IProfileNicknameGenerator() = default;
    virtual std::string GetDefaultNickname() const = 0;
    virtual std::vector<std::string> GetUniqueNicknames(int count) = 0;
};

}  // namespace meta
