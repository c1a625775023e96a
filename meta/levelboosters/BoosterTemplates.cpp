/*
 * Builds the object trees of the in-level boosters in code. The HUD parts are view models whose
 * properties reach pictures, labels and buttons through binders on a controller at each part's
 * root; the thrown bone and the whistle popup are separate roots made by registered builders.
 * Small helpers create the shared pieces: badges, pressed buttons, hidden-until-shown groups. The
 * order within a builder matters: animations have to exist before a view gathers them from its
 * children, and binders are set up before the controller collects them.
 */
#include "meta/levelboosters/BoosterTemplates.h"

#include "engine/assets/ContentTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "level/popups/VornButtonSound.h"
#include "meta/levelboosters/AttractAnimationWidget.h"
#include "meta/levelboosters/BoneBoosterViewModel.h"
#include "meta/levelboosters/BoosterStateBinder.h"
#include "meta/levelboosters/ClickableBoosterViewModel.h"
#include "meta/levelboosters/EventWhistleViewModel.h"
#include "meta/levelboosters/ThrowBoneBoosterView.h"
#include "meta/levelboosters/UseBoneBoosterCommand.h"
#include "meta/levelboosters/WhistlePopup.h"
#include "meta/reward/ViewAuthoring.h"
#include "ui/animation/RectAnchorFollowAnimation.h"
#include "ui/animation/RectScalePulseAnimation.h"
#include "ui/animation/TransformRotateAnimation.h"
#include "ui/animation/TransformScaleAnimation.h"
#include "ui/binding/EventBinders.h"
#include "ui/binding/UIBinderController.h"
#include "ui/controls/SimpleTweenScaleAnimation.h"
#include "ui/controls/VornButton.h"

namespace meta {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace authoring;

namespace {

constexpr const char* INFINITY_SIGN = "\xE2\x88\x9E";
constexpr const char* PLAY_SIGN = "\xE2\x96\xB6";

// A flat picture that lets taps through to what lies beneath.
engine::Image& Shape(GameObject& object, Color color) {
    engine::Image& image = Panel(object, color);
    image.SetRaycastTarget(false);
    return image;
}

// A hidden view part: faded out and letting taps through until its view shows, and fading with
// the view's show and hide.
engine::CanvasGroup& HiddenUntilShown(GameObject& root, ui::UIElement& view, float seconds) {
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // Alpha and raycast blocking are separate settings of the group, so the hidden state has to
    // set both.
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    Fade(root, "Show", 0.0f, 1.0f, seconds);
    Fade(root, "Hide", 1.0f, 0.0f, seconds);
    // Comes after the two fades, so that they are among the children the view gathers. Animations
    // a caller adds to the tree later are not there yet at this point.
    view.FillAnimationsFromChildren();
    // The listeners hold a checked reference, so an event that comes after the group is gone does
    // nothing.
    const engine::Ref<engine::CanvasGroup> target(group);
    view.OnShown().AddPersistentListener([target] {
        if (target) {
            target->SetBlocksRaycasts(true);
        }
    });
    view.OnHidden().AddPersistentListener([target] {
        if (target) {
            target->SetBlocksRaycasts(false);
        }
    });
    return group;
}

// The count badge at the top right of a booster: the stock, or the infinity sign.
void CountLooks(GameObject& root, ui::UIBinderController& controller, ui::BaseViewModel& view,
                BoosterStateBinder& looks, const char* countKey) {
    // Both badges share anchor, size and offset, so a change of state swaps them in place.
    GameObject& regular = Rect("Regular", root, {1.0f, 1.0f}, {90, 90}, {-20, -20});
    Shape(regular, BoosterTemplates::CountBadgeColor);
    BindText(Fill("Count", regular), controller, view, countKey, 56, Color::White());
    GameObject& infinite = Rect("Infinite", root, {1.0f, 1.0f}, {90, 90}, {-20, -20});
    Shape(infinite, BoosterTemplates::InfiniteBadgeColor);
    Label(Fill("Sign", infinite), INFINITY_SIGN, 70, Color::White());
    // Off from the start, so only the regular badge shows until the first state arrives; the
    // bone's view model starts as `Regular` too.
    infinite.SetActive(false);
    // `runOutState` is left to the caller. The magnifier sets one; the bone widget does not, and
    // the binder skips it.
    looks.regularState = &regular;
    looks.infiniteState = &infinite;
}

// A booster's button, pressed like the HUD's other buttons: it shrinks a little and clicks.
void BoosterButton(GameObject& object, ui::UIBinderController& controller, ui::BaseViewModel& view,
                   const char* method, Color color) {
    ui::VornButton& button = BindButton(object, controller, view, method, color);
    auto& press = object.AddComponent<ui::SimpleTweenScaleAnimation>();
    // The press animation scales the button's own object, so the badges and pictures placed under
    // it shrink along.
    press.SetAnimationTarget(&engine::RectTransform::Of(object));
    button.SetButtonAnimation(&press);
    object.AddComponent<level::VornButtonSound>().soundEvent = "button_click";
}

// Adds the binder that switches a booster's looks and points it at the view's property named
// `key`, which must be a key the view model publishes. The looks are still unset on return; the
// caller assigns them.
BoosterStateBinder& StateBinder(GameObject& root, ui::UIBinderController& controller, ui::BaseViewModel& view,
                                const char* key) {
    auto& looks = root.AddComponent<BoosterStateBinder>();
    looks.Property().targetName = key;
    looks.SetViewModel(&view);
    controller.RegisterBinder(&looks);
    return looks;
}

void AddMagnifierButton(GameObject& buttons) {
    GameObject& root = Rect("Magnifier", buttons, {0.3f, 0.5f}, {220, 220});
    auto& button = root.AddComponent<ClickableBoosterViewModel>();
    button.boosterId = BoosterId::Magnifier;
    auto& controller = root.AddComponent<ui::UIBinderController>();
    BoosterButton(root, controller, button, ClickableBoosterViewModel::ON_BOOSTER_CLICKED,
                  BoosterTemplates::MagnifierColor);
    // The lens: a light disc with a handle.
    Shape(Rect("Lens", root, {0.5f, 0.5f}, {110, 110}, {-10, 15}), BoosterTemplates::BoneColor);
    Shape(Rect("Handle", root, {0.5f, 0.5f}, {30, 70}, {40, -55}), BoosterTemplates::BoneColor);

    BoosterStateBinder& looks = StateBinder(root, controller, button, ClickableBoosterViewModel::VIEW_STATE);
    CountLooks(root, controller, button, looks, ClickableBoosterViewModel::BOOSTERS_COUNT);
    // Placed exactly where the count badges are, since only one of the three looks is active at a
    // time.
    GameObject& runOut = Rect("RunOut", root, {1.0f, 1.0f}, {90, 90}, {-20, -20});
    Shape(runOut, BoosterTemplates::VideoBadgeColor);
    Label(Fill("Play", runOut), PLAY_SIGN, 50, Color::White());
    runOut.SetActive(false);
    looks.runOutState = &runOut;
    // Called once the click, state and count binders are in place.
    controller.CollectBinders();

    // The attention cue pulses the whole button; the widget sits on a child of its own so that
    // the button's binders stay with the button.
    GameObject& attract = GameObject::Create("Attract", &root);
    auto& pulse = attract.AddComponent<ui::RectScalePulseAnimation>();
    // The target is the button's root, not the child that carries the animation, so the lens and
    // the badges pulse with it.
    pulse.SetAnimationTarget(&engine::RectTransform::Of(root));
    pulse.scale = 1.2f;
    // The duration covers one direction: 0.6 / 2 = 0.3 seconds out and the same back.
    pulse.GetTiming().duration = BoosterTemplates::ATTRACT_PULSE_SECONDS / 2.0f;  // out and back
    attract.AddComponent<AttractAnimationWidget>().attractAnimation = &pulse;
}

void AddBoneWidget(GameObject& buttons) {
    GameObject& root = Rect("Bone", buttons, {0.7f, 0.5f}, {220, 220});
    auto& widget = root.AddComponent<BoneBoosterViewModel>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    // Runs before the resting bone exists, so the view gathers the two fades but not the bone's
    // appear animation, which `ShowBone` plays by itself.
    HiddenUntilShown(root, widget, BoosterTemplates::BONE_SHOW_SECONDS);
    Shape(Fill("Panel", root), BoosterTemplates::BonePanelColor);

    GameObject& rest = Rect("RestingBone", root, {0.5f, 0.5f}, {140, 60});
    Shape(rest, BoosterTemplates::BoneColor);
    // Matches the initial false of `isBoneActive`; from then on the binding below switches it.
    rest.SetActive(false);
    BindActive(root, rest, controller, widget, BoneBoosterViewModel::IS_BONE_ACTIVE);
    auto& appear = rest.AddComponent<ui::TransformScaleAnimation>();
    appear.SetAnimationTarget(&rest.GetTransform());
    // An explicit start makes each show grow from nothing, whatever scale the bone was left at.
    appear.GetValues().fromSource = ui::FromSource::Explicit;
    appear.GetValues().from = engine::Vector3::Zero();
    appear.GetValues().to = engine::Vector3::One();
    appear.GetTiming().duration = BoosterTemplates::BONE_SHOW_SECONDS;
    widget.boneShowAnimation = &appear;

    BoosterStateBinder& looks = StateBinder(root, controller, widget, BoneBoosterViewModel::VIEW_STATE);
    CountLooks(root, controller, widget, looks, BoneBoosterViewModel::BOOSTERS_COUNT);
    controller.CollectBinders();

    // Beside the widget, drawn above it and outside its fade.
    GameObject& spawn = Rect("BoneSpawn", buttons, {0.7f, 0.5f}, {0, 0});
    // `BoneBoosterHandler` passes this on as the origin of a throw. It has the widget's anchor,
    // {0.7, 0.5}, and the resting bone is centred in the widget, so a thrown bone starts where the
    // resting one lies.
    widget.boneSpawnParent = &spawn;
}

void AddWhistleOffer(GameObject& slot) {
    GameObject& root = Fill("WhistleOffer", slot);
    auto& offer = root.AddComponent<EventWhistleViewModel>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    // The same 0 to 1 range that the fill picture takes, so the ratio can be written to it without
    // conversion.
    offer.fillAmountRange = {0.0f, 1.0f};
    offer.showPopup = BoosterTemplates::WHISTLE_SHOW_SOUND;
    // Called before the icon's shake is added, so the shake is not gathered with the view's own
    // fades.
    HiddenUntilShown(root, offer, BoosterTemplates::WHISTLE_FADE_SECONDS);
    // Shared by the listeners below; each checks that the offer still exists.
    const engine::Ref<EventWhistleViewModel> self(offer);
    offer.OnShown().AddPersistentListener([self] {
        if (self) {
            self->PlayShowPopupSound();
        }
    });

    // Added before the fill, so the ring lies beneath it and shows where the fill has run down.
    Shape(Fill("Ring", root), BoosterTemplates::WhistleRingColor);
    GameObject& fillObject = Fill("Fill", root);
    engine::Image& fill = Shape(fillObject, BoosterTemplates::WhistleFillColor);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Radial360);
    // Drawn full until the first ratio arrives.
    fill.SetFillAmount(1.0f);
    auto& ratio = fillObject.AddComponent<ui::FloatEventBinder>();
    ratio.Property().targetName = EventWhistleViewModel::RATIO;
    ratio.SetViewModel(&offer);
    // The binder only raises an event with the bound ratio; this listener is what writes it to the
    // picture.
    ratio.TargetEvent().AddPersistentListener([image = engine::Ref<engine::Image>(fill)](const float& value) {
        if (image) {
            image->SetFillAmount(value);
        }
    });
    controller.RegisterBinder(&ratio);

    GameObject& icon = Rect("Icon", root, {0.5f, 0.5f}, {150, 150});
    BindButton(icon, controller, offer, EventWhistleViewModel::ACTIVAT_WHISTLE,
               BoosterTemplates::WhistleColor);
    Label(Fill("Sign", icon), "!", 90, BoosterTemplates::WhistleRingColor);
    offer.iconTransform = &icon;
    auto& shake = icon.AddComponent<ui::TransformRotateAnimation>();
    shake.SetAnimationTarget(&icon.GetTransform());
    // One pass turns the icon 15 degrees around z in 0.1 seconds, and `Yoyo` runs the next pass
    // backwards, which gives the shake.
    shake.GetValues().to = {0.0f, 0.0f, 15.0f};
    shake.GetTiming().duration = 0.1f;
    shake.GetLooping().useLoops = true;
    shake.GetLooping().numOfLoops = 6;
    shake.GetLooping().loopType = engine::LoopType::Yoyo;
    // Puts the icon back once the shake has completed, so a tilt left by the last pass does not
    // stay.
    shake.OnCompletedEvent().AddPersistentListener([self] {
        if (self) {
            self->IconBackToOriginPostion();
        }
    });
    offer.iconShakeAniamtion = &shake;
    controller.CollectBinders();
}

}  // namespace

// Makes the pooled bone and the whistle popup available by key. The lambdas spell out
// `GameObject&` because a deduced return type would drop the reference.
void BoosterTemplates::Register() {
    engine::ContentTypes::RegisterBuilder(
        UseBoneBoosterCommand::BONE_BOOSTER_KEY,
        [](const engine::LoadContext&) -> GameObject& { return BuildBoneBooster(); });
    engine::ContentTypes::RegisterBuilder(
        WHISTLE_POPUP, [](const engine::LoadContext&) -> GameObject& { return BuildWhistlePopup(); });
}

void BoosterTemplates::AddToHud(GameObject& buttons, GameObject& whistleSlot) {
    // The bone widget goes in second, so its spawn point is the last child added here and thrown
    // bones are drawn over both boosters.
    AddMagnifierButton(buttons);
    AddBoneWidget(buttons);
    AddWhistleOffer(whistleSlot);
}

GameObject& BoosterTemplates::BuildBoneBooster() {
    // The root stays at its spawn point; the bone flies to the target, which the throw puts on
    // the pet's screen point. Both share the root's centre anchor, so the flight is the bone's
    // anchored position following the target's.
    GameObject& root = GameObject::Create(UseBoneBoosterCommand::BONE_BOOSTER_KEY);
    // A root of zero size with a centre anchor: the bone and its target, both anchored at its
    // centre, then measure their positions from the same point.
    engine::RectTransform::Of(root).SetFixed({0.5f, 0.5f}, {0, 0});
    auto& view = root.AddComponent<ThrowBoneBoosterView>();
    GameObject& target = Rect("Target", root, {0.5f, 0.5f}, {0, 0});
    // The target has no picture; it only marks where the flight ends.
    view.throwTarget = &target;
    GameObject& bone = Rect("Bone", root, {0.5f, 0.5f}, {140, 60});
    Shape(bone, BoneColor);

    // A pop rather than a scale from nothing: every throw resets the show, also one that starts
    // without it, and this reset leaves the bone at its full size.
    auto& show = bone.AddComponent<ui::RectScalePulseAnimation>();
    show.SetAnimationTarget(&engine::RectTransform::Of(bone));
    // 0.2 / 2 = 0.1 seconds each way.
    show.GetTiming().duration = BONE_SHOW_SECONDS / 2.0f;  // out and back
    view.showAnimation = &show;

    auto& flight = bone.AddComponent<ui::RectAnchorFollowAnimation>();
    flight.SetAnimationTarget(&engine::RectTransform::Of(bone));
    flight.SetTarget(&engine::RectTransform::Of(target));
    // 1.25 seconds, the same as `BoneBoosterHandler::COLLECT_DELAY`. The two constants are
    // separate, so change them together, or the pet shows found before or after the bone arrives.
    flight.GetTiming().duration = BONE_THROW_SECONDS;
    flight.GetEasing().ease = engine::Ease::InOutSine;
    view.throwAnimation = &flight;
    return root;
}

GameObject& BoosterTemplates::BuildWhistlePopup() {
    GameObject& root = PopupRoot(WHISTLE_POPUP);
    auto& popup = root.AddComponent<WhistlePopup>();
    // A band over the upper level: the level stays in view while the whistle collects pets.
    GameObject& band = Rect("Band", root, {0.5f, 0.75f}, {1080, 260});
    // The band is a `Shape`, so taps on it still reach what lies beneath. It is as wide as the
    // 1080 reference screen.
    Shape(band, {0.0f, 0.0f, 0.0f, 0.45f});
    GameObject& whistle = Rect("Whistle", band, {0.5f, 0.5f}, {200, 200});
    Shape(whistle, WhistleColor);
    Label(Fill("Sign", whistle), "!", 120, WhistleRingColor);
    auto& blow = whistle.AddComponent<ui::TransformScaleAnimation>();
    blow.SetAnimationTarget(&whistle.GetTransform());
    // Starts explicitly at full size, so a replay does not begin at the zero scale the last one
    // ended on.
    blow.GetValues().fromSource = ui::FromSource::Explicit;
    blow.GetValues().from = engine::Vector3::One();
    blow.GetValues().to = engine::Vector3::Zero();
    blow.GetTiming().duration = WHISTLE_HIDE_SECONDS;
    popup.whistleHideAnimation = &blow;
    Fade(root, "Show", 0.0f, 1.0f, 0.2f);
    Fade(root, "Hide", 1.0f, 0.0f, 0.2f);
    // Follows the fades for the same reason as in `HiddenUntilShown`. The whistle's shrink is also
    // handed to the popup by name, through `whistleHideAnimation`.
    popup.FillAnimationsFromChildren();
    return root;
}

}  // namespace meta
