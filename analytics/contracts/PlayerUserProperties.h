// The two user properties of the player's profile: the nickname ("user_nickname") and the key of
// the avatar icon ("user_avatar").
#pragma once

#include <memory>
#include <string>

#include "analytics/contracts/IUserProperty.h"
#include "engine/base/TypeName.h"

namespace analytics {

// A user property whose name is fixed by its class.
template <class Self>
class NamedUserProperty : public IUserProperty {
public:
    const std::string& Name() const override {
        static const std::string name = Self::NAME;
        return name;
    }
    const std::string& Value() const override { return value_; }

    static std::shared_ptr<Self> Create(std::string value) {
        auto property = std::make_shared<Self>();
        property->value_ = std::move(value);
        return property;
    }

private:
    std::string value_;
};

class PlayerNameUserProperty : public NamedUserProperty<PlayerNameUserProperty> {
public:
    ENGINE_TYPE_NAME(PlayerNameUserProperty)
    static constexpr const char* NAME = "user_nickname";
};

class PlayerAvatarUserProperty : public NamedUserProperty<PlayerAvatarUserProperty> {
public:
    ENGINE_TYPE_NAME(PlayerAvatarUserProperty)
    static constexpr const char* NAME = "user_avatar";
};

}  // namespace analytics
