// The game state in which a level is played. Entering it subscribes the end of the level, counts
// the session's first game in the level's statistics, may show an interstitial, starts the
// gameplay music once the main tutorial is done and brings the level up (load, restart, or the
// short pause of a continue that keeps everything as it was). `Enter` completes there; the start
// of play runs on by itself with input off: the curtain opens, the pet collection finishes its
// move, a big level counts 3-2-1, the HUD shows, a big level's clock starts, the camera zooms in
// and a regular level may throw its bones.
//
// The end of the level stops the clock; a complete level advances its line and goes to the win
// state of its type, a lost one to the lose state, neither awaited, so the state is left inside
// the tap that ended the level. A level that cannot be loaded says so above the curtain and goes
// back to the lobby, whose entry opens the curtain again.
//
// The machine's token ends with the game scope: a load or a start of play that the scope's end
// cuts off stops there, reports nothing and touches none of the scope's services again.
#pragma once

#include <memory>

#include "ads/contracts/AdStandins.h"
#include "app/audio/IMusicService.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/reactive/Disposable.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/statemachine/IExitState.h"
#include "framework/statemachine/IStateMachine.h"
#include "level/camera/ICameraModel.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/loading/LevelCommandData.h"
#include "level/model/ILevelModel.h"
#include "level/play/IGameInteractionService.h"
#include "level/play/ITimerService.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/states/GameStatePayloads.h"
#include "meta/boosters/LevelMessages.h"
#include "tutorial/contracts/ITutorialService.h"
#include "ui/core/IUIManager.h"

namespace level {

class GameplayState : public framework::IPayloadedState<GameplayStatePayload>,
                      public std::enable_shared_from_this<GameplayState> {
public:
    ENGINE_TYPE_NAME(GameplayState)
    static constexpr const char* LEVEL_LOAD_FAILED = "level_load_failed";
    static constexpr const char* BIG_LEVEL_GAMEPLAY_TUTORIAL = "BigLevelGameplayTutorial";
    static constexpr float DEFAULT_SECONDS_DELAY = 0.3f;

    using Inject =
        engine::Inject<ads::LevelInterstitialService, ILevelProgressProvider, ILevelConfigProvider,
                       IGameInteractionService, framework::ICommandExecutor, tutorial::ITutorialService,
                       app::IMusicService, framework::IStateMachine, ITimerService, ICameraModel,
                       ui::IUIManager, engine::ISubscriber<meta::EndLevelMsg>, ILevelModel>;
    GameplayState(std::shared_ptr<ads::LevelInterstitialService> levelInterstitialService,
                  std::shared_ptr<ILevelProgressProvider> levelProgressProvider,
                  std::shared_ptr<ILevelConfigProvider> levelConfigProvider,
                  std::shared_ptr<IGameInteractionService> interactionService,
                  std::shared_ptr<framework::ICommandExecutor> commandExecutor,
                  std::shared_ptr<tutorial::ITutorialService> tutorialService,
                  std::shared_ptr<app::IMusicService> musicService,
                  std::shared_ptr<framework::IStateMachine> stateMachine,
                  std::shared_ptr<ITimerService> timerService, std::shared_ptr<ICameraModel> cameraModel,
                  std::shared_ptr<ui::IUIManager> uiManager,
                  std::shared_ptr<engine::ISubscriber<meta::EndLevelMsg>> endLevelSubscriber,
                  std::shared_ptr<ILevelModel> levelModel);

    engine::Task<> Enter(GameplayStatePayload payload, engine::CancellationToken token) override;
    engine::Task<> Exit(engine::CancellationToken token) override;
    // Ends the end-of-level subscription.
    void Dispose();

    bool CanShowInterstitial(const GameplayStatePayload& payload) const;

private:
    using ConfigTask = engine::Task<std::shared_ptr<LevelConfig>>;
    static engine::Task<> EnterAsync(std::shared_ptr<GameplayState> self, GameplayStatePayload payload,
                                     engine::CancellationToken token);
    static engine::Task<> ExitAsync(std::shared_ptr<GameplayState> self);
    static engine::Task<> ResumeStartGameAsync(std::shared_ptr<GameplayState> self,
                                               GameplayStatePayload payload, ConfigTask currentConfigTask,
                                               engine::CancellationToken token);
    static engine::Task<> OpenLevel(std::shared_ptr<GameplayState> self, GameplayStatePayload payload,
                                    ConfigTask currentConfigTask);
    static engine::Task<> ShowCounterAndLoad(std::shared_ptr<GameplayState> self, LevelCommandData data);
    static engine::Task<> StartLevel(std::shared_ptr<GameplayState> self, GameplayStatePayload payload);
    static engine::Task<> StartBigLevel(std::shared_ptr<GameplayState> self, LevelLoadType levelLoadType);
    static engine::Task<> ReportLoadFailure(std::shared_ptr<GameplayState> self, GameplayStatePayload payload,
                                            std::string reason);
    engine::Task<> TryShowInterstitial(const GameplayStatePayload& payload);
    engine::Task<> LoadLevel(const GameplayStatePayload& payload,
                             std::shared_ptr<app::LevelData> currentProgress);
    engine::Task<> AfterLevelStarted(const GameplayStatePayload& payload);
    // A continued level whose last pet was found while it was lost (a booster's find landing after
    // the loss) is won now: progress notifies only on a change, so it would never end otherwise.
    void CompleteIfAlreadyWon(const GameplayStatePayload& payload);

    void MoveToEndLevel(const meta::EndLevelMsg& msg);
    void MoveToWinLevel(const meta::EndLevelMsg& msg);
    void MoveToLoseLevel(const meta::EndLevelMsg& msg);

    std::shared_ptr<ads::LevelInterstitialService> levelInterstitialService_;
    std::shared_ptr<ILevelProgressProvider> levelProgressProvider_;
    std::shared_ptr<ILevelConfigProvider> levelConfigProvider_;
    std::shared_ptr<IGameInteractionService> interactionService_;
    std::shared_ptr<framework::ICommandExecutor> commandExecutor_;
    std::shared_ptr<tutorial::ITutorialService> tutorialService_;
    std::shared_ptr<app::IMusicService> musicService_;
    // The machine keeps its states; a state keeps only a weak handle back, so that both are freed
    // with the scope.
    std::weak_ptr<framework::IStateMachine> stateMachine_;
    std::shared_ptr<ITimerService> timerService_;
    std::shared_ptr<ICameraModel> cameraModel_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    std::shared_ptr<engine::ISubscriber<meta::EndLevelMsg>> endLevelSubscriber_;
    std::shared_ptr<ILevelModel> levelModel_;
    engine::Disposable subscription_;
    // From the first step of `Enter` to the first step of `Exit`.
    bool isCurrent_ = false;
};

}  // namespace level
