/*
 * Builds the settings popup and the button that opens it as object trees, without an authored
 * layout. Each builder creates the objects, adds the component that owns the behaviour, binds
 * buttons and visibility to that component's keys, and finally lets the controller collect the
 * binders. The popup has one controller for its own two buttons, and each switch row has another
 * for its toggle, so a row's keys resolve against its own `SettingButton`.
 */
#include "app/settings/SettingsViews.h"

#include "app/audio/PopupSounds.h"
#include "app/settings/SettingButton.h"
#include "app/settings/SettingsPopup.h"
#include "engine/assets/ContentTypes.h"
#include "meta/reward/ViewAuthoring.h"
#include "ui/binding/UIBinderController.h"

namespace app {

using engine::Color;
using engine::GameObject;
using namespace meta::authoring;

namespace {

constexpr Color kInk{0.25f, 0.18f, 0.12f, 1.0f};
constexpr Color kClose{0.45f, 0.40f, 0.38f, 1.0f};

// One switch row: its name on the left, the toggle on the right with an "On" and an "Off" look.
SettingButton& SwitchRow(GameObject& panel, const char* name, const char* caption, float y) {
    // Rows share the panel's centre as anchor and differ only in `y`. At 200 and 10 they are 190
    // apart, and with a height of 170 that leaves a gap of 20 between them.
    GameObject& row = Rect(name, panel, {0.5f, 0.5f}, {740, 170}, {0, y});
    Label(Rect("Caption", row, {0.0f, 0.5f}, {360, 150}, {190, 0}), caption, 64, kInk);
    GameObject& toggle = Rect("Toggle", row, {1.0f, 0.5f}, {300, 140}, {-160, 0});
    auto& button = toggle.AddComponent<SettingButton>();
    auto& controller = toggle.AddComponent<ui::UIBinderController>();
    // The toggle object is itself the button: a tap calls the invert method, and the returned
    // control is stored for the component's authored field.
    button.vornButton =
        &BindButton(toggle, controller, button, SettingButton::INVERT_ACTIVE, SettingsViews::OffColor);
    GameObject& on = Fill("On", toggle);
    Panel(on, SettingsViews::OnColor);
    Label(Fill("Label", on), "On", 56, Color::White());
    GameObject& off = Fill("Off", toggle);
    Panel(off, SettingsViews::OffColor);
    Label(Fill("Label", off), "Off", 56, Color::White());
    // Both looks follow one key. The final `true` on the second binding inverts it, so a value of
    // false hides "On" and shows "Off", and exactly one look is visible at a time.
    BindActive(toggle, on, controller, button, SettingButton::IS_ACTIVE);
    BindActive(toggle, off, controller, button, SettingButton::IS_ACTIVE, true);
    // Comes after the bindings, because a binder added later would not be among those collected.
    controller.CollectBinders();
    return button;
}

}  // namespace

void SettingsViews::Register() {
    // The load context is unused, since the template is built from code alone.
    engine::ContentTypes::RegisterBuilder(
        "SettingsPopup", [](const engine::LoadContext&) -> GameObject& { return BuildSettingsPopup(); });
}

GameObject& SettingsViews::BuildSettingsPopup() {
    GameObject& root = PopupRoot("SettingsPopup");
    auto& popup = root.AddComponent<SettingsPopup>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    auto& sounds = root.AddComponent<PopupSounds>();
    sounds.openSounds = {"PopupOpen"};
    sounds.closeSounds = {"PopupClose"};

    // The shade fills the root and takes raycasts, so a tap beside the panel lands on it and not
    // on the screen behind the popup.
    Panel(Fill("Shade", root), {0.0f, 0.0f, 0.0f, 0.55f}).SetRaycastTarget(true);
    GameObject& panel = Rect("Panel", root, {0.5f, 0.5f}, {860, 1000});
    Panel(panel, PanelColor);
    Label(Rect("Title", panel, {0.5f, 1.0f}, {600, 120}, {0, -100}), "Settings", 80, kInk);
    // Only the rows are tied to the popup here. The switches behind them arrive later, when the
    // popup's `Construct` passes them to these two toggles.
    popup.musicSettingsButton = &SwitchRow(panel, "Music", "Music", 200);
    popup.soundSettingsButton = &SwitchRow(panel, "Sound", "Sound", 10);

    GameObject& back = Rect("BackToLobbyButton", panel, {0.5f, 0.0f}, {560, 140}, {0, 230});
    BindButton(back, controller, popup, SettingsPopup::MOVE_TO_LOBBY, BackColor);
    Label(Fill("Label", back), "Back to lobby", 56, Color::White());
    // Starts hidden, matching the popup's initial value of false; the binding below shows it once
    // `Initialize` sets the value to true.
    back.SetActive(false);
    BindActive(panel, back, controller, popup, SettingsPopup::IS_BACK_TO_LOBBY_BUTTON_ACTIVE);

    GameObject& close = Rect("CloseButton", panel, {1.0f, 1.0f}, {120, 120}, {-80, -80});
    BindButton(close, controller, popup, SettingsPopup::CLOSE_SELF, kClose);
    Label(Fill("Label", close), "X", 64, Color::White());

    // Both fades must exist before the popup gathers its animations from its children below. They
    // run 0 to 1 on show and 1 to 0 on hide, 0.15 seconds each.
    Fade(root, "Show", 0.0f, 1.0f, 0.15f);
    Fade(root, "Hide", 1.0f, 0.0f, 0.15f);
    popup.FillAnimationsFromChildren();
    controller.CollectBinders();
    return root;
}

SettingsWidget& SettingsViews::BuildSettingsWidget(GameObject& parent, bool isBackToLobbyButtonActive,
                                                   engine::Vector2 anchor, engine::Vector2 position) {
    GameObject& root = Rect("SettingsWidget", parent, anchor, {140, 140}, position);
    auto& widget = root.AddComponent<SettingsWidget>();
    // Fixed for this screen at build time; the widget passes it on at each tap.
    widget.isBackToLobbyButtonActive = isBackToLobbyButtonActive;
    auto& controller = root.AddComponent<ui::UIBinderController>();
    // The root is both the widget and its tap area, so no child button is needed.
    BindButton(root, controller, widget, SettingsWidget::SHOW_POPUP, OffColor);
    Label(Fill("Label", root), "\xE2\x9A\x99", 90, Color::White());
    controller.CollectBinders();
    return widget;
}

}  // namespace app
