// The game state after a lost level. It shows the popup for how the level was lost: the hearts
// ran out (`HealthLeftPopup`; the lobby button only on a big level) or a big level's clock ran
// out (`TimeOutPopup`; always the lobby button, and the seconds a revive gives back). The popup
// offers:
//   restart        the lost level again from its start;
//   revive         a rewarded video; when it pays, the level goes on where it stopped with full
//                  hearts (and, on a big level, the clock set to its restore time);
//   back to lobby  where the popup shows the button.
// A revive whose video cannot be shown, or that ends without its reward, opens the popup again
// once the old one has closed, with the readiness taken anew: the player keeps the pets found
// and chooses again. Every way out closes the curtain over the level before the next state
// enters; that state opens it again.
#pragma once

#include <memory>
#include <string>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/messaging/IPublisher.h"
#include "framework/statemachine/IExitState.h"
#include "framework/statemachine/IStateMachine.h"
#include "level/config/LevelConfig.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/play/IPlayerHealth.h"
#include "level/states/GameStatePayloads.h"
#include "meta/boosters/LevelMessages.h"
#include "ui/core/IUIManager.h"

namespace level {

class LoseState : public framework::IPayloadedState<LevelLosePayload>,
                  public std::enable_shared_from_this<LoseState> {
public:
    ENGINE_TYPE_NAME(LoseState)
    static constexpr const char* HEALTH_LEFT_PLACEMENT = "health_left_popup";
    static constexpr const char* TIME_OUT_PLACEMENT = "time_out_popup";
    static constexpr const char* REVIVE_REWARD_ID = "lifes";

    using Inject = engine::Inject<ads::IAdvertisementService, ILevelConfigProvider, framework::IStateMachine,
                                  IPlayerHealth, engine::IPublisher<meta::ReviveUsedMsg>, ui::IUIManager>;
    LoseState(std::shared_ptr<ads::IAdvertisementService> advertisementService,
              std::shared_ptr<ILevelConfigProvider> configProvider,
              std::shared_ptr<framework::IStateMachine> stateMachine,
              std::shared_ptr<IPlayerHealth> playerHealth,
              std::shared_ptr<engine::IPublisher<meta::ReviveUsedMsg>> revivePublisher,
              std::shared_ptr<ui::IUIManager> uiManager);

    // Completes once the popup is shown.
    engine::Task<> Enter(LevelLosePayload payload, engine::CancellationToken token) override;
    // Closes the curtain over the level.
    engine::Task<> Exit(engine::CancellationToken token) override;

    // The popup's callbacks.
    void RestartLevel();
    void RestoreLevel(std::string placementId);
    void MoveToLobby();

private:
    static engine::Task<> EnterAsync(std::shared_ptr<LoseState> self, LevelLosePayload payload);
    static engine::Task<> ShowPopupAsync(std::shared_ptr<LoseState> self);
    static engine::Task<> RestoreLevelAsync(std::shared_ptr<LoseState> self, std::string placementId);
    static engine::Task<> ReopenPopupAsync(std::shared_ptr<LoseState> self);
    static engine::Task<> ExitAsync(std::shared_ptr<LoseState> self);
    void ContinueLevel();
    LevelType LostLevelType() const;
    bool IsCurrent() const;

    std::shared_ptr<ads::IAdvertisementService> advertisementService_;
    std::shared_ptr<ILevelConfigProvider> configProvider_;
    // The machine keeps its states; a state keeps only a weak handle back, so that both are freed
    // with the scope.
    std::weak_ptr<framework::IStateMachine> stateMachine_;
    std::shared_ptr<IPlayerHealth> playerHealth_;
    std::shared_ptr<engine::IPublisher<meta::ReviveUsedMsg>> revivePublisher_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    LevelLosePayload payload_;
    std::shared_ptr<LevelConfig> levelConfig_;
};

}  // namespace level
