// The settings views, built in code: the popup template "SettingsPopup" (registered as a builder
// under its class name for the UI factory) and the settings button a screen carries, built into
// the screen by the screen's own template code with that screen's back-to-lobby flag.
#pragma once

#include "app/settings/SettingsWidget.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"

namespace app {

class SettingsViews {
public:
    static constexpr engine::Color OnColor{0.30f, 0.70f, 0.35f, 1.0f};
    static constexpr engine::Color OffColor{0.55f, 0.55f, 0.58f, 1.0f};
    static constexpr engine::Color PanelColor{0.98f, 0.95f, 0.88f, 1.0f};
    static constexpr engine::Color BackColor{0.85f, 0.45f, 0.20f, 1.0f};

    // Registers the builder "SettingsPopup".
    static void Register();
    static engine::GameObject& BuildSettingsPopup();
    // A gear button at `anchor` of `parent` (`position` from it) that opens the popup.
    static SettingsWidget& BuildSettingsWidget(engine::GameObject& parent, bool isBackToLobbyButtonActive,
                                               engine::Vector2 anchor, engine::Vector2 position);
};

}  // namespace app
