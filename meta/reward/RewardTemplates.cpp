/*
 * Builds the reward popup and two reward widgets in code: objects, components and the bindings
 * between them. Each builder adds the view model and a UIBinderController to its root, attaches
 * bound children by string key, and calls CollectBinders once the binders exist. The popup is
 * built through the content type registered by Register, while the widgets are built directly
 * under a given parent. The popup's keys must match those RewardPopup gathers, as they are plain
 * strings that the compiler cannot check.
 */
#include "meta/reward/RewardTemplates.h"

#include "engine/assets/ContentTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "meta/reward/AwardBoosterStateBinder.h"
#include "meta/reward/RewardPopup.h"
#include "meta/reward/ViewAuthoring.h"
#include "ui/binding/UIBinderController.h"
#include "ui/controls/SmoothSliderWithText.h"
#include "ui/core/WidgetsContainer.h"

namespace meta {

using engine::Color;
using engine::GameObject;
using namespace authoring;

namespace {

// Used by the reward bar alone: the backdrop, the moving fill and the panel that marks a received
// reward.
constexpr Color kTrack{0.35f, 0.30f, 0.28f, 1.0f};
constexpr Color kFill{0.98f, 0.78f, 0.20f, 1.0f};
constexpr Color kFull{0.40f, 0.85f, 0.40f, 1.0f};

}  // namespace

void RewardTemplates::Register() {
    engine::ContentTypes::RegisterBuilder(
        "RewardPopup", [](const engine::LoadContext&) -> GameObject& { return BuildRewardPopup(); });
}

GameObject& RewardTemplates::BuildRewardPopup() {
    GameObject& root = PopupRoot("RewardPopup");
    root.AddComponent<ui::WidgetsContainer>();
    auto& popup = root.AddComponent<RewardPopup>();
    auto& controller = root.AddComponent<ui::UIBinderController>();

    Panel(Fill("Shade", root), {0.0f, 0.0f, 0.0f, 0.55f});
    GameObject& panel = Rect("Panel", root, {0.5f, 0.5f}, {820, 900});
    Panel(panel, PANEL);
    Label(Rect("Title", panel, {0.5f, 1.0f}, {760, 120}, {0, -90}), "Reward!", 72, INK);
    BindIcon(Rect("Icon", panel, {0.5f, 0.5f}, {320, 320}, {0, 90}), controller, popup, "rewardIcon", true);
    GameObject& count = Rect("Count", panel, {0.5f, 0.5f}, {400, 110}, {0, -140});
    BindText(count, controller, popup, "rewardCountText", 80, INK);
    BindActive(panel, count, controller, popup, "rewardCountActive");

    GameObject& collect = Rect("Collect Button", panel, {0.5f, 0.0f}, {380, 130}, {0, 120});
    BindButton(collect, controller, popup, "AddBoosters", COLLECT_BUTTON);
    Label(Fill("Label", collect), "Collect", 56, Color::White());
    GameObject& twice = Rect("Double Button", panel, {0.5f, 0.0f}, {380, 130}, {0, 270});
    BindButton(twice, controller, popup, "AddBoostersDouble", DOUBLE_BUTTON);
    Label(Fill("Label", twice), "Collect x2", 56, Color::White());
    // The button is built and bound in full, but RewardPopup::Initialize sets this flag to false
    // on every show.
    BindActive(panel, twice, controller, popup, "isDoubleRewardButtonActive");

    Fade(root, "Show", 0.0f, 1.0f, 0.2f);
    // This fade is the one IsEndAnimationPlaying watches, so the popup is given its address; both
    // fades are added before FillAnimationsFromChildren runs.
    auto& end = Fade(root, "Hide", 1.0f, 0.0f, END_ANIMATION_SECONDS);
    popup.SetPopupEndAnimation(&end);
    popup.FillAnimationsFromChildren();
    controller.CollectBinders();
    return root;
}

RewardViewModel& RewardTemplates::BuildRewardWidget(GameObject& parent) {
    GameObject& root = Rect("RewardViewModel", parent, {0.5f, 0.5f}, {700, 120});
    auto& widget = root.AddComponent<RewardViewModel>();
    auto& controller = root.AddComponent<ui::UIBinderController>();

    GameObject& bar = Rect("Slider", root, {0.5f, 0.5f}, {560, 60}, {40, 0});
    Panel(bar, kTrack);
    // Smaller than the bar by 4 units on each side, (560 - 552) / 2 and (60 - 52) / 2, which
    // leaves a rim of the track visible.
    GameObject& fillObject = Rect("Fill", bar, {0.5f, 0.5f}, {552, 52});
    engine::Image& fill = Panel(fillObject, kFill);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    // The same rectangle as the fill, so the full look takes its place exactly.
    GameObject& full = Rect("Full", bar, {0.5f, 0.5f}, {552, 52});
    Panel(full, kFull);
    BindActive(root, full, controller, widget, "rewardIsReceived");
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetFillImage(&fill);
    slider.SetInteractable(false);
    auto& smooth = bar.AddComponent<ui::SmoothSliderWithText>();
    smooth.SetSlider(&slider);
    smooth.SetDuration(SLIDER_SECONDS);
    smooth.SetTextComponent(&Label(Fill("Caption", bar), "0/0", 40, Color::White()));
    widget.SetSlider(&smooth);

    // Measured between centres, the icon spans -350 to -240 of the 700 wide root and the bar -240
    // to 320, so they meet without overlapping; changing one width means moving the other.
    GameObject& icon = Rect("Icon", root, {0.0f, 0.5f}, {110, 110}, {55, 0});
    BindIcon(icon, controller, widget, "RewardIcon", false);
    // One booster shows the single look, more the regular one.
    GameObject& single = Rect("Single", icon, {1.0f, 0.0f}, {36, 36}, {-10, 10});
    Panel(single, COLLECT_BUTTON);
    GameObject& regular = Rect("Regular", icon, {1.0f, 0.0f}, {36, 36}, {-10, 10});
    Panel(regular, DOUBLE_BUTTON);
    // Both markers share one spot and one key; the extra true inverts it for the single look, so
    // one of them shows at a time.
    BindActive(root, single, controller, widget, "regularStateActive", true);
    BindActive(root, regular, controller, widget, "regularStateActive");
    controller.CollectBinders();
    return widget;
}

AwardBoosterViewModel& RewardTemplates::BuildAwardBoosterWidget(GameObject& parent) {
    GameObject& root = Rect("AwardBoosterViewModel", parent, {0.5f, 0.5f}, {160, 80});
    auto& widget = root.AddComponent<AwardBoosterViewModel>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    GameObject& regular = Rect("Regular", root, {0.5f, 0.5f}, {160, 80});
    Panel(regular, DOUBLE_BUTTON);
    BindText(Fill("Count", regular), controller, widget, "boostersCount", 44, Color::White());
    // This binder is set up by hand, unlike those the Bind helpers add, so its key, view model and
    // target are filled in before it is registered. The count is a child of the regular object and
    // hides with it.
    auto& state = root.AddComponent<AwardBoosterStateBinder>();
    state.Property().targetName = "viewState";
    state.SetViewModel(&widget);
    state.SetRegularState(&regular);
    controller.RegisterBinder(&state);
    controller.CollectBinders();
    return widget;
}

}  // namespace meta
