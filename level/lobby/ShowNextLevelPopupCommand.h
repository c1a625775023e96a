// Opens the lobby's next-level popup and plays, stage by stage, what the last level earned, then
// starts the tournament service. After a regular win it runs in full, with its animations; every
// other lobby entry plays it forced: borders first, no pauses, and the next-level button of a
// big-level win comes in early, followed by a pause that is never skipped.
//
// Stages whose lobby widgets do not exist yet (daily missions, tournament score, pet progress,
// reward track and popup) are not played. A run that fails before its button appeared logs the
// failure, switches the regular button on at its end state and unblocks clicks, so the lobby
// always offers a start. One run at a time: a second one started meanwhile is logged and runs on.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "events/contracts/ILeaderboardService.h"
#include "framework/commands/ICommand.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/lobby/NextLevelSequenceData.h"
#include "level/save/ILevelProgressProvider.h"
#include "ui/animation/IAnimationSpeedBooster.h"
#include "ui/core/IUIManager.h"
#include "ui/input/IUIInputSystem.h"

namespace level {

class ShowNextLevelPopupCommand : public framework::IAsyncCommand<ShowNextLevelPopupData>,
                                  public std::enable_shared_from_this<ShowNextLevelPopupCommand> {
public:
    ENGINE_TYPE_NAME(ShowNextLevelPopupCommand)
    static constexpr float BIG_LEVEL_WIN_STAGE_DELAY = 0.5f;
    static constexpr float BETWEEN_STAGE_DELAY = 0.1f;

    using Inject = engine::Inject<ui::IAnimationSpeedBooster, ILevelProgressProvider, ILevelConfigProvider,
                                  events::ILeaderboardService, ui::IUIInputSystem, ui::IUIManager>;
    ShowNextLevelPopupCommand(std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster,
                              std::shared_ptr<ILevelProgressProvider> levelProgressProvider,
                              std::shared_ptr<ILevelConfigProvider> levelConfigProvider,
                              std::shared_ptr<events::ILeaderboardService> leaderboardService,
                              std::shared_ptr<ui::IUIInputSystem> uiInputSystem,
                              std::shared_ptr<ui::IUIManager> uiManager);

    engine::Task<> ExecuteAsync(ShowNextLevelPopupData commandData, engine::CancellationToken token) override;

private:
    static engine::Task<> Run(std::shared_ptr<ShowNextLevelPopupCommand> self, ShowNextLevelPopupData data);
    static engine::Task<> Sequence(std::shared_ptr<ShowNextLevelPopupCommand> self,
                                   ShowNextLevelPopupData data);
    static engine::Task<bool> IsLevelHard(std::shared_ptr<ILevelConfigProvider> provider, std::int32_t level);
    engine::Task<> WaitBetweenStage(bool isForce);

    std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster_;
    std::shared_ptr<ILevelProgressProvider> levelProgressProvider_;
    std::shared_ptr<ILevelConfigProvider> levelConfigProvider_;
    std::shared_ptr<events::ILeaderboardService> leaderboardService_;
    std::shared_ptr<ui::IUIInputSystem> uiInputSystem_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    int runs_ = 0;
};

}  // namespace level
