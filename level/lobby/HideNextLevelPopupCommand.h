// Closes the lobby's next-level popup behind the curtain when play starts. Forced, the curtain
// covers the screen at once; otherwise the popup's content and button fade out first and the
// curtain plays its closing, unless a curtain is already up. The animation speed is reset on
// every way out.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/commands/ICommand.h"
#include "level/lobby/NextLevelSequenceData.h"
#include "ui/animation/IAnimationSpeedBooster.h"
#include "ui/core/IUIManager.h"

namespace level {

class HideNextLevelPopupCommand : public framework::IAsyncCommand<HideNextLevelPopupPayload> {
public:
    ENGINE_TYPE_NAME(HideNextLevelPopupCommand)
    using Inject = engine::Inject<ui::IAnimationSpeedBooster, ui::IUIManager>;
    HideNextLevelPopupCommand(std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster,
                              std::shared_ptr<ui::IUIManager> uiManager);

    engine::Task<> ExecuteAsync(HideNextLevelPopupPayload commandData,
                                engine::CancellationToken token) override;

private:
    static engine::Task<> Hide(std::shared_ptr<ui::IAnimationSpeedBooster> booster,
                               std::shared_ptr<ui::IUIManager> uiManager, bool isForce);

    std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster_;
    std::shared_ptr<ui::IUIManager> uiManager_;
};

}  // namespace level
