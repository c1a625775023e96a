// The profile configurations the profile tests use: a default icon and nine others with their
// own keys, the default nickname "Player" and a given nickname pool.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/profile/ProfileIconConfig.h"
#include "meta/profile/ProfileNicknameConfig.h"

namespace meta::testing {

inline std::shared_ptr<ui::HaveIconConfig> IconOf(const std::string& name) {
    return std::make_shared<ui::HaveIconConfig>(engine::AssetReference(name + "_small"),
                                                engine::AssetReference(name + "_large"));
}

inline std::shared_ptr<ProfileIconConfig> TenIcons() {
    auto config = std::make_shared<ProfileIconConfig>();
    config->defaultIcon = IconOf("default");
    for (int i = 1; i <= 9; ++i) {
        config->otherIcons.push_back(IconOf("icon" + std::to_string(i)));
    }
    return config;
}

inline std::shared_ptr<ProfileNicknameConfig> Nicknames(std::vector<std::string> pool) {
    auto config = std::make_shared<ProfileNicknameConfig>();
    config->defaultNickname = "Player";
    config->uniqueNicknames = std::move(pool);
    return config;
}

}  // namespace meta::testing
