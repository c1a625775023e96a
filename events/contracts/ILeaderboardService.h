// What the level load and the lobby use of the tournament service: the tournament's state, the
// current tournament's choice of event pets and the start after the lobby's sequence.
// `StandinLeaderboardService` serves until tournaments exist: no tournament ever runs (Locked, no
// event config), so levels have no event pets.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/reactive/ReactiveProperty.h"
#include "events/contracts/LeaderboardEventLevelConfig.h"
#include "events/contracts/LeaderboardState.h"
#include "framework/di/ComponentInstaller.h"

namespace events {

// The current tournament's settings; `levelConfig` picks the event pets of a level.
struct LeaderboardEventConfig {
    std::shared_ptr<const LeaderboardEventLevelConfig> levelConfig;
};

class ILeaderboardService {
public:
    ENGINE_TYPE_NAME(ILeaderboardService)
    virtual ~ILeaderboardService() = default;

    // Subscribing delivers the current value at once.
    virtual const engine::IReadOnlyReactiveProperty<LeaderboardState>& State() const = 0;
    // Null while there is no current tournament.
    virtual std::shared_ptr<const LeaderboardEventConfig> EventConfig() const = 0;
    // Lifts the service's pause and refreshes its state (ends a completed tournament, starts an
    // awaiting one).
    virtual void Start() = 0;
};

class StandinLeaderboardService : public ILeaderboardService {
public:
    ENGINE_TYPE_NAME(StandinLeaderboardService)
    using Interfaces = engine::Interfaces<ILeaderboardService>;

    const engine::IReadOnlyReactiveProperty<LeaderboardState>& State() const override { return state_; }
    std::shared_ptr<const LeaderboardEventConfig> EventConfig() const override { return nullptr; }
    void Start() override {}

private:
    engine::ReactiveProperty<LeaderboardState> state_{LeaderboardState::Locked};
};

// Registers the stand-in in the game scene's scope, where the tournament installer will go.
class StandinLeaderboardInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(StandinLeaderboardInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace events
