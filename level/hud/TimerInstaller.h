// Installs the level countdown in the game scope: its overlay settings, the timer service (ticked
// every frame) and the overlay's tracker.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"
#include "level/hud/TimeRunningOutSettings.h"

namespace level {

class TimerInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(TimerInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;

    // Authored settings.
    TimeRunningOutSettings settings;
};

}  // namespace level
