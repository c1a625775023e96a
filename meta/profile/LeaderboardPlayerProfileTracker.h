// Reports the player's nickname ("user_nickname") and avatar ("user_avatar") as user properties:
// when the game scope starts it observes the profile's name and icon and sends each value, the
// current one first. The avatar is the icon's small key, or its large key when the small one is
// empty; no name or no icon is sent as empty text.
#pragma once

#include <memory>

#include "analytics/contracts/IUserPropertySetter.h"
#include "engine/base/IDisposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/reactive/CompositeDisposable.h"
#include "meta/profile/IProfileService.h"

namespace meta {

class LeaderboardPlayerProfileTracker final : public engine::IStartable, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(LeaderboardPlayerProfileTracker)
    using Inject = engine::Inject<IProfileService, analytics::IUserPropertySetter>;
    using Interfaces = engine::Interfaces<engine::IStartable, engine::IDisposable>;

    LeaderboardPlayerProfileTracker(std::shared_ptr<IProfileService> profileService,
                                    std::shared_ptr<analytics::IUserPropertySetter> userPropertySetter);
    ~LeaderboardPlayerProfileTracker() override;

    void Start() override;
    void Dispose() override;

    // The text "user_avatar" carries for an icon.
    static std::string AvatarKeyOf(const ProfileData::IconPointer& icon);

private:
    std::shared_ptr<IProfileService> profileService_;
    std::shared_ptr<analytics::IUserPropertySetter> userPropertySetter_;
    engine::CompositeDisposable subscriptions_;
};

}  // namespace meta
