// The game state after a won regular level. It shows the win popup (a tap on its background
// hurries every tween), hides the HUD's whistle offer when there is one, lets the confetti and the
// popup's opening play with input off, clears the popup's content and then plays the whole
// next-level sequence over its background, which is the only thing that takes taps meanwhile. The
// next-level button leads into the next regular level; leaving plays the popup's pre-hide, closes
// the next-level popup behind the curtain and hides the win popup.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/statemachine/IExitState.h"
#include "framework/statemachine/IStateMachine.h"
#include "level/play/IGameInteractionService.h"
#include "level/states/WinPopup.h"
#include "ui/animation/IAnimationSpeedBooster.h"
#include "ui/core/IUIManager.h"
#include "ui/input/IUIInputSystem.h"

namespace level {

class RegularLevelWinState : public framework::IState,
                             public std::enable_shared_from_this<RegularLevelWinState> {
public:
    ENGINE_TYPE_NAME(RegularLevelWinState)
    using Inject =
        engine::Inject<IGameInteractionService, ui::IAnimationSpeedBooster, framework::ICommandExecutor,
                       ui::IUIInputSystem, framework::IStateMachine, ui::IUIManager>;
    RegularLevelWinState(std::shared_ptr<IGameInteractionService> gameInteractionService,
                         std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster,
                         std::shared_ptr<framework::ICommandExecutor> commandExecutor,
                         std::shared_ptr<ui::IUIInputSystem> uiInputSystem,
                         std::shared_ptr<framework::IStateMachine> stateMachine,
                         std::shared_ptr<ui::IUIManager> uiManager);

    engine::Task<> Enter(engine::CancellationToken token) override;
    engine::Task<> Exit(engine::CancellationToken token) override;
    // The next-level button's callback.
    void MoveToGameplay();

private:
    static engine::Task<> EnterAsync(std::shared_ptr<RegularLevelWinState> self,
                                     engine::CancellationToken token);
    static engine::Task<engine::Ref<WinPopup>> EnterWinPopup(std::shared_ptr<RegularLevelWinState> self,
                                                             engine::CancellationToken token);
    static engine::Task<> PlayWinPopup(std::shared_ptr<RegularLevelWinState> self,
                                       engine::Ref<WinPopup> popup);
    static engine::Task<> EnterNextLevelPopup(std::shared_ptr<RegularLevelWinState> self,
                                              engine::Ref<WinPopup> winPopup,
                                              engine::CancellationToken token);
    static engine::Task<> ExitAsync(std::shared_ptr<RegularLevelWinState> self);

    std::shared_ptr<IGameInteractionService> gameInteractionService_;
    std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster_;
    std::shared_ptr<framework::ICommandExecutor> commandExecutor_;
    std::shared_ptr<ui::IUIInputSystem> uiInputSystem_;
    // The machine keeps its states; a state keeps only a weak handle back.
    std::weak_ptr<framework::IStateMachine> stateMachine_;
    std::shared_ptr<ui::IUIManager> uiManager_;
};

}  // namespace level
