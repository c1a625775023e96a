/*
 * Runs one level from entry to result. Enter subscribes to the end-of-level message, may show an
 * interstitial and loads the level; then a separate task opens the view, starts the timer and
 * camera and runs the start sequence, so Enter ends without waiting for these. The end message
 * stops the timer and sends the state machine on to a win or lose state. The coroutines hold the
 * state by shared pointer across their waits, while isCurrent_ and the cancellation token tell
 * them whether the level is still being played.
 */
#include "level/states/GameplayState.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "level/config/BigLevelConfig.h"
#include "level/hud/GameplayHud.h"
#include "level/loading/LoadLevelCommand.h"
#include "level/loading/RestartLevelCommand.h"
#include "level/play/end/PublishEndLevelCommand.h"
#include "level/popups/CounterPopup.h"
#include "level/popups/CurtainPopup.h"
#include "level/popups/TextPopup.h"
#include "level/states/BigLevelWinState.h"
#include "level/states/LobbyState.h"
#include "level/states/LoseState.h"
#include "level/states/RegularLevelWinState.h"
#include "meta/collection/PetCollectionPopup.h"
#include "meta/levelboosters/TryUseBoneBoosterSequenceAtLevelStartCommand.h"

namespace level {
namespace {

// Names the level for the log: a big line at level 4 gives "BigLevel_4", and missing progress data
// gives level 0.
std::string LevelKey(LevelType type, const std::shared_ptr<app::LevelData>& data) {
    return std::string(type == LevelType::Big ? "BigLevel_" : "Level_") +
           std::to_string(data != nullptr ? data->CurrentLevel() : 0);
}

}  // namespace

GameplayState::GameplayState(std::shared_ptr<ads::LevelInterstitialService> levelInterstitialService,
                             std::shared_ptr<ILevelProgressProvider> levelProgressProvider,
                             std::shared_ptr<ILevelConfigProvider> levelConfigProvider,
                             std::shared_ptr<IGameInteractionService> interactionService,
                             std::shared_ptr<framework::ICommandExecutor> commandExecutor,
                             std::shared_ptr<tutorial::ITutorialService> tutorialService,
                             std::shared_ptr<app::IMusicService> musicService,
                             std::shared_ptr<framework::IStateMachine> stateMachine,
                             std::shared_ptr<ITimerService> timerService,
                             std::shared_ptr<ICameraModel> cameraModel,
                             std::shared_ptr<ui::IUIManager> uiManager,
                             std::shared_ptr<engine::ISubscriber<meta::EndLevelMsg>> endLevelSubscriber,
                             std::shared_ptr<ILevelModel> levelModel)
    : levelInterstitialService_(std::move(levelInterstitialService)),
      levelProgressProvider_(std::move(levelProgressProvider)),
      levelConfigProvider_(std::move(levelConfigProvider)),
      interactionService_(std::move(interactionService)),
      commandExecutor_(std::move(commandExecutor)),
      tutorialService_(std::move(tutorialService)),
      musicService_(std::move(musicService)),
      stateMachine_(std::move(stateMachine)),
      timerService_(std::move(timerService)),
      cameraModel_(std::move(cameraModel)),
      uiManager_(std::move(uiManager)),
      endLevelSubscriber_(std::move(endLevelSubscriber)),
      levelModel_(std::move(levelModel)) {}

engine::Task<> GameplayState::Enter(GameplayStatePayload payload, engine::CancellationToken token) {
    return EnterAsync(shared_from_this(), payload, std::move(token));
}

engine::Task<> GameplayState::EnterAsync(std::shared_ptr<GameplayState> self, GameplayStatePayload payload,
                                         engine::CancellationToken token) {
    // The state object can be entered again, so a subscription left from an earlier entry goes
    // first; otherwise one end message could be handled twice.
    self->subscription_.Dispose();
    self->isCurrent_ = true;
    std::weak_ptr<GameplayState> weak = self;
    // The handler holds the state weakly, so the subscription does not keep it alive, and a
    // message that comes after its destruction is ignored.
    self->subscription_ = self->endLevelSubscriber_->Subscribe([weak](const meta::EndLevelMsg& msg) {
        if (auto state = weak.lock()) {
            state->MoveToEndLevel(msg);
        }
    });
    auto currentProgress = self->levelProgressProvider_->GetLevelData(payload.LevelType);
    // Requested before the interstitial and the load, but awaited only in OpenLevel. Each path
    // below that never gets there has to forget the task.
    ConfigTask currentConfigTask = self->levelConfigProvider_->GetCurrentLevelConfigAsync(payload.LevelType);
    // The entry is counted before the ad and the load, so it stands even if the load then fails.
    if (payload.IsFirstGameInSession && currentProgress != nullptr) {
        currentProgress->EnterLevel();
    }
    co_await self->TryShowInterstitial(payload);
    if (self->tutorialService_->IsMainTutorialCompleted()) {
        self->musicService_->StartGameplayMusic();
    }
    // The failure is carried out of the handler as text, because a coroutine cannot co_await
    // inside a catch block and ReportLoadFailure has to be awaited.
    std::string failure;
    try {
        co_await self->LoadLevel(payload, currentProgress);
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Checked before the failure text, so a load that broke because the scope ended shows no error
    // popup and causes no move to the lobby.
    if (token.IsCancellationRequested()) {
        // The scope ended during the load: whatever the load answered, nobody plays this level.
        currentConfigTask.Forget();
        token.ThrowIfCancellationRequested();
    }
    if (!failure.empty()) {
        // Only the start of play would await the config; nobody does now.
        currentConfigTask.Forget();
        co_await ReportLoadFailure(self, payload, failure);
        co_return;
    }
    // Runs on by itself and logs its own failure.
    ResumeStartGameAsync(self, payload, std::move(currentConfigTask), std::move(token)).Forget();
}

// A big level depends only on its tutorial being completed, wherever it was started from. A
// regular level depends only on the origin: started from the lobby it gets no interstitial.
bool GameplayState::CanShowInterstitial(const GameplayStatePayload& payload) const {
    if (payload.LevelType == LevelType::Big) {
        return tutorialService_->IsTutorialCompleted(BIG_LEVEL_GAMEPLAY_TUTORIAL);
    }
    return !payload.IsFromLobbySession;
}

engine::Task<> GameplayState::TryShowInterstitial(const GameplayStatePayload& payload) {
    if (CanShowInterstitial(payload)) {
        return levelInterstitialService_->TryShowInterstitialIfReady();
    }
    return engine::Task<>::CompletedTask();
}

// Only picks the work and returns its task, so it is not a coroutine itself. The progress data is
// moved into the command data and must not be used here afterwards.
engine::Task<> GameplayState::LoadLevel(const GameplayStatePayload& payload,
                                        std::shared_ptr<app::LevelData> currentProgress) {
    LevelCommandData data;
    data.Type = payload.LevelType;
    data.Data = std::move(currentProgress);
    switch (payload.LoadType) {
        case LevelLoadType::Restart:
            return commandExecutor_->ExecuteAsync<RestartLevelCommand, LevelCommandData>(std::move(data));
        case LevelLoadType::Load:
            if (payload.LevelType == LevelType::Big) {
                return ShowCounterAndLoad(shared_from_this(), std::move(data));
            }
            return commandExecutor_->ExecuteAsync<LoadLevelCommand, LevelCommandData>(std::move(data));
        case LevelLoadType::Continue:
            // Nothing loads: the model, its views, the found pets and the camera stay as they were.
            return engine::Delay(DEFAULT_SECONDS_DELAY);
    }
    return engine::Task<>::CompletedTask();
}

// The counter popup is shown before the load so that it is already up while the level loads; its
// countdown starts later, in OpenLevel. Being static with a shared self keeps the state alive
// through both waits.
engine::Task<> GameplayState::ShowCounterAndLoad(std::shared_ptr<GameplayState> self, LevelCommandData data) {
    co_await self->uiManager_->ShowPopupAsync<CounterPopup, CounterPopupPayload>(CounterPopupPayload(3, 1));
    co_await self->commandExecutor_->ExecuteAsync<LoadLevelCommand, LevelCommandData>(std::move(data));
}

engine::Task<> GameplayState::ReportLoadFailure(std::shared_ptr<GameplayState> self,
                                                GameplayStatePayload payload, std::string reason) {
    const auto data = self->levelProgressProvider_->GetLevelData(payload.LevelType);
    engine::Log::Error("Failed to load level '" + LevelKey(payload.LevelType, data) + "': " + reason);
    CounterPopup* counter = nullptr;
    // A big level shows its counter before loading, so after a failed load it may still be up with
    // nobody left to start it. Hiding it is not awaited, so the message need not wait.
    if (self->uiManager_->TryGetPopup(counter) && counter->IsActive()) {
        self->uiManager_->HidePopupAsync<CounterPopup>().Forget();
    }
    TextPopupData text;
    text.messageStringId = LEVEL_LOAD_FAILED;
    try {
        co_await self->uiManager_->ShowPopupAsync<TextPopup, TextPopupData>(text);
    } catch (const engine::OperationCanceledException&) {
        // Cancellation leaves at once and skips the move to the lobby, while any other failure of
        // the popup is only logged and the player still gets to the lobby.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to show '") + LEVEL_LOAD_FAILED + "': " + error.what());
    }
    if (auto machine = self->stateMachine_.lock()) {
        machine->GoTo<LobbyState, LobbyStatePayload>(LobbyStatePayload{LobbyLoadType::AnyLevelLose}).Forget();
    }
}

// Nobody awaits this task, so failures have to end here. The token is checked between the steps
// because a step may finish normally after the scope has ended, and the next one must not start
// then.
engine::Task<> GameplayState::ResumeStartGameAsync(std::shared_ptr<GameplayState> self,
                                                   GameplayStatePayload payload, ConfigTask currentConfigTask,
                                                   engine::CancellationToken token) {
    try {
        co_await OpenLevel(self, payload, std::move(currentConfigTask));
        token.ThrowIfCancellationRequested();
        co_await StartLevel(self, payload);
        token.ThrowIfCancellationRequested();
        co_await self->AfterLevelStarted(payload);
    } catch (const engine::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& error) {
        if (token.IsCancellationRequested()) {
            // A step failed because the scope it ran in has ended.
            co_return;
        }
        const auto data = self->levelProgressProvider_->GetLevelData(payload.LevelType);
        engine::Log::Error("Failed to start level '" + LevelKey(payload.LevelType, data) +
                           "': " + error.what());
        co_return;
    }
    // Reached only when each step succeeded; the cancelled and failed paths return earlier.
    self->CompleteIfAlreadyWon(payload);
}

// The steps with input off: from the curtain's opening until the HUD is up. Input comes back on
// every way out.
engine::Task<> GameplayState::OpenLevel(std::shared_ptr<GameplayState> self, GameplayStatePayload payload,
                                        ConfigTask currentConfigTask) {
    self->interactionService_->DisableInteraction();
    std::exception_ptr failure;
    try {
        // The curtain starts to hide first and is awaited only after the pet collection and the
        // counter, so those play while it opens. The HUD comes last, once the curtain is gone and
        // the config is known.
        engine::Task<> curtain = self->uiManager_->HidePopupAsync<CurtainPopup>();
        meta::PetCollectionPopup* pets = nullptr;
        if (self->uiManager_->TryGetPopup(pets)) {
            co_await pets->PlayFinishMoveToGameplayAnimation();
            co_await self->uiManager_->HidePopupAsync<meta::PetCollectionPopup>();
        }
        CounterPopup* counter = nullptr;
        // The popup may exist but be inactive, left from an earlier big level, so its presence
        // alone does not start the countdown.
        if (self->uiManager_->TryGetPopup(counter) && counter->IsActive()) {
            co_await counter->StartTimer();
        }
        co_await curtain;
        std::shared_ptr<LevelConfig> config = co_await currentConfigTask;
        GameplayHudData hud;
        // Only a regular level can be marked hard; a big level or a missing config gives an
        // ordinary HUD.
        hud.IsLevelHard = payload.LevelType == LevelType::Regular && config != nullptr && config->IsHard();
        co_await self->uiManager_->ShowScreenAsync<GameplayHud, GameplayHudData>(hud);
    } catch (...) {
        // Caught and thrown again below, so that input is switched back on before the error goes
        // up to ResumeStartGameAsync.
        failure = std::current_exception();
    }
    self->interactionService_->EnableInteraction();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

engine::Task<> GameplayState::StartLevel(std::shared_ptr<GameplayState> self, GameplayStatePayload payload) {
    // The big level's timer is started before the zoom, so a missing big-level config stops the
    // sequence before the camera moves.
    if (payload.LevelType == LevelType::Big) {
        co_await StartBigLevel(self, payload.LoadType);
    }
    co_await self->cameraModel_->ZoomInToLevel();
}

engine::Task<> GameplayState::StartBigLevel(std::shared_ptr<GameplayState> self,
                                            LevelLoadType levelLoadType) {
    std::shared_ptr<LevelConfig> config =
        co_await self->levelConfigProvider_->GetCurrentLevelConfigAsync(LevelType::Big);
    auto big = std::dynamic_pointer_cast<BigLevelConfig>(config);
    if (big == nullptr) {
        throw engine::InvalidOperationException("the current big level has no big-level config");
    }
    // A continued level gets the config's restore time, while both a fresh load and a restart get
    // the full starting time.
    self->timerService_->StartTimer(levelLoadType == LevelLoadType::Continue ? big->RestoreTimeInSeconds()
                                                                             : big->StartTimerInSeconds());
}

engine::Task<> GameplayState::AfterLevelStarted(const GameplayStatePayload& payload) {
    if (payload.LevelType == LevelType::Regular) {
        return commandExecutor_->ExecuteAsync<meta::TryUseBoneBoosterSequenceAtLevelStartCommand>();
    }
    return engine::Task<>::CompletedTask();
}

// Continuing loads nothing, so the progress can already be full, with nothing left to find that
// would end the level. For example, progress 1.0 publishes Complete, while 0.9 plays on. If the
// state was left during the start steps, isCurrent_ is false and nothing is published.
void GameplayState::CompleteIfAlreadyWon(const GameplayStatePayload& payload) {
    if (payload.LoadType != LevelLoadType::Continue || !isCurrent_ ||
        levelModel_->NormalizedProgress().Value() < 1.0f) {
        return;
    }
    commandExecutor_
        ->ExecuteAsync<PublishEndLevelCommand>(PublishEndLevelData{meta::LevelResultType::Complete})
        .Forget();
}

// The timer stops before anything else, so it cannot run out during the move to the next state.
void GameplayState::MoveToEndLevel(const meta::EndLevelMsg& msg) {
    timerService_->StopTimer();
    switch (msg.ResultType()) {
        case meta::LevelResultType::Complete:
            MoveToWinLevel(msg);
            break;
        case meta::LevelResultType::HealthLeft:
        case meta::LevelResultType::TimeOut:
            MoveToLoseLevel(msg);
            break;
        default:
            break;
    }
}

void GameplayState::MoveToWinLevel(const meta::EndLevelMsg& msg) {
    // Progress moves on before the switch, so the win state and the lobby after it already see the
    // next level. The choice of state below uses the message's config, which is that of the level
    // just won.
    if (msg.Data() != nullptr) {
        msg.Data()->NextLevel();
    }
    auto machine = stateMachine_.lock();
    if (!machine) {
        return;
    }
    // A message without a config counts as a regular win.
    if (msg.Config() != nullptr && msg.Config()->LevelType() == LevelType::Big) {
        machine->GoTo<BigLevelWinState>().Forget();
        return;
    }
    machine->GoTo<RegularLevelWinState>().Forget();
}

void GameplayState::MoveToLoseLevel(const meta::EndLevelMsg& msg) {
    auto machine = stateMachine_.lock();
    // The lose payload takes its level line from the config, so without one there is no move.
    if (!machine || msg.Config() == nullptr) {
        return;
    }
    LevelLosePayload payload;
    payload.LevelType = msg.Config()->LevelType();
    payload.ResultType = msg.ResultType();
    machine->GoTo<LoseState, LevelLosePayload>(payload).Forget();
}

// Ends this entry's claim on the level: end messages are no longer handled, and a start sequence
// still running can no longer publish a win.
void GameplayState::Dispose() {
    isCurrent_ = false;
    subscription_.Dispose();
}

engine::Task<> GameplayState::Exit(engine::CancellationToken token) {
    (void)token;
    return ExitAsync(shared_from_this());
}

engine::Task<> GameplayState::ExitAsync(std::shared_ptr<GameplayState> self) {
    // Comes before the first wait, so an end message that arrives while the HUD hides cannot cause
    // a second state change.
    self->Dispose();
    co_await self->uiManager_->HideScreenAsync<GameplayHud>();
    self->musicService_->StopGameplayMusic();
    self->timerService_->StopTimer();
}

}  // namespace level
