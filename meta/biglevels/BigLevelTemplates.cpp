/*
 * Assembles the big-level win popup in code, with no layout file read. The tree has a core part,
 * with shade, texts and buttons, and beside it the reward icon, so that the two can fade out
 * separately. Texts, icon, visibility and buttons are tied to the popup by name, so renaming one
 * of those members there means changing the string here as well.
 */
#include "meta/biglevels/BigLevelTemplates.h"

#include "engine/assets/ContentTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/biglevels/BigLevelWinPopup.h"
#include "meta/reward/ViewAuthoring.h"
#include "ui/binding/UIBinderController.h"
#include "ui/core/CanvasGroupFadeAnimation.h"
#include "ui/core/WidgetsContainer.h"

namespace meta {

using engine::Color;
using engine::GameObject;
using namespace authoring;

namespace {

constexpr Color kGlow{1.0f, 0.86f, 0.40f, 1.0f};

// A fade of `target`'s own canvas group, kept under the root's "Animations".
ui::CanvasGroupFadeAnimation& FadeOut(GameObject& root, GameObject& target, const char* name, float seconds) {
    // Each target gets a group of its own, so fading one leaves the opacity of the other alone.
    auto& group = target.AddComponent<engine::CanvasGroup>();
    auto& fade = Fade(root, name, 1.0f, 0.0f, seconds);
    fade.SetAnimationTarget(&group);
    return fade;
}

}  // namespace

void BigLevelTemplates::Register() {
    // The load context goes unused, so nothing in the catalog entry changes how the popup is
    // built.
    engine::ContentTypes::RegisterBuilder("BigLevelWinPopup", [](const engine::LoadContext&) -> GameObject& {
        return BuildBigLevelWinPopup();
    });
}

GameObject& BigLevelTemplates::BuildBigLevelWinPopup() {
    GameObject& root = PopupRoot("BigLevelWinPopup");
    root.AddComponent<ui::WidgetsContainer>();
    auto& popup = root.AddComponent<BigLevelWinPopup>();
    auto& controller = root.AddComponent<ui::UIBinderController>();

    GameObject& core = Fill("Core", root);
    Panel(Fill("Shade", core), {0.0f, 0.0f, 0.0f, 0.55f});
    GameObject& panel = Rect("Panel", core, {0.5f, 0.5f}, {820, 980});
    Panel(panel, PANEL);
    Label(Rect("Title", panel, {0.5f, 1.0f}, {760, 120}, {0, -90}), "Big level won!", 68, INK);
    GameObject& amount = Rect("Amount", panel, {0.5f, 0.5f}, {600, 110}, {0, -120});
    BindText(Rect("Count", amount, {0.0f, 0.5f}, {200, 110}, {110, 0}), controller, popup, "RewardCountText",
             80, INK);
    // This label and the plural one share one spot. The same flag drives both, in opposite senses
    // through the extra `true` below, so one of them shows at a time.
    GameObject& single = Rect("Booster", amount, {1.0f, 0.5f}, {380, 110}, {-190, 0});
    Label(single, "", 64, INK);
    single.AddComponent<engine::LocalizedText>().SetEntry(STRING_TABLE, "booster");
    GameObject& plural = Rect("Boosters", amount, {1.0f, 0.5f}, {380, 110}, {-190, 0});
    Label(plural, "", 64, INK);
    plural.AddComponent<engine::LocalizedText>().SetEntry(STRING_TABLE, "boosters");
    BindActive(amount, single, controller, popup, "RewardCountPlural", true);
    BindActive(amount, plural, controller, popup, "RewardCountPlural");

    GameObject& collect = Rect("Collect Button", panel, {0.5f, 0.0f}, {380, 130}, {0, 120});
    BindButton(collect, controller, popup, "ClickReward", COLLECT_BUTTON);
    Label(Fill("Label", collect), "Collect", 56, Color::White());
    GameObject& twice = Rect("Double Button", panel, {0.5f, 0.0f}, {380, 130}, {0, 270});
    BindButton(twice, controller, popup, "ClickDoubleReward", DOUBLE_BUTTON);
    Label(Fill("Label", twice), "Collect x2", 56, Color::White());

    // A child of the root, not of `core`, so that fading the core out leaves the reward visible
    // until its own fade runs.
    GameObject& reward = Rect("Reward", root, {0.5f, 0.5f}, {360, 360}, {0, 170});
    Panel(Rect("Glow", reward, {0.5f, 0.5f}, {360, 360}), kGlow);
    BindIcon(Rect("Icon", reward, {0.5f, 0.5f}, {320, 320}), controller, popup, "DisplayRewardIcon", true);

    Fade(root, "Show", 0.0f, 1.0f, 0.2f);
    popup.hideCoreAnimation = &FadeOut(root, core, "HideCore", HIDE_CORE_SECONDS);
    popup.hideRewardAnimation = &FadeOut(root, reward, "HideReward", HIDE_REWARD_SECONDS);
    // Both gathering calls come after the last fade and binding have been made; a part added below
    // them would be missed.
    popup.FillAnimationsFromChildren();
    controller.CollectBinders();
    return root;
}

}  // namespace meta
