// What the lobby uses of the daily missions: whether they are unlocked, whether the current
// mission set's popup has been presented, and opening that popup. This stand-in serves until the
// daily missions exist: they stay locked, so the lobby opens no popup.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace events {

class DailyMissionService {
public:
    ENGINE_TYPE_NAME(DailyMissionService)
    virtual ~DailyMissionService() = default;

    virtual bool IsUnlocked() const { return false; }
    virtual bool IsPopupShown() const { return false; }
    virtual engine::Task<> ShowPopup() { return engine::Task<>::CompletedTask(); }
};

// Registers the stand-in in the game scene's scope, where the daily-missions installer will go.
class StandinDailyMissionInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(StandinDailyMissionInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace events
