/*
 * Assembles the object trees of the two popups in code and registers their builders with the
 * content types. Small helpers make the fades, pulses and buttons; the build methods then store
 * the resulting components in the popup's fields, through which the popup plays them. What starts
 * hidden is given alpha 0 here, matching the start value of its fade-in. The progress-icons part
 * is shared static state: it is read while the lobby buttons are built, so a part set later does
 * not reach a popup that already exists.
 */
#include "level/states/GameStateViews.h"

#include <string>

#include "app/audio/PopupSounds.h"
#include "engine/assets/ContentTypes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "events/contracts/DailyMissionButtonWidget.h"
#include "events/contracts/LeaderboardEventButtonWidget.h"
#include "level/lobby/NextLevelButton.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/states/WinPopup.h"
#include "meta/collection/CollectionTemplates.h"
#include "meta/reward/RewardTemplates.h"
#include "meta/reward/ViewAuthoring.h"
#include "ui/animation/RectScalePulseAnimation.h"
#include "ui/binding/EventBinders.h"
#include "ui/binding/UIBinderController.h"
#include "ui/core/CanvasGroupFadeAnimation.h"
#include "ui/core/SortableUIUnit.h"
#include "ui/core/UIManager.h"
#include "ui/core/WidgetsContainer.h"

namespace level {

using engine::Color;
using engine::GameObject;
using namespace meta::authoring;

namespace {

// The function-local static is created on first use, so setting the part does not depend on the
// initialisation order of other files. It stays empty until SetProgressIconsPart is called.
std::function<void(GameObject&)>& ProgressIconsPart() {
    static std::function<void(GameObject&)> part;
    return part;
}

// The fade component sits on its own holder while its target is a group elsewhere, so several
// fades, such as appear and disappear, can drive the same group without sharing an object.
ui::CanvasGroupFadeAnimation& FadeOf(GameObject& holder, engine::CanvasGroup& group, float from, float to) {
    auto& fade = holder.AddComponent<ui::CanvasGroupFadeAnimation>();
    fade.SetAnimationTarget(&group);
    fade.Configure(from, to, GameStateViews::FADE_SECONDS);
    return fade;
}

ui::RectScalePulseAnimation& PulseOf(GameObject& object, float seconds) {
    auto& pulse = object.AddComponent<ui::RectScalePulseAnimation>();
    pulse.SetAnimationTarget(&engine::RectTransform::Of(object));
    pulse.GetTiming().duration = seconds;
    return pulse;
}

// Builds one start button, invisible and inactive. The regular and the hard one get the same place
// in the content, so the popup is expected to activate just one of them at a time.
NextLevelButton& StartButton(GameObject& parent, const char* name, Color color, bool hard) {
    GameObject& object = Rect(name, parent, {0.5f, 0.5f}, {620, 210}, {0, -40});
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& button = object.AddComponent<NextLevelButton>();
    auto& controller = object.AddComponent<ui::UIBinderController>();
    BindButton(object, controller, button, NextLevelButton::START_LEVEL, color);
    engine::Text& label = Label(Fill("Label", object), "Level", 80, Color::White());
    auto& number = object.AddComponent<ui::IntEventBinder>();
    number.Property().targetName = NextLevelButton::NEXT_LEVEL;
    number.SetViewModel(&button);
    // The number arrives through the button's NEXT_LEVEL property: a value of 12 makes the text
    // "Level 12". The label is held by a checked reference, so a change that comes after the label
    // is gone does nothing.
    number.TargetEvent().AddPersistentListener([text = engine::Ref<engine::Text>(label)](const int& value) {
        if (text) {
            text->SetText("Level " + std::to_string(value));
        }
    });
    // Registered only once the target name, the view model and the listener are set, so the
    // controller receives a complete binder.
    controller.RegisterBinder(&number);
    if (hard) {
        GameObject& mark = Rect("Hard Mark", object, {0.5f, 1.0f}, {240, 70}, {0, 20});
        Panel(mark, {0.3f, 0.05f, 0.05f, 1.0f});
        Label(Fill("Label", mark), "HARD", 48, Color::White());
    }
    // The two fades get child objects of their own, while the pulse sits on the button because it
    // scales that very object.
    auto& animations = GameObject::Create("Animations", &object);
    button.appearAnimation = &FadeOf(GameObject::Create("Appear", &animations), group, 0.0f, 1.0f);
    button.collectRewardAnimation = &PulseOf(object, 0.3f);
    button.disappearAnimation = &FadeOf(GameObject::Create("Disappear", &animations), group, 1.0f, 0.0f);
    group.SetAlpha(0.0f);
    object.SetActive(false);
    return button;
}

// A lobby button of the bottom row: its colour, its emblem and caption, and the short pulse its
// stage plays; the progress icons fly over it.
GameObject& LobbyButton(GameObject& parent, const char* name, float x, Color color, Color emblemColor,
                        const char* emblem, const char* caption) {
    GameObject& object = Rect(name, parent, {0.5f, 0.0f}, {400, 110}, {x, 75});
    Panel(object, color);
    GameObject& badge = Rect("Icon", object, {0.0f, 0.5f}, {84, 84}, {55, 0});
    Panel(badge, emblemColor);
    Label(Fill("Emblem", badge), emblem, 48, Color::White());
    Label(Rect("Caption", object, {0.0f, 0.5f}, {290, 90}, {250, 0}), caption, 46, Color::White());
    // The part is optional: without one the button is built with its plain badge and no flying
    // icons.
    if (const auto& part = ProgressIconsPart()) {
        part(badge);
    }
    return object;
}

}  // namespace

// Replaces the previous part; an empty function switches the icons off for later builds.
void GameStateViews::SetProgressIconsPart(std::function<void(GameObject&)> build) {
    ProgressIconsPart() = std::move(build);
}

// Registering builds nothing yet. A tree is made when its builder runs, so the progress-icons part
// may still be set after this call.
void GameStateViews::Register() {
    engine::ContentTypes::RegisterBuilder(
        "NextLevelPopup", [](const engine::LoadContext&) -> GameObject& { return BuildNextLevelPopup(); });
    engine::ContentTypes::RegisterBuilder(
        "WinPopup", [](const engine::LoadContext&) -> GameObject& { return BuildWinPopup(); });
}

// The content lies inside the borders but has its own group, so hideContentAnimation can clear the
// content while the frame stays visible.
GameObject& GameStateViews::BuildNextLevelPopup() {
    GameObject& root = PopupRoot("NextLevelPopup");
    root.AddComponent<ui::WidgetsContainer>();
    auto& popup = root.AddComponent<NextLevelPopup>();

    // The frame around the start area, below the lobby's title.
    GameObject& borders = Rect("Borders", root, {0.5f, 0.0f}, {1000, 640}, {0, 420});
    auto& bordersGroup = borders.AddComponent<engine::CanvasGroup>();
    Panel(borders, BorderColor);
    GameObject& content = Rect("Content", borders, {0.5f, 0.5f}, {940, 580});
    auto& contentGroup = content.AddComponent<engine::CanvasGroup>();
    Panel(content, ContentColor);
    Label(Rect("Caption", content, {0.5f, 1.0f}, {860, 70}, {0, -45}), "Next level", 54, Color::White());
    bordersGroup.SetAlpha(0.0f);
    contentGroup.SetAlpha(0.0f);

    auto& animations = GameObject::Create("Content Animations", &root);
    popup.showBordersAnimation =
        &FadeOf(GameObject::Create("Show Borders", &animations), bordersGroup, 0.0f, 1.0f);
    popup.showContentAnimation =
        &FadeOf(GameObject::Create("Show Content", &animations), contentGroup, 0.0f, 1.0f);
    popup.hideContentAnimation =
        &FadeOf(GameObject::Create("Hide Content", &animations), contentGroup, 1.0f, 0.0f);
    popup.regularNextLevelButton = &StartButton(content, "Regular Button", RegularButtonColor, false);
    popup.hardNextLevelButton = &StartButton(content, "Hard Button", HardButtonColor, true);

    // The widgets of the end-of-level sequence: the reward slider under the caption with the
    // collection button at its left, the daily missions and the tournament under the start button.
    auto& reward =
        engine::RectTransform::Of(meta::RewardTemplates::BuildRewardWidget(content).GetGameObject());
    // Taking positions as centres, the slider spans -290 to 410 across. The collection button, 180
    // wide and scaled by 0.7 to 126, spans -433 to -307 and so leaves a gap of 17. Change the
    // size, the offset or the scale of one only together with the other.
    reward.SetFixed({0.5f, 1.0f}, {700, 120}, {60, -150});
    auto& collection = engine::RectTransform::Of(
        meta::CollectionTemplates::BuildMoveToPetCollectionListWidget(content).GetGameObject());
    collection.SetFixed({0.5f, 1.0f}, {180, 180}, {-370, -150});
    collection.GetGameObject().GetTransform().SetLocalScale({0.7f, 0.7f, 1.0f});
    // At 400 wide and centred on -240 and 240, the two buttons span -440 to -40 and 40 to 440,
    // which fits the content's half width of 470.
    GameObject& missions = LobbyButton(content, "DailyMissionButtonWidget", -240, MissionsButtonColor,
                                       {0.25f, 0.7f, 0.35f, 1.0f}, "3", "Missions");
    missions.AddComponent<events::DailyMissionButtonWidget>().progressAnimation =
        &PulseOf(missions, LOBBY_BUTTON_PULSE_SECONDS);
    GameObject& tournament = LobbyButton(content, "LeaderboardEventButtonWidget", 240, TournamentButtonColor,
                                         {0.95f, 0.75f, 0.2f, 1.0f}, "1", "Tournament");
    tournament.AddComponent<events::LeaderboardEventButtonWidget>().progressAnimation =
        &PulseOf(tournament, LOBBY_BUTTON_PULSE_SECONDS);
    // Comes last, when the reward, collection, missions and tournament widgets already hang under
    // the root, so that the container can find them.
    root.GetComponent<ui::WidgetsContainer>()->FillFromChildren();
    return root;
}

GameObject& GameStateViews::BuildWinPopup() {
    GameObject& root = PopupRoot("WinPopup");
    auto& popup = root.AddComponent<WinPopup>();
    // A layer below the other popups: the next-level sequence and the curtain show over it.
    root.AddComponent<ui::SortableUIUnit>().SetSortOrder(ui::UIManager::DEFAULT_SORT_ORDER - 1);
    auto& controller = root.AddComponent<ui::UIBinderController>();
    auto& sounds = root.AddComponent<app::PopupSounds>();
    sounds.openSounds = {CONFETTI_SOUND};

    GameObject& background = Fill("Background", root);
    BindButton(background, controller, popup, WinPopup::CLICK_BACKGROUND, WinBackgroundColor);
    popup.backgroundObject = &background;
    // Over everything while the view says so: it swallows taps.
    GameObject& block = Fill("Block Layer", root);
    // Fully transparent, yet still a raycast target: it stops taps without being seen.
    Panel(block, {0.0f, 0.0f, 0.0f, 0.0f}).SetRaycastTarget(true);
    block.SetActive(false);
    BindActive(root, block, controller, popup, WinPopup::BLOCK_LAYER_ACTIVE);

    GameObject& content = Rect("Content", root, {0.5f, 0.5f}, {860, 420}, {0, 200});
    auto& contentGroup = content.AddComponent<engine::CanvasGroup>();
    // The panel is created after the background and the block layer, so it must not catch taps
    // itself; a tap on it has to reach whichever of those two is in force.
    contentGroup.SetBlocksRaycasts(false);
    Panel(content, WinPanelColor);
    Label(Fill("Title", content), "Well done!", 110, {0.25f, 0.18f, 0.12f, 1.0f});
    contentGroup.SetAlpha(0.0f);

    GameObject& confettiObject = Rect("Confetti", root, {0.5f, 1.0f}, {10, 10}, {0, 40});
    auto& confetti = confettiObject.AddComponent<engine::ParticleSystem>();
    auto& main = confetti.Main();
    main.Duration = CONFETTI_SECONDS;
    main.Looping = false;
    // The confetti waits for the popup, which gets it as confettiParticle, to start it.
    main.PlayOnAwake = false;
    main.StartLifetime = {1.2f, 1.8f};
    main.StartSpeed = {400.0f, 900.0f};
    main.StartSize = {18.0f, 30.0f};
    main.StartColorChoices = {{0.94f, 0.31f, 0.31f, 1.0f},
                              {0.31f, 0.71f, 0.94f, 1.0f},
                              {0.98f, 0.82f, 0.24f, 1.0f},
                              {0.47f, 0.82f, 0.39f, 1.0f}};
    main.GravityModifier = 60.0f;
    // A fixed seed makes the confetti fall the same way on each run.
    main.UseAutoRandomSeed = false;
    main.RandomSeed = 27;
    // Over 1.5 s the rate gives about 180 particles, and the burst at the start adds 60. One
    // emitted at the very end can live 1.8 s more, until about 3.3 s.
    confetti.Emission().RateOverTime = 120.0f;
    confetti.Emission().Bursts = {{0.0f, 60}};
    confetti.Shape().Radius = 420.0f;
    confetti.Shape().DirectionDegrees = 270.0f;
    confetti.Shape().ArcDegrees = 70.0f;
    confetti.Renderer().Space = engine::ParticleRenderSpace::Canvas;
    popup.confettiParticle = &confetti;
    // The same constant as the system's Duration, so the popup's figure and the real emission time
    // cannot drift apart.
    popup.confettiParticleDuration = CONFETTI_SECONDS;
    popup.confettiParticleCloseDelay = CONFETTI_CLOSE_DELAY;

    auto& animations = GameObject::Create("Win Animations", &root);
    popup.postShowAnimation = &FadeOf(GameObject::Create("Post Show", &animations), contentGroup, 0.0f, 1.0f);
    popup.cleanContentAnimation =
        &FadeOf(GameObject::Create("Clean Content", &animations), contentGroup, 1.0f, 0.0f);
    // PopupRoot must have put a canvas group on the root, since the pointer is not checked. Pre
    // Hide fades this group and with it the whole popup, whereas the two fades above touch only
    // the panel.
    auto& rootGroup = *root.GetComponent<engine::CanvasGroup>();
    popup.preHideAnimation = &FadeOf(GameObject::Create("Pre Hide", &animations), rootGroup, 1.0f, 0.0f);
    Fade(root, "Show", 0.0f, 1.0f, FADE_SECONDS);
    // The "Show" fade is not stored in a field by hand; it is left to this call, which therefore
    // has to follow it.
    popup.FillAnimationsFromChildren();
    return root;
}

}  // namespace level
