/*
 * Joins the popup's controls to the settings, the tutorial state and the game's state machine.
 * `Construct` must run before `Initialize` and `MoveToLobby`, since both use the services it
 * stores. The view reaches the actions and the back button's visibility through the keys
 * registered at the end.
 */
#include "app/settings/SettingsPopup.h"

#include <utility>

#include "engine/base/Log.h"
#include "level/states/GameStatePayloads.h"
#include "level/states/LobbyState.h"

namespace app {

void SettingsPopup::Construct(std::shared_ptr<ISettingsService> settingsService,
                              std::shared_ptr<tutorial::ITutorialService> tutorialService,
                              std::shared_ptr<framework::IStateMachine> stateMachine,
                              std::shared_ptr<level::ILevelModel> levelModel,
                              std::shared_ptr<engine::IPublisher<meta::QuitLevelMsg>> quitLevelPublisher) {
    // The toggle keeps a reference to the service's switch while the popup does not keep the
    // service, so the service must outlive the tie. A toggle that was not set is skipped.
    if (SettingButton* music = musicSettingsButton.Get()) {
        music->Construct(settingsService->IsMusicActive());
    }
    if (SettingButton* sound = soundSettingsButton.Get()) {
        sound->Construct(settingsService->IsSoundActive());
    }
    tutorialService_ = std::move(tutorialService);
    stateMachine_ = std::move(stateMachine);
    levelModel_ = std::move(levelModel);
    quitLevelPublisher_ = std::move(quitLevelPublisher);
}

void SettingsPopup::Initialize(SettingsPopupData data) {
    // Both conditions must hold: a screen passing true while the main tutorial is unfinished still
    // gets false, and the button stays hidden.
    isBackToLobbyButtonActive_.SetValue(data.IsBackToLobbyButtonActive &&
                                        tutorialService_->IsMainTutorialCompleted());
}

void SettingsPopup::MoveToLobby() {
    if (!IsActive()) {
        return;
    }
    const std::shared_ptr<const level::LevelConfig>& config = levelModel_->CurrentConfig();
    if (config == nullptr) {
        engine::Log::Warning("Failed to return to the lobby from the settings: no level is loaded");
        Close();
        return;
    }
    // Published before the state change starts, so the message is built from the level that is
    // still loaded.
    quitLevelPublisher_->Publish(meta::QuitLevelMsg(config->LevelType(), levelModel_->CurrentData()));
    // The task is dropped, so the popup closes below without learning how the change ended.
    stateMachine_
        ->GoTo<level::LobbyState, level::LobbyStatePayload>(
            level::LobbyStatePayload{level::LobbyLoadType::AnyLevelSettingReturn})
        .Forget();
    Close();
}

void SettingsPopup::CloseSelf() {
    Close();
}

void SettingsPopup::GatherObservableProperties() {
    AddObservableProperty(IS_BACK_TO_LOBBY_BUTTON_ACTIVE, isBackToLobbyButtonActive_);
}

// The handlers capture a plain `this`, so they may be called only while the popup lives.
void SettingsPopup::GatherBindableMethods() {
    AddBindableMethod(MOVE_TO_LOBBY, [this] { MoveToLobby(); });
    AddBindableMethod(CLOSE_SELF, [this] { CloseSelf(); });
}

}  // namespace app
