// The settings popup: the music and sound switches as two toggles and, inside a level once the
// main tutorial is done, the way back to the lobby. The UI manager keeps it once made and runs
// `Initialize` before every show, so the back button follows the opening screen's flag and the
// tutorial's state at that show.
//
// The way back tells the level it was quit (with the loaded level's type and line), starts the
// game machine's change to the lobby without waiting for it and closes the popup. With no level
// loaded it only closes. Once the hide has begun both actions do nothing, so a second press
// during the hide animation cannot quit the level twice.
//
// Keys: "IsBackToLobbyButtonActive" (observable); "MoveToLobby", "CloseSelf" (methods).
#pragma once

#include <memory>

#include "app/audio/ISettingsService.h"
#include "app/settings/SettingButton.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/messaging/MessageBroker.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/statemachine/IStateMachine.h"
#include "level/model/ILevelModel.h"
#include "meta/boosters/LevelMessages.h"
#include "tutorial/contracts/ITutorialService.h"
#include "ui/core/UIPopup.h"

namespace app {

struct SettingsPopupData {
    bool IsBackToLobbyButtonActive = false;
};

class SettingsPopup : public ui::UIPopupT<SettingsPopupData>, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(SettingsPopup)
public:
    static constexpr const char* IS_BACK_TO_LOBBY_BUTTON_ACTIVE = "IsBackToLobbyButtonActive";
    static constexpr const char* MOVE_TO_LOBBY = "MoveToLobby";
    static constexpr const char* CLOSE_SELF = "CloseSelf";

    ENGINE_INJECT_CONSTRUCT(ISettingsService, tutorial::ITutorialService, framework::IStateMachine,
                            level::ILevelModel, engine::IPublisher<meta::QuitLevelMsg>)
    void Construct(std::shared_ptr<ISettingsService> settingsService,
                   std::shared_ptr<tutorial::ITutorialService> tutorialService,
                   std::shared_ptr<framework::IStateMachine> stateMachine,
                   std::shared_ptr<level::ILevelModel> levelModel,
                   std::shared_ptr<engine::IPublisher<meta::QuitLevelMsg>> quitLevelPublisher);

    void Initialize(SettingsPopupData data) override;
    void MoveToLobby();
    void CloseSelf();

    const engine::IReadOnlyReactiveProperty<bool>& IsBackToLobbyButtonActive() const {
        return isBackToLobbyButtonActive_;
    }

    // Authored.
    engine::Ref<SettingButton> musicSettingsButton;
    engine::Ref<SettingButton> soundSettingsButton;

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    engine::ReactiveProperty<bool> isBackToLobbyButtonActive_{false};
    std::shared_ptr<tutorial::ITutorialService> tutorialService_;
    std::shared_ptr<framework::IStateMachine> stateMachine_;
    std::shared_ptr<level::ILevelModel> levelModel_;
    std::shared_ptr<engine::IPublisher<meta::QuitLevelMsg>> quitLevelPublisher_;
};

}  // namespace app
