// Opens the lobby's next-level popup together with the pet card and plays, stage by stage, what
// the last level earned: daily-mission progress, tournament score, pet progress or a newly opened
// pet, the reward slider, the next-level button and, when a reward step has just been completed,
// the reward popup; then it starts the tournament service. After a regular win it runs in full,
// with its animations and 0.1 s pauses (skipped while the player hurries it); every other lobby
// entry plays it forced: progress set at once, no pauses, no new-pet stage, the tournament stage
// only after a big win, whose button comes in early followed by a 0.5 s pause that is never
// skipped.
//
// The reward popup and the new-pet celebration need the player's tap while the win state lets
// only its background take clicks: `ResetUI` saves and lifts the click block and the speed-up
// around them and `RestoreUIIfNecessary` puts both back.
//
// A run that fails logs the failure and unblocks clicks; if no button had started to appear, the
// regular one is switched on at its end state, so the lobby always offers a start. A run whose
// popup is destroyed (the scene going away) ends quietly. One run at a time is expected: a second
// one started meanwhile is logged and runs on.
#pragma once

#include <array>
#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "events/contracts/ILeaderboardService.h"
#include "framework/commands/ICommand.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/lobby/NextLevelSequenceData.h"
#include "level/save/ILevelProgressProvider.h"
#include "meta/collection/ICollectionService.h"
#include "meta/reward/IRewardService.h"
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
                                  events::ILeaderboardService, meta::ICollectionService, meta::IRewardService,
                                  ui::IUIInputSystem, ui::IUIManager>;
    ShowNextLevelPopupCommand(std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster,
                              std::shared_ptr<ILevelProgressProvider> levelProgressProvider,
                              std::shared_ptr<ILevelConfigProvider> levelConfigProvider,
                              std::shared_ptr<events::ILeaderboardService> leaderboardService,
                              std::shared_ptr<meta::ICollectionService> collectionService,
                              std::shared_ptr<meta::IRewardService> rewardService,
                              std::shared_ptr<ui::IUIInputSystem> uiInputSystem,
                              std::shared_ptr<ui::IUIManager> uiManager);

    engine::Task<> ExecuteAsync(ShowNextLevelPopupData commandData, engine::CancellationToken token) override;

private:
    static engine::Task<> Run(std::shared_ptr<ShowNextLevelPopupCommand> self, ShowNextLevelPopupData data);
    static engine::Task<> Sequence(std::shared_ptr<ShowNextLevelPopupCommand> self,
                                   ShowNextLevelPopupData data);
    static engine::Task<bool> IsLevelHard(std::shared_ptr<ILevelConfigProvider> provider, std::int32_t level);
    static engine::Task<> WaitForRewardPopupCloseIfActive(std::shared_ptr<ShowNextLevelPopupCommand> self,
                                                          bool isForce);
    // Waits for a created, open popup of type TPopup to close, then for a stage's pause.
    template <class TPopup>
    static engine::Task<> WaitForPopupCloseIfActive(std::shared_ptr<ShowNextLevelPopupCommand> self,
                                                    bool isForce);
    engine::Task<> WaitBetweenStage(bool isForce);
    void ResetUI();
    void RestoreUIIfNecessary();
    // The pet that opens at exactly `level`, or none.
    std::shared_ptr<const meta::PetItemData> PetOpenedAt(std::int32_t level) const;

    std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster_;
    std::shared_ptr<ILevelProgressProvider> levelProgressProvider_;
    std::shared_ptr<ILevelConfigProvider> levelConfigProvider_;
    std::shared_ptr<events::ILeaderboardService> leaderboardService_;
    std::shared_ptr<meta::ICollectionService> collectionService_;
    std::shared_ptr<meta::IRewardService> rewardService_;
    std::shared_ptr<ui::IUIInputSystem> uiInputSystem_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    // The opening stage's three animations, which run together.
    std::array<engine::Task<>, 3> cachedTasks_;
    engine::Ref<engine::GameObject> theOnlyClickableObject_;
    bool shouldBoostAnimationSpeed_ = false;
    int runs_ = 0;
};

}  // namespace level
