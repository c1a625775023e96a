// The game state after a won big level. It pays the level's booster reward at once, before
// anything shows, then shows the big-level win popup, which offers to collect or to double the
// reward by a video. The lobby is entered as soon as the popup starts to hide, so the reward flies
// on into the lobby's next-level button while the lobby comes up; the double pays the reward once
// more on top of the one paid at entry.
//
// The reward is the level just won: the level model keeps its config until the next level loads,
// while the lobby's big-level display may already show the next big level.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/statemachine/IExitState.h"
#include "framework/statemachine/IStateMachine.h"
#include "level/config/BigLevelConfig.h"
#include "level/model/ILevelModel.h"
#include "meta/biglevels/IBigLevelService.h"
#include "meta/boosters/IBoostersService.h"
#include "ui/core/IUIManager.h"

namespace level {

class BigLevelWinState : public framework::IState, public std::enable_shared_from_this<BigLevelWinState> {
public:
    ENGINE_TYPE_NAME(BigLevelWinState)
    using Inject = engine::Inject<meta::IBoostersService, meta::IBigLevelService, framework::IStateMachine,
                                  ui::IUIManager, ILevelModel>;
    BigLevelWinState(std::shared_ptr<meta::IBoostersService> boostersService,
                     std::shared_ptr<meta::IBigLevelService> bigLevelService,
                     std::shared_ptr<framework::IStateMachine> stateMachine,
                     std::shared_ptr<ui::IUIManager> uiManager, std::shared_ptr<ILevelModel> levelModel);

    engine::Task<> Enter(engine::CancellationToken token) override;
    // Nothing to do: the reward's hand-over runs on by itself.
    engine::Task<> Exit(engine::CancellationToken token) override;

    // The popup's collect and double-collect callbacks.
    void GetReward();
    void GetDoubleReward();
    void MoveToLobby();

    // The config whose reward was paid at the last entry.
    const std::shared_ptr<BigLevelConfig>& Config() const { return config_; }

private:
    static engine::Task<> EnterAsync(std::shared_ptr<BigLevelWinState> self);
    static engine::Task<> AddReward(std::shared_ptr<BigLevelWinState> self, std::int32_t multiplier);
    static engine::Task<> HandOverReward(std::shared_ptr<BigLevelWinState> self);
    void Pay(std::int32_t count);

    std::shared_ptr<meta::IBoostersService> boostersService_;
    std::shared_ptr<meta::IBigLevelService> bigLevelService_;
    // The machine keeps its states; a state keeps only a weak handle back.
    std::weak_ptr<framework::IStateMachine> stateMachine_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    std::shared_ptr<ILevelModel> levelModel_;
    std::shared_ptr<BigLevelConfig> config_;
};

}  // namespace level
