// The settings button of a screen: "ShowPopup" opens the settings popup with the screen's flag
// for the back-to-lobby button (the lobby carries false, the level's HUD true). The show is not
// awaited. The widget registers no observables.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/di/IInjectableComponent.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIWidget.h"

namespace app {

class SettingsWidget : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(SettingsWidget)
public:
    static constexpr const char* SHOW_POPUP = "ShowPopup";

    ENGINE_INJECT_CONSTRUCT(ui::IUIManager)
    void Construct(std::shared_ptr<ui::IUIManager> uiManager) { uiManager_ = std::move(uiManager); }

    void ShowPopup();

    // Authored per screen.
    bool isBackToLobbyButtonActive = false;

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override;

private:
    std::shared_ptr<ui::IUIManager> uiManager_;
};

}  // namespace app
