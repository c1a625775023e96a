// Stands in for the analytics player profile until analytics exists. Consent counts as accepted
// only once the player has explicitly accepted in the mediation SDK's consent flow (a decline, or
// a headless run without an answer, leaves it off). The user id is a random id made on the first
// run and kept in the player preferences; it is no device id.
#pragma once

#include <string>

#include "analytics/contracts/IPlayerProfile.h"
#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace game {

class PlaceholderPlayerProfile : public analytics::IPlayerProfile {
public:
    ENGINE_TYPE_NAME(PlaceholderPlayerProfile)
    using Interfaces = engine::Interfaces<analytics::IPlayerProfile>;
    static constexpr const char* USER_ID_KEY = "PlaceholderUserId";

    PlaceholderPlayerProfile();
    bool IsConsentAccepted() const override;
    void SetConsentAccepted(bool accepted) override { consentAccepted_ = accepted; }
    std::string UserID() const override { return userId_; }

private:
    bool consentAccepted_ = false;
    std::string userId_;
};

// Registers the stand-in in the application scope, where the analytics installer will go.
class PlaceholderPlayerProfileInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(PlaceholderPlayerProfileInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace game
