// The authored nicknames: the player's default one and the pool opponents draw theirs from.
// Drawing shuffles the pool in place; it keeps that order for the rest of the run.
//
// JSON: {"defaultNickname": "Player", "uniqueNicknames": ["...", ...]}.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentObject.h"
#include "meta/profile/IProfileNicknameGenerator.h"

namespace meta {

class ProfileNicknameConfig : public engine::ContentObject, public IProfileNicknameGenerator {
public:
    ENGINE_TYPE_NAME(ProfileNicknameConfig)
    static constexpr const char* CONTENT_TYPE = "ProfileNicknameConfig";
    static void RegisterContentType();

    std::string GetDefaultNickname() const override { return defaultNickname; }
    // The first `count` of the shuffled pool. More than the pool holds fails with "Not enough
    // unique nicknames" before anything is shuffled; a negative count is an argument error.
    std::vector<std::string> GetUniqueNicknames(int count) override;

    std::string defaultNickname;
    std::vector<std::string> uniqueNicknames;
};

void from_json(const nlohmann::json& json, ProfileNicknameConfig& config);

}  // namespace meta
