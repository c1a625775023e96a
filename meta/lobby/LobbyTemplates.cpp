/*
 * Builds the lobby's big-level pieces in code: the start card, the button with its warning toast,
 * and the flying progress icons. Register hands the builders to the content and view registries.
 * Each builder follows the same order: create the objects, add the view model and its binder
 * controller, bind by key, attach the animations, and collect the binders last. The keys are plain
 * strings that must match those the view models register, since the compiler cannot check them.
 */
#include "meta/lobby/LobbyTemplates.h"

#include <string>

#include "engine/assets/ContentTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "level/scene/GameViews.h"
#include "level/states/GameStateViews.h"
#include "meta/lobby/AutoHideAnimator.h"
#include "meta/lobby/BigLevelStartPopup.h"
#include "meta/lobby/WarningWidget.h"
#include "meta/reward/ViewAuthoring.h"
#include "ui/animation/RectScalePulseAnimation.h"
#include "ui/binding/EventBinder.h"
#include "ui/binding/UIBinderController.h"
#include "ui/core/CanvasGroupFadeAnimation.h"
#include "ui/core/WidgetsContainer.h"

namespace meta {

using engine::Color;
using engine::GameObject;
using namespace authoring;

namespace {

constexpr Color kLocked{0.45f, 0.45f, 0.52f, 1.0f};
constexpr Color kOpen{0.62f, 0.30f, 0.80f, 1.0f};
// Shared by the button's mark and the start card's close button, so a change shows in both.
constexpr Color kMark{0.92f, 0.25f, 0.25f, 1.0f};
constexpr Color kToast{0.12f, 0.12f, 0.16f, 0.9f};
constexpr Color kSlot{1.0f, 0.86f, 0.40f, 1.0f};

// Adds the animation to the object it scales and sets nothing but its length; playing it is left
// to the widget that receives the reference.
ui::RectScalePulseAnimation& Pulse(GameObject& object, float seconds) {
    auto& pulse = object.AddComponent<ui::RectScalePulseAnimation>();
    pulse.SetAnimationTarget(&engine::RectTransform::Of(object));
    pulse.GetTiming().duration = seconds;
    return pulse;
}

// Adds a new component per call, so one object can carry a fade in and a fade out on the same
// group.
ui::CanvasGroupFadeAnimation& FadeOf(GameObject& object, engine::CanvasGroup& group, float from, float to) {
    auto& fade = object.AddComponent<ui::CanvasGroupFadeAnimation>();
    fade.SetAnimationTarget(&group);
    fade.Configure(from, to, LobbyTemplates::TOAST_FADE_SECONDS);
    return fade;
}

}  // namespace

// The button and icon builders return their widgets, but the lambdas drop them: these parts expect
// a builder that just fills the given parent.
void LobbyTemplates::Register() {
    engine::ContentTypes::RegisterBuilder(
        "BigLevelStartPopup",
        [](const engine::LoadContext&) -> GameObject& { return BuildBigLevelStartPopup(); });
    level::GameViews::SetLobbyScreenPart("BigLevelButtonWidget",
                                         [](GameObject& screen) { BuildBigLevelButton(screen); });
    level::GameStateViews::SetProgressIconsPart([](GameObject& button) { BuildProgressIcons(button); });
}

// The root carries the popup and the controller, and the bindings below take both, so these come
// before the visible parts.
GameObject& LobbyTemplates::BuildBigLevelStartPopup() {
    GameObject& root = PopupRoot("BigLevelStartPopup");
    root.AddComponent<ui::WidgetsContainer>();
    auto& popup = root.AddComponent<BigLevelStartPopup>();
    auto& controller = root.AddComponent<ui::UIBinderController>();

    Panel(Fill("Shade", root), {0.0f, 0.0f, 0.0f, 0.55f});
    GameObject& panel = Rect("Panel", root, {0.5f, 0.5f}, {860, 1300});
    Panel(panel, PANEL);
    BindIcon(Rect("Picture", panel, {0.5f, 1.0f}, {760, 560}, {0, -340}), controller, popup, "LevelHaveIcon",
             true);
    BindLocalizedText(Rect("Name", panel, {0.5f, 0.5f}, {780, 110}, {0, -60}), controller, popup,
                      "LevelNameKey", 68, INK);
    BindLocalizedText(Rect("Description", panel, {0.5f, 0.5f}, {760, 220}, {0, -220}), controller, popup,
                      "LevelDescriptionKey", 40, INK);
    GameObject& play = Rect("Play Button", panel, {0.5f, 0.0f}, {420, 140}, {0, 130});
    BindButton(play, controller, popup, "PlayLevel", COLLECT_BUTTON);
    Label(Fill("Label", play), "Play", 64, Color::White());
    GameObject& close = Rect("Close Button", panel, {1.0f, 1.0f}, {110, 110}, {-40, -40});
    BindButton(close, controller, popup, "CloseSelf", kMark);
    Label(Fill("Label", close), "X", 60, Color::White());

    // Both fades have to exist before FillAnimationsFromChildren searches the children for them.
    Fade(root, "Show", 0.0f, 1.0f, 0.2f);
    Fade(root, "Hide", 1.0f, 0.0f, 0.2f);
    popup.FillAnimationsFromChildren();
    // Comes after the last bind call, so that the picture, both texts and both buttons are in
    // place when binders are gathered.
    controller.CollectBinders();
    return root;
}

// Root stays active and Body is what the feature switch shows or hides. The toast is made under
// the parent, beside Root, so neither that switch nor Body's pulse affects it.
BigLevelButtonWidget& LobbyTemplates::BuildBigLevelButton(GameObject& parent) {
    // Above the left end of the next-level popup's frame (the bottom 740 px of the screen).
    GameObject& root = Rect("BigLevelButtonWidget", parent, {0.0f, 0.0f}, {260, 260}, {170, 900});
    auto& widget = root.AddComponent<BigLevelButtonWidget>();
    auto& controller = root.AddComponent<ui::UIBinderController>();

    GameObject& body = Fill("Body", root);
    BindActive(root, body, controller, widget, "IsDisplayLevelAvailable");
    // The button sits on Body, not on Open, because a tap in the locked state must also reach
    // ClickButton to raise the warning.
    BindButton(body, controller, widget, "ClickButton", kOpen);
    GameObject& locked = Fill("Locked", body);
    Panel(locked, kLocked);
    // Locked and Open watch the same key; the extra true reverses it here, so one gives way to the
    // other when the level becomes startable.
    BindActive(body, locked, controller, widget, "IsStartLevelAvailable", true);
    BindText(Rect("Required Level", locked, {0.5f, 0.5f}, {240, 110}, {0, -40}), controller, widget,
             "RequireLevelToStart", 72, Color::White());
    Label(Rect("Lock Caption", locked, {0.5f, 1.0f}, {240, 70}, {0, -55}), "Level", 40, Color::White());
    GameObject& open = Fill("Open", body);
    BindActive(body, open, controller, widget, "IsStartLevelAvailable");
    Label(Fill("Caption", open), "BIG", 80, Color::White());
    GameObject& mark = Rect("Mark", body, {1.0f, 1.0f}, {70, 70}, {-20, -20});
    Panel(mark, kMark);
    BindActive(body, mark, controller, widget, "IsNotificationActive");
    // The unlock pulse scales the whole body with the mark inside it, while the notification pulse
    // scales the mark alone.
    widget.unlockAnimation = &Pulse(body, UNLOCK_SECONDS);
    widget.notificationAnimation = &Pulse(mark, MARK_SECONDS);

    // The toast, above the button; the warning event shows it.
    GameObject& toast = Rect("WarningWidget", parent, {0.5f, 0.0f}, {900, 130}, {0, 1130});
    toast.AddComponent<WarningWidget>();
    auto& group = toast.AddComponent<engine::CanvasGroup>();
    // The toast is hidden by alpha rather than switched off, and it lets taps through to what lies
    // beneath; the fades change its alpha, not this raycast setting.
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    Panel(toast, kToast);
    Label(Fill("Text", toast), "Win more levels to unlock the big level!", 44, Color::White());
    auto& animator = toast.AddComponent<AutoHideAnimator>();
    animator.duration = AutoHideAnimator::DEFAULT_DURATION;
    // Both fades drive the same group in opposite directions, which is why AutoHideAnimator stops
    // a running hide before it shows.
    animator.showAnimation = &FadeOf(toast, group, 0.0f, 1.0f);
    animator.hideAnimation = &FadeOf(toast, group, 1.0f, 0.0f);
    // Set up by hand, unlike the bindings above: it needs its key, its view model and a listener,
    // and is then registered with the controller.
    auto& warning = root.AddComponent<ui::EventBinder>();
    warning.Property().targetName = "onWarningTriggered";
    warning.SetViewModel(&widget);
    warning.SetWithInitial(true);
    // Captures a reference that can be tested instead of a raw pointer, so a warning raised after
    // the toast is destroyed does nothing.
    warning.TargetEvent().AddPersistentListener([target = engine::Ref<AutoHideAnimator>(animator)] {
        if (target) {
            target->Show();
        }
    });
    controller.RegisterBinder(&warning);
    controller.CollectBinders();
    return widget;
}

UIProgressAnimation& LobbyTemplates::BuildProgressIcons(GameObject& parent) {
    GameObject& root = Fill("UIProgressAnimation", parent);
    auto& widget = root.AddComponent<UIProgressAnimation>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    // One key per slot, in slot order. Raising the constant without adding names would leave null
    // keys at the end, so change both together.
    const char* keys[UIProgressAnimation::MAX_PROGRESS_ANIMATION_COUNT] = {
        "FirstProgressIcon", "SecondProgressIcon", "ThirdProgressIcon"};
    for (int i = 0; i < UIProgressAnimation::MAX_PROGRESS_ANIMATION_COUNT; ++i) {
        // Offsets are -30, 0 and 30 for slots 0, 1 and 2. With a width of 90, neighbours overlap
        // by 60, so the icons form a tight stack.
        GameObject& slot = Rect(("Slot " + std::to_string(i)).c_str(), root, {0.5f, 0.5f}, {90, 90},
                                {static_cast<float>(i - 1) * 30.0f, 0});
        auto& group = slot.AddComponent<engine::CanvasGroup>();
        // Invisible until its animation plays. That fade runs from 1 to 0, so the icon appears at
        // full strength and then vanishes, leaving the slot hidden again.
        group.SetAlpha(0.0f);
        group.SetBlocksRaycasts(false);
        Panel(Fill("Glow", slot), kSlot);
        BindIcon(Fill("Icon", slot), controller, widget, keys[i], false);
        auto& fly = slot.AddComponent<ui::CanvasGroupFadeAnimation>();
        // The group sits on the slot, so glow and icon fade together.
        fly.SetAnimationTarget(&group);
        fly.Configure(1.0f, 0.0f, PROGRESS_ICON_SECONDS);
        // Index i ties this fade to keys[i]; filling the array in another order would animate a
        // slot other than the one holding the icon.
        widget.progressAnimations[static_cast<std::size_t>(i)] = &fly;
    }
    widget.delayBetweenGetProgressAnimations = 0.3f;
    controller.CollectBinders();
    return widget;
}

}  // namespace meta
