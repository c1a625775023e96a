/*
 * A tap reaches `ShowPopup` through the bound key. The UI manager must have been injected by then;
 * without it the tap is logged and nothing opens.
 */
#include "app/settings/SettingsWidget.h"

#include "app/settings/SettingsPopup.h"
#include "engine/base/Log.h"

namespace app {

void SettingsWidget::ShowPopup() {
    if (!uiManager_) {
        engine::Log::Error("Failed to show 'SettingsPopup': the settings widget has no UI manager");
        return;
    }
    uiManager_->ShowPopupAsync<SettingsPopup, SettingsPopupData>(SettingsPopupData{isBackToLobbyButtonActive})
        .Forget();
}

void SettingsWidget::GatherBindableMethods() {
    AddBindableMethod(SHOW_POPUP, [this] { ShowPopup(); });
}

}  // namespace app
