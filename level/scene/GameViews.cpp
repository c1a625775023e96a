/*
 * Builds the game's views in code and registers each builder under the name it is loaded by. A
 * bound view is made in a fixed order: the root with its view model and binder controller, then
 * the elements, then binders that carry a named property to a text, image, animation or active
 * flag, and finally CollectBinders. Listeners hold engine::Ref handles and check them before use,
 * since an element may be gone when a value arrives. The parts of the lobby screen are the one
 * piece of changeable shared state: SetLobbyScreenPart fills the map and building a lobby screen
 * reads it.
 */
#include "level/scene/GameViews.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <type_traits>

#include "app/audio/PopupSounds.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ContentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/pools/AutoReturn.h"
#include "level/hud/DecreaseHealthAnimation.h"
#include "level/hud/GameplayHud.h"
#include "level/hud/LevelProgressViewModel.h"
#include "level/hud/PlayerHealthWidget.h"
#include "level/hud/TimerWidget.h"
#include "level/play/MissClickVfx.h"
#include "level/popups/CounterPopup.h"
#include "level/popups/CurtainPopup.h"
#include "level/popups/HealthLeftPopup.h"
#include "level/popups/LobbyScreen.h"
#include "level/popups/TextPopup.h"
#include "level/popups/TimeOutPopup.h"
#include "level/popups/TimeRunningOutPopup.h"
#include "level/popups/VornButtonSound.h"
#include "meta/levelboosters/BoosterTemplates.h"
#include "ui/animation/RectAnchorPositionAnimation.h"
#include "ui/animation/RectScalePulseAnimation.h"
#include "ui/binding/EventBinder.h"
#include "ui/binding/EventBinders.h"
#include "ui/binding/UIBinderController.h"
#include "ui/binding/VornButtonBinder.h"
#include "ui/controls/SimpleTweenScaleAnimation.h"
#include "ui/controls/VornButton.h"
#include "ui/core/CanvasGroupFadeAnimation.h"
#include "ui/core/WidgetsContainer.h"

namespace level {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The canvas starts disabled and nothing in the builders enables it, so a new view stays undrawn
// until its user turns the canvas on.
GameObject& ViewRoot(const char* name) {
    auto& object = GameObject::Create(name);
    RectTransform::Of(object).SetFullScreenAnchors();
    object.AddComponent<engine::Canvas>().SetEnabled(false);
    return object;
}

// Places a child of fixed size at one anchor point of its parent, with the position as the offset
// from there. Anchor {0.5, 1} with {0, -90} means 90 units below the middle of the top edge.
GameObject& Element(const char* name, GameObject& parent, Vector2 anchor, Vector2 size,
                    Vector2 position = {}) {
    auto& object = GameObject::Create(name, &parent);
    RectTransform::Of(object).SetFixed(anchor, size, position);
    return object;
}

GameObject& Fill(const char* name, GameObject& parent) {
    auto& object = GameObject::Create(name, &parent);
    RectTransform::Of(object).SetFullScreenAnchors();
    return object;
}

// Taps pass through by default, so decoration does not take them from what lies beneath. Buttons,
// shades, the curtain and the lobby background ask to catch them.
engine::Image& Paint(GameObject& object, Color color, bool catchesTaps = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(catchesTaps);
    return image;
}

engine::Text& Write(GameObject& object, const std::string& text, int size, Color color = Color::White()) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

// Binders whose view model is the nearest one above them, collected by the controller on
// `viewObject`.
void CollectBinders(GameObject& viewObject) {
    // Each binder needs its view model before the controller collects it, so this pass goes first.
    // On the HUD root it also revisits the widgets' binders, whose nearest view model is still
    // that of their own widget.
    for (ui::BaseBinderComponent* binder : viewObject.GetComponentsInChildren<ui::BaseBinderComponent>()) {
        binder->AssignViewModelFromHierarchy();
    }
    // The view object must already carry a UIBinderController, and binders added after this call
    // are not part of the collection.
    viewObject.GetComponent<ui::UIBinderController>()->CollectBinders();
}

// Shows or hides the target with a bool property. The binder goes on another object than the
// target, because a target that starts hidden would take its own binder out of the collection.
void BindActive(GameObject& binderObject, const char* key, GameObject& target, bool inverse = false) {
    auto& binder = binderObject.AddComponent<ui::BoolEventBinder>();
    binder.Property().targetName = key;
    binder.TargetEvent().AddPersistentListener(
        [object = engine::Ref<GameObject>(target), inverse](const bool& value) {
            if (object) {
                // With inverse unset the target follows the value; with it set, true hides and
                // false shows. One property can so swap two elements, as the infinity mark and the
                // heart count do.
                object->SetActive(value != inverse);
            }
        });
}

// The binder sits on an object that stays active (binders under inactive objects are not
// collected); `textObject` holds the text it writes.
void BindText(GameObject& binderObject, const char* key, GameObject& textObject) {
    auto& binder = binderObject.AddComponent<ui::StringEventBinder>();
    binder.Property().targetName = key;
    // The Text is looked up now and not when a value arrives, so Write must have run on textObject
    // before this call.
    binder.TargetEvent().AddPersistentListener(
        [text =
             engine::Ref<engine::Text>(*textObject.GetComponent<engine::Text>())](const std::string& value) {
            if (text) {
                // Known message ids become sentences, while other values, such as a heart count of
                // "5", pass through unchanged.
                text->SetText(GameViews::EnglishText(value));
            }
        });
}

void PlayOn(GameObject& binderObject, const char* key, ui::UIAnimation& animation) {
    auto& binder = binderObject.AddComponent<ui::EventBinder>();
    binder.Property().targetName = key;
    // The value present at binding is left out, so an animation plays on a later signal and not
    // merely because the view was bound.
    binder.SetWithInitial(false);
    binder.TargetEvent().AddPersistentListener([target = engine::Ref<ui::UIAnimation>(animation)] {
        if (target) {
            target->Play();
        }
    });
}

// Makes a complete button: the image that catches taps, the press animation that scales the whole
// object, the click sound and the label. What a click does is left to the caller, who binds a
// method or hands the button to its popup.
ui::VornButton& Button(GameObject& parent, const char* name, const char* label, Vector2 anchor, Vector2 size,
                       Vector2 position) {
    auto& object = Element(name, parent, anchor, size, position);
    auto& image = Paint(object, GameViews::ButtonColor, true);
    auto& button = object.AddComponent<ui::VornButton>();
    button.SetTargetGraphic(&image);
    auto& press = object.AddComponent<ui::SimpleTweenScaleAnimation>();
    press.SetAnimationTarget(&RectTransform::Of(object));
    button.SetButtonAnimation(&press);
    // VornButtonSound looks up the button on its own object in Awake, so the VornButton has to be
    // there first.
    object.AddComponent<VornButtonSound>().soundEvent = "button_click";
    Write(Fill("Label", object), label, 56);
    return button;
}

// Adds the "Show" and "Hide" fades under an "Animations" child, both driving the same group. It
// must run before the popup's FillAnimationsFromChildren, which gathers them from the children.
void FadeAnimations(GameObject& root, engine::CanvasGroup& group, float seconds) {
    auto& animations = GameObject::Create("Animations", &root);
    GameObject::Create("Show", &animations)
        .AddComponent<ui::CanvasGroupFadeAnimation>()
        .Configure(0.0f, 1.0f, seconds);
    GameObject::Create("Hide", &animations)
        .AddComponent<ui::CanvasGroupFadeAnimation>()
        .Configure(1.0f, 0.0f, seconds);
    // The loop reaches both fades just made, so neither is left without the group it changes.
    for (auto* fade : animations.GetComponentsInChildren<ui::CanvasGroupFadeAnimation>()) {
        fade->SetAnimationTarget(&group);
    }
}

// The found-pets bar with "found / to find" over it.
void ProgressWidget(GameObject& bar) {
    auto& object = Element("Progress", bar, {0.5f, 0.5f}, {520.0f, 90.0f}, {0.0f, -10.0f});
    object.AddComponent<LevelProgressViewModel>();
    object.AddComponent<ui::UIBinderController>();
    Paint(object, GameViews::ProgressTrackColor);
    auto& fillObject = Fill("Fill", object);
    auto& fill = Paint(fillObject, GameViews::ProgressFillColor);
    // A filled image is drawn in part: an amount of 0.25 shows a quarter of the 520 unit track,
    // 130 units.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    auto& fillBinder = fillObject.AddComponent<ui::FloatEventBinder>();
    fillBinder.Property().targetName = LevelProgressViewModel::NORMALIZED_PROGRESS;
    fillBinder.TargetEvent().AddPersistentListener(
        [image = engine::Ref<engine::Image>(fill)](const float& value) {
            if (image) {
                image->SetFillAmount(value);
            }
        });
    auto& labelObject = Fill("Count", object);
    auto& label = Write(labelObject, "0 / 0", 54);
    struct Counts {
        int found = 0;
        int toFind = 0;
    };
    // The two numbers arrive through separate binders in no promised order, so both listeners
    // share this state and redraw the whole label. If 12 to find comes first the label reads "0 /
    // 12", and a found count of 3 then makes it "3 / 12".
    auto counts = std::make_shared<Counts>();
    auto show = [text = engine::Ref<engine::Text>(label), counts] {
        if (text) {
            text->SetText(std::to_string(counts->found) + " / " + std::to_string(counts->toFind));
        }
    };
    auto& found = labelObject.AddComponent<ui::FloatEventBinder>();
    found.Property().targetName = LevelProgressViewModel::COLLECTED_ITEMS_COUNT;
    found.TargetEvent().AddPersistentListener([counts, show](const float& value) {
        // Rounded and not cut, so a count that arrives as 2.9999 shows as 3.
        counts->found = static_cast<int>(std::lround(value));
        show();
    });
    auto& toFind = labelObject.AddComponent<ui::FloatEventBinder>();
    toFind.Property().targetName = LevelProgressViewModel::MAX_ITEMS_COUNT;
    toFind.TargetEvent().AddPersistentListener([counts, show](const float& value) {
        counts->toFind = static_cast<int>(std::lround(value));
        show();
    });
    CollectBinders(object);
}

// The hearts: the count or the infinity mark, the lost-heart mark and a pulse when health rises.
void HealthWidget(GameObject& bar) {
    auto& object = Element("Hearts", bar, {0.0f, 0.5f}, {200.0f, 160.0f}, {150.0f, -10.0f});
    object.AddComponent<PlayerHealthWidget>();
    object.AddComponent<ui::UIBinderController>();
    auto& heart = Element("Heart", object, {0.5f, 0.5f}, {150.0f, 150.0f});
    Paint(heart, GameViews::HeartColor);
    auto& count = Fill("Count", heart);
    Write(count, "5", 72);
    // The binder sits on the widget and not on the count, because the count is hidden while health
    // is infinite.
    BindText(object, PlayerHealthWidget::HEALTH_TEXT, count);
    auto& infinity = Fill("Infinity", heart);
    Write(infinity, "\xE2\x88\x9E", 90);
    // Hidden until the property says otherwise, so the two labels do not overlap before the first
    // value.
    infinity.SetActive(false);
    BindActive(object, PlayerHealthWidget::IS_INFINITY_HEALTH, infinity);
    BindActive(object, PlayerHealthWidget::IS_INFINITY_HEALTH, count, true);

    auto& lost = Element("LostHeart", object, {0.5f, 0.0f}, {120.0f, 120.0f}, {0.0f, -40.0f});
    auto& lostGroup = lost.AddComponent<engine::CanvasGroup>();
    lostGroup.SetAlpha(0.0f);
    auto& mark = Element("Mark", lost, {0.5f, 0.5f}, {120.0f, 120.0f});
    Paint(mark, GameViews::HeartColor);
    Write(Fill("Minus", mark), "-1", 60);
    // Together with the group's zero alpha, the zero scale keeps the mark out of sight until the
    // animation is played.
    mark.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    auto& decrease = lost.AddComponent<DecreaseHealthAnimation>();
    // The animation gets two targets: the group on the outer object and the mark inside it.
    decrease.canvasGroup = &lostGroup;
    decrease.root = &mark;
    PlayOn(object, PlayerHealthWidget::PLAY_DECREASE_HEALTH_ANIMATION, decrease);

    auto& gain = heart.AddComponent<ui::RectScalePulseAnimation>();
    // The target is the heart itself, so the count and the infinity mark, its children, pulse
    // along with it.
    gain.SetAnimationTarget(&RectTransform::Of(heart));
    gain.GetTiming().duration = 0.3f;
    PlayOn(object, PlayerHealthWidget::PLAY_INCREASE_HEALTH_ANIMATION, gain);
    CollectBinders(object);
}

// The clock of a big level, shown while the countdown runs.
void ClockWidget(GameObject& bar) {
    auto& object = Element("Clock", bar, {1.0f, 0.5f}, {260.0f, 120.0f}, {-170.0f, -10.0f});
    object.AddComponent<TimerWidget>();
    object.AddComponent<ui::UIBinderController>();
    auto& panel = Fill("Panel", object);
    Paint(panel, GameViews::ClockColor);
    auto& text = Fill("Time", panel);
    Write(text, "00:00", 64, {0.15f, 0.1f, 0.05f, 1.0f});
    BindText(object, TimerWidget::SECONDS_REMAINING, text);
    // Only the inner panel is hidden. The outer object holds the view model and the binders, and
    // must stay active for them to be collected and to bring the panel back.
    panel.SetActive(false);
    BindActive(object, TimerWidget::IS_ACTIVE, panel);
    auto& pop = object.AddComponent<ui::RectScalePulseAnimation>();
    // Scales the outer object, so the panel and the time grow together.
    pop.SetAnimationTarget(&RectTransform::Of(object));
    pop.GetTiming().duration = 0.3f;
    PlayOn(object, TimerWidget::SHOW_ANIMATION_PLAY, pop);
    CollectBinders(object);
}

GameObject& BuildGameplayHud() {
    auto& root = ViewRoot("GameplayHud");
    auto& widgets = root.AddComponent<ui::WidgetsContainer>();
    root.AddComponent<GameplayHud>();
    root.AddComponent<ui::UIBinderController>();

    // The bar spans its parent's width: the anchors run from x 0 to 1, and a size delta of 0 adds
    // nothing to that. Both anchors and the pivot lie at the top, so its 240 units hang down from
    // the edge.
    auto& top = GameObject::Create("TopBar", &root);
    auto& topRect = RectTransform::Of(top);
    topRect.SetAnchorMin({0.0f, 1.0f});
    topRect.SetAnchorMax({1.0f, 1.0f});
    topRect.SetPivot({0.5f, 1.0f});
    topRect.SetSizeDelta({0.0f, 240.0f});
    topRect.SetAnchoredPosition({0.0f, 0.0f});
    Paint(top, GameViews::HudBarColor);
    ProgressWidget(top);
    HealthWidget(top);
    ClockWidget(top);

    // The badge's centre is 290 below the top and its half height 40, so it starts at 250, just
    // under the 240 unit bar.
    auto& hard = Element("HardBadge", root, {0.5f, 1.0f}, {220.0f, 80.0f}, {0.0f, -290.0f});
    Paint(hard, GameViews::HardColor);
    Write(Fill("Label", hard), "Hard", 54);
    hard.SetActive(false);
    // The binder is on the root because the badge itself starts inactive.
    BindActive(root, GameplayHud::IS_LEVEL_HARD, hard);

    // Mirrors the top bar: full width, with the pivot on the bottom edge, so its 300 units rise
    // from there.
    auto& bottom = GameObject::Create("BottomBar", &root);
    auto& bottomRect = RectTransform::Of(bottom);
    bottomRect.SetAnchorMin({0.0f, 0.0f});
    bottomRect.SetAnchorMax({1.0f, 0.0f});
    bottomRect.SetPivot({0.5f, 0.0f});
    bottomRect.SetSizeDelta({0.0f, 300.0f});
    bottomRect.SetAnchoredPosition({0.0f, 0.0f});
    // The whistle slot hangs on the root and not on the bar. With its centre at 450 and a half
    // height of 110 it begins at 340, above the 300 unit bar.
    meta::BoosterTemplates::AddToHud(
        Element("BoosterButtons", bottom, {0.5f, 0.5f}, {900.0f, 240.0f}),
        Element("WhistleSlot", root, {1.0f, 0.0f}, {220.0f, 220.0f}, {-150.0f, 450.0f}));

    // Runs after the widgets and the boosters have been added, so binders placed on the root along
    // the way are included; the container is then filled from the finished children.
    CollectBinders(root);
    widgets.FillFromChildren();
    return root;
}

// Builds a curtain whose names run opposite to the popup's: showing the popup closes the curtain
// over the screen, and hiding the popup opens it. Both moves use the same duration and the same
// sound.
GameObject& BuildCurtainPopup() {
    auto& root = ViewRoot("CurtainPopup");
    root.AddComponent<engine::CanvasGroup>();
    auto& popup = root.AddComponent<CurtainPopup>();
    auto& sounds = root.AddComponent<app::PopupSounds>();
    sounds.openSounds = {"curtain"};
    sounds.closeSounds = {"curtain"};
    auto& curtain = Fill("Curtain", root);
    Paint(curtain, GameViews::CurtainColor, true);
    // The resting place is 2400 units up, so the curtain starts away from its full-screen position
    // at {0, 0}.
    const Vector2 open{0.0f, 2400.0f};
    RectTransform::Of(curtain).SetAnchoredPosition(open);

    auto& close = curtain.AddComponent<ui::RectAnchorPositionAnimation>();
    close.SetAnimationTarget(&RectTransform::Of(curtain));
    // An explicit start makes each closing begin from the raised position, wherever the curtain
    // was left.
    close.GetValues().fromSource = ui::FromSource::Explicit;
    close.GetValues().from = open;
    close.GetValues().to = {0.0f, 0.0f};
    close.GetTiming().duration = GameViews::CURTAIN_SECONDS;
    // This animation is on the curtain and not under "Animations", so it is given to the popup
    // directly; the "Hide" one is gathered from the children below.
    popup.internalShowAnimation = &close;

    auto& animations = GameObject::Create("Animations", &root);
    auto& opening = GameObject::Create("Hide", &animations).AddComponent<ui::RectAnchorPositionAnimation>();
    opening.SetAnimationTarget(&RectTransform::Of(curtain));
    opening.GetValues().to = open;
    opening.GetTiming().duration = GameViews::CURTAIN_SECONDS;
    popup.FillAnimationsFromChildren();
    return root;
}

GameObject& BuildTextPopup() {
    auto& root = ViewRoot("TextPopup");
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& popup = root.AddComponent<TextPopup>();
    root.AddComponent<ui::UIBinderController>();
    // The full-screen shade catches taps, so what lies behind the popup cannot be pressed. The
    // panel does not catch them, and taps beside its button land on the shade too.
    Paint(Fill("Shade", root), {0.0f, 0.0f, 0.0f, 0.5f}, true);
    auto& panel = Element("Panel", root, {0.5f, 0.5f}, {860.0f, 620.0f});
    Paint(panel, GameViews::PanelColor);
    auto& title = Element("Title", panel, {0.5f, 1.0f}, {780.0f, 120.0f}, {0.0f, -90.0f});
    Write(title, "", 64, {0.2f, 0.18f, 0.15f, 1.0f});
    BindText(root, TextPopup::TITLE_TEXT_ID, title);
    // The title can be switched off on its own, leaving a popup with just the message.
    BindActive(root, TextPopup::SHOW_TITLE, title);
    auto& message = Element("Message", panel, {0.5f, 0.5f}, {780.0f, 240.0f}, {0.0f, 20.0f});
    // Messages may be whole sentences from EnglishText, so they wrap within the 780 unit width.
    Write(message, "", 48, {0.2f, 0.18f, 0.15f, 1.0f}).SetWrapHorizontally(true);
    BindText(root, TextPopup::MESSAGE_TEXT_ID, message);
    // The popup receives the button itself, so no click binder is added for it.
    popup.SetCloseButton(&Button(panel, "CloseButton", "OK", {0.5f, 0.0f}, {340.0f, 120.0f}, {0.0f, 100.0f}));
    FadeAnimations(root, group, 0.15f);
    popup.FillAnimationsFromChildren();
    CollectBinders(root);
    return root;
}

GameObject& BuildCounterPopup() {
    auto& root = ViewRoot("CounterPopup");
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<CounterPopup>();
    root.AddComponent<ui::UIBinderController>();
    auto& number = Element("Number", root, {0.5f, 0.5f}, {600.0f, 600.0f});
    Write(number, "", 360, GameViews::ClockColor);
    BindText(root, CounterPopup::CURRENT_VALUE_STRING, number);
    number.SetActive(false);
    BindActive(root, CounterPopup::IS_CURRENT_VALUE_ACTIVE, number);
    auto& pop = number.AddComponent<ui::RectScalePulseAnimation>();
    pop.SetAnimationTarget(&RectTransform::Of(number));
    pop.GetTiming().duration = 0.25f;
    // A second binder on the same property: the first writes the number, this one pulses it on
    // each new value.
    auto& ticks = root.AddComponent<ui::StringEventBinder>();
    ticks.Property().targetName = CounterPopup::CURRENT_VALUE_STRING;
    ticks.TargetEvent().AddPersistentListener(
        [animation = engine::Ref<ui::UIAnimation>(pop)](const std::string&) {
            // A value may arrive while the number is hidden; the pulse is then skipped.
            if (animation && animation->GetGameObject().ActiveInHierarchy()) {
                animation->Play();
            }
        });
    CollectBinders(root);
    return root;
}

// The popup after a lost level: its title, the revive by video (usable only when a video was
// ready as the popup opened; a time-out says the seconds it gives back), the restart and, where
// the popup allows it, the way back to the lobby.
template <class TPopup>
GameObject& BuildLevelLosePopup(const char* name, const char* title) {
    // Both lose popups share this layout, and the row of seconds is built for TimeOutPopup alone.
    // TPopup must supply the property and method names used below.
    constexpr bool showsSeconds = std::is_same_v<TPopup, TimeOutPopup>;
    const Color ink{0.2f, 0.18f, 0.15f, 1.0f};
    auto& root = ViewRoot(name);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& popup = root.AddComponent<TPopup>();
    root.AddComponent<ui::UIBinderController>();
    Paint(Fill("Shade", root), GameViews::ShadeColor, true);
    auto& panel = Element("Panel", root, {0.5f, 0.5f}, {900.0f, 1100.0f});
    Paint(panel, GameViews::PanelColor);
    Write(Element("Title", panel, {0.5f, 1.0f}, {820.0f, 140.0f}, {0.0f, -110.0f}), title, 80, ink);
    // Puts a click binder on the button's own object and gives it the name of the view model's
    // method to call.
    auto bindClick = [](ui::VornButton& button, const char* method) {
        button.GetGameObject().AddComponent<ui::VornButtonBinder>().Method().targetName = method;
    };

    auto& watch =
        Button(panel, "WatchButton", "Watch to continue", {0.5f, 0.5f}, {700.0f, 150.0f}, {0.0f, 150.0f});
    auto& watchImage = *watch.GetGameObject().GetComponent<engine::Image>();
    watchImage.SetColor(GameViews::WatchColor);
    bindClick(watch, TPopup::ON_WATCH_BUTTON_CLICKED);
    auto& ready = root.AddComponent<ui::BoolEventBinder>();
    ready.Property().targetName = TPopup::REWARDED_AD_AVAILABLE;
    ready.TargetEvent().AddPersistentListener(
        [button = engine::Ref<ui::VornButton>(watch),
         image = engine::Ref<engine::Image>(watchImage)](const bool& value) {
            if (button && image) {
                // The state and the colour change together, so a button that cannot be pressed
                // also looks that way.
                button->SetInteractable(value);
                image->SetColor(value ? GameViews::WatchColor : GameViews::UnavailableColor);
            }
        });
    if constexpr (showsSeconds) {
        // The row spans 235 to 325 above the panel's centre and the watch button 75 to 225, which
        // leaves a gap of 10.
        auto& seconds = Element("RestoreSeconds", panel, {0.5f, 0.5f}, {700.0f, 90.0f}, {0.0f, 280.0f});
        Write(seconds, "", 60, ink);
        BindText(root, TimeOutPopup::RESTORE_SECONDS_STRING, seconds);
    }
    // The three buttons stand 200 apart at 150, -50 and -250, and with a height of 150 they leave
    // gaps of 50.
    bindClick(Button(panel, "RestartButton", "Restart", {0.5f, 0.5f}, {700.0f, 150.0f}, {0.0f, -50.0f}),
              TPopup::ON_RESTART_BUTTON_CLICKED);
    auto& lobby =
        Button(panel, "LobbyButton", "Back to lobby", {0.5f, 0.5f}, {700.0f, 150.0f}, {0.0f, -250.0f});
    bindClick(lobby, TPopup::ON_MOVE_TO_LOBBY_CLICKED);
    // The switch for the lobby button is on the root, so it goes on working while the button is
    // hidden.
    BindActive(root, TPopup::SHOW_MOVE_TO_LOBBY_BUTTON, lobby.GetGameObject());

    FadeAnimations(root, group, 0.15f);
    popup.FillAnimationsFromChildren();
    CollectBinders(root);
    // Collected while active; the lobby button shows once its binding says so.
    lobby.GetGameObject().SetActive(false);
    return root;
}

// The static inside the function is made on first use, so a part can be set however early the call
// comes.
std::map<std::string, std::function<void(GameObject&)>>& LobbyScreenParts() {
    static std::map<std::string, std::function<void(GameObject&)>> parts;
    return parts;
}

GameObject& BuildLobbyScreen() {
    auto& root = ViewRoot("LobbyScreen");
    root.AddComponent<ui::WidgetsContainer>();
    root.AddComponent<LobbyScreen>();
    Paint(root, GameViews::LobbyColor, true);
    Write(Element("Title", root, {0.5f, 0.7f}, {960.0f, 220.0f}), "Quillory", 130);
    // The map is sorted, so parts are built in the order of their names and not in the order they
    // were set.
    for (const auto& [name, build] : LobbyScreenParts()) {
        build(root);
    }
    return root;
}

GameObject& BuildTimeRunningOutPopup() {
    auto& root = ViewRoot("TimeRunningOutPopup");
    root.AddComponent<engine::CanvasGroup>();
    auto& popup = root.AddComponent<TimeRunningOutPopup>();
    auto& vignette = Fill("Vignette", root);
    auto& group = vignette.AddComponent<engine::CanvasGroup>();
    // Keeps the frame from blocking taps, so pets under the red edges can still be tapped.
    group.SetBlocksRaycasts(false);
    // A frame of red around the edges: the level stays visible and tappable in the middle.
    const float band = 140.0f;
    // Each strip is moved inward by half its depth: at 70 from the edge, a strip 140 deep covers 0
    // to 140.
    Paint(Element("Top", vignette, {0.5f, 1.0f}, {1080.0f, band}, {0.0f, -band / 2.0f}),
          GameViews::VignetteColor);
    Paint(Element("Bottom", vignette, {0.5f, 0.0f}, {1080.0f, band}, {0.0f, band / 2.0f}),
          GameViews::VignetteColor);
    Paint(Element("Left", vignette, {0.0f, 0.5f}, {band, 2400.0f}, {band / 2.0f, 0.0f}),
          GameViews::VignetteColor);
    Paint(Element("Right", vignette, {1.0f, 0.5f}, {band, 2400.0f}, {-band / 2.0f, 0.0f}),
          GameViews::VignetteColor);
    // The popup fades the vignette's group and not the one on the root.
    popup.canvasGroup = &group;
    popup.startTransparency = 0.0f;
    popup.endTransparency = 0.5f;
    popup.duration = 0.5f;
    return root;
}

std::shared_ptr<engine::Sprite> MissCrossSprite() {
    constexpr int size = 64;
    auto texture = std::make_shared<engine::Texture2D>();
    texture->SetName("MissCross");
    texture->width = size;
    texture->height = size;
    // Four bytes per pixel give 64 * 64 * 4 = 16384 bytes, all transparent at first.
    texture->rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Takes the pixel's centre to a range around 0: x = 0 gives about -0.492 and x = 32
            // about 0.008.
            const float u = (static_cast<float>(x) + 0.5f) / size - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / size - 0.5f;
            // The distance to the nearer diagonal; dividing by the root of 2 turns the difference
            // into a true distance. Pixel (32, 32) lies on a diagonal and gets 0, while (32, 10)
            // gets about 0.23 and stays clear.
            const float distance = std::min(std::fabs(u - v), std::fabs(u + v)) / std::sqrt(2.0f);
            // The arms are 0.14 of the side wide, about 9 pixels, and the limit of 0.42 keeps
            // columns and rows 5 to 58, leaving a clear border.
            const bool inside = distance < 0.07f && std::fabs(u) < 0.42f && std::fabs(v) < 0.42f;
            // Rows follow one another, four bytes a pixel: x = 3, y = 2 starts at (2 * 64 + 3) * 4
            // = 524.
            const std::size_t i = (static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4;
            // The colour is white even where the pixel is clear, so the renderer's colour tints
            // the cross and only alpha gives the shape.
            texture->rgba[i] = 255;
            texture->rgba[i + 1] = 255;
            texture->rgba[i + 2] = 255;
            texture->rgba[i + 3] = inside ? 255 : 0;
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->SetName("MissCross");
    sprite->rect = engine::Rect(0, 0, size, size);
    // At 64 pixels per unit the 64 pixel sprite is one world unit wide.
    sprite->pixelsPerUnit = 64.0f;
    sprite->texture = std::move(texture);
    return sprite;
}

GameObject& BuildMissClickVfx() {
    // Drawn on the first build and shared by later ones, so the pixel loop runs once.
    static const std::shared_ptr<engine::Sprite> cross = MissCrossSprite();
    auto& root = GameObject::Create(GameViews::MISS_CLICK_VFX);
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(cross);
    renderer.SetColor(GameViews::MissColor);
    // Puts the mark over sprites of the same layer with a lower order.
    renderer.SetSortingOrder(100);
    auto& vfx = root.AddComponent<MissClickVfx>();
    vfx.sprite = &renderer;
    vfx.fadeDuration = GameViews::MISS_MARK_SECONDS;
    root.AddComponent<framework::AutoReturn>();
    return root;
}

// Takes a plain function pointer, which the captureless lambdas in Register also convert to. The
// load context is not used, so a view is built the same way for each load.
void Add(const char* name, GameObject& (*build)()) {
    engine::ContentTypes::RegisterBuilder(
        name, [build](const engine::LoadContext&) -> GameObject& { return build(); });
}

}  // namespace

// Setting a name again replaces its part. Lobby screens already built keep what they have; the
// change shows in those built later.
void GameViews::SetLobbyScreenPart(const std::string& name, std::function<void(engine::GameObject&)> build) {
    LobbyScreenParts()[name] = std::move(build);
}

void GameViews::Register() {
    Add("GameplayHud", &BuildGameplayHud);
    Add("CurtainPopup", &BuildCurtainPopup);
    Add("TextPopup", &BuildTextPopup);
    Add("CounterPopup", &BuildCounterPopup);
    Add("LobbyScreen", &BuildLobbyScreen);
    Add("TimeRunningOutPopup", &BuildTimeRunningOutPopup);
    // The wrapper supplies the popup type and title, since a registered builder takes no
    // arguments.
    Add("HealthLeftPopup", []() -> GameObject& {
        return BuildLevelLosePopup<HealthLeftPopup>("HealthLeftPopup", "Out of hearts");
    });
    Add("TimeOutPopup",
        []() -> GameObject& { return BuildLevelLosePopup<TimeOutPopup>("TimeOutPopup", "Time is up"); });
    Add(MISS_CLICK_VFX, &BuildMissClickVfx);
    meta::BoosterTemplates::Register();
}

std::string GameViews::EnglishText(const std::string& id) {
    static const std::map<std::string, std::string> texts = {
        {"video_not_loaded", "Video is not available. Try again later."},
        {"level_load_failed", "This level could not be loaded. Try again in a moment."},
    };
    auto found = texts.find(id);
    // An unknown id comes back as it is, which lets BindText send plain numbers and ready text
    // through here.
    return found == texts.end() ? id : found->second;
}

}  // namespace level
