#include "level/states/GameplayState.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "level/popups/TextPopup.h"
#include "level/states/LobbyState.h"

namespace level {

GameplayState::GameplayState(std::shared_ptr<ILevelProgressProvider> levelProgressProvider,
                             std::shared_ptr<framework::IStateMachine> stateMachine,
                             std::shared_ptr<ui::IUIManager> uiManager)
    : levelProgressProvider_(std::move(levelProgressProvider)),
      stateMachine_(std::move(stateMachine)),
      uiManager_(std::move(uiManager)) {}

engine::Task<> GameplayState::Enter(GameplayStatePayload payload, engine::CancellationToken token) {
    (void)token;
    auto currentProgress = levelProgressProvider_->GetLevelData(payload.LevelType);
    if (payload.IsFirstGameInSession && currentProgress != nullptr) {
        currentProgress->EnterLevel();
    }
    return ReportLoadFailure(shared_from_this(), payload);
}

engine::Task<> GameplayState::ReportLoadFailure(std::shared_ptr<GameplayState> self,
                                                GameplayStatePayload payload) {
    const auto data = self->levelProgressProvider_->GetLevelData(payload.LevelType);
    const std::string key = std::string(payload.LevelType == LevelType::Big ? "BigLevel_" : "Level_") +
                            std::to_string(data != nullptr ? data->CurrentLevel() : 0);
    engine::Log::Error("Failed to load level '" + key + "': level loading is not part of this game scope");
    TextPopupData text;
    text.messageStringId = LEVEL_LOAD_FAILED;
    try {
        co_await self->uiManager_->ShowPopupAsync<TextPopup, TextPopupData>(text);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to show '") + LEVEL_LOAD_FAILED + "': " + error.what());
    }
    if (auto machine = self->stateMachine_.lock()) {
        machine->GoTo<LobbyState, LobbyStatePayload>(LobbyStatePayload{LobbyLoadType::AnyLevelLose}).Forget();
    }
}

engine::Task<> GameplayState::Exit(engine::CancellationToken token) {
    (void)token;
    return engine::Task<>::CompletedTask();
}

}  // namespace level
