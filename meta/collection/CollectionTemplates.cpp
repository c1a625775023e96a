/*
 * Builds the pet collection's views in code: a builder creates a tree of game objects, adds
 * components and wires them by pointer or by the property name that a binder reads. `Register`
 * offers the popups and the grid cell by name, while the card, the star row and the collection
 * button are built straight into a parent given by the caller. A view with a binder controller
 * creates it before the bind helpers that receive it, and calls `CollectBinders` last, once the
 * tree is complete.
 */
#include "meta/collection/CollectionTemplates.h"

#include <memory>
#include <vector>

#include "engine/assets/ContentTypes.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "meta/collection/PetCollectionListElement.h"
#include "meta/collection/PetCollectionListElementPopup.h"
#include "meta/collection/PetCollectionListPopup.h"
#include "meta/collection/PetCollectionPopup.h"
#include "meta/reward/ViewAuthoring.h"
#include "ui/animation/simple/PulseAnimation.h"
#include "ui/animation/simple/ScaleHideAnimation.h"
#include "ui/animation/simple/ScaleShowAnimation.h"
#include "ui/binding/EventBinders.h"
#include "ui/binding/UIBinderController.h"
#include "ui/components/HaveRarityBinder.h"
#include "ui/controls/SmoothImageFill.h"
#include "ui/core/WidgetsContainer.h"

namespace meta {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using namespace authoring;

namespace {

// Backs the pet card, the grid cell and the panels of the list and info popups, so a change here
// shows in all of them.
constexpr Color kCard{0.98f, 0.95f, 0.88f, 1.0f};
constexpr Color kInk{0.25f, 0.18f, 0.12f, 1.0f};
constexpr Color kBar{0.35f, 0.30f, 0.28f, 1.0f};
constexpr Color kFill{0.45f, 0.80f, 0.95f, 1.0f};
constexpr Color kMark{0.92f, 0.25f, 0.25f, 1.0f};
constexpr Color kLocked{0.55f, 0.55f, 0.60f, 1.0f};
constexpr Color kButton{0.95f, 0.60f, 0.15f, 1.0f};
constexpr Color kStarOn{1.0f, 0.85f, 0.2f, 1.0f};

// Puts the animation on a new child of `holder`, apart from the object it scales, so one target
// can have several: the card's content has both a hide and a show. The target must have a
// `RectTransform`.
template <class T>
T& ScaleAnimation(GameObject& holder, const char* name, GameObject& target, float seconds) {
    auto& animation = GameObject::Create(name, &holder).AddComponent<T>();
    animation.SetAnimationTarget(&RectTransform::Of(target));
    animation.GetTiming().duration = seconds;
    return animation;
}

// Reuses a direct child named "Animations" and creates one only if there is none, so a second call
// on the same root adds no second holder.
GameObject& Animations(GameObject& root) {
    for (GameObject* child : root.Children()) {
        if (child->Name() == "Animations") {
            return *child;
        }
    }
    return GameObject::Create("Animations", &root);
}

// Returns a star without a parent. The row's first star and the template for further ones both
// come from here, so they look the same.
GameObject& BuildStar() {
    GameObject& star = GameObject::Create("Star");
    // The pivot lies two star heights, 112 units, below the star's lower edge, so turning the star
    // swings it along an arc instead of spinning it in place.
    RectTransform::Of(star).SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -2.0f}, {56, 56}, {0, 0});
    Panel(star, kLocked);
    GameObject& on = Rect("On", star, {0.5f, 0.5f}, {48, 48});
    engine::Image& mark = Panel(on, kStarOn);
    auto& toggle = star.AddComponent<engine::Toggle>();
    toggle.SetCheckmark(&mark);
    // Starts the star off without raising the toggle's change event; the grey panel beneath is
    // what shows while the mark is hidden.
    toggle.SetIsOnWithoutNotify(false);
    star.AddComponent<StarView>().SetToggle(&toggle);
    return star;
}

}  // namespace

// The lambdas adapt the signatures: the registry passes a load context, while the builders take no
// arguments.
void CollectionTemplates::Register() {
    engine::ContentTypes::RegisterBuilder(
        "PetCollectionPopup",
        [](const engine::LoadContext&) -> GameObject& { return BuildPetCollectionPopup(); });
    engine::ContentTypes::RegisterBuilder(
        "PetCollectionListPopup",
        [](const engine::LoadContext&) -> GameObject& { return BuildPetCollectionListPopup(); });
    engine::ContentTypes::RegisterBuilder(
        "PetCollectionListElement",
        [](const engine::LoadContext&) -> GameObject& { return BuildPetCollectionListElement(); });
    engine::ContentTypes::RegisterBuilder(
        "PetCollectionListElementPopup",
        [](const engine::LoadContext&) -> GameObject& { return BuildPetCollectionListElementPopup(); });
}

PetCollectionWidget& CollectionTemplates::BuildPetCard(GameObject& parent) {
    GameObject& root = Rect("PetCollectionWidget", parent, {0.5f, 0.5f}, {520, 640});
    auto& card = root.AddComponent<PetCollectionWidget>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    Panel(root, kCard);
    // Everything that depends on the pet goes under this layer and the panel stays on `root`.
    // `HideContent` and `ShowContent` scale only this layer, so the card's panel stays in place
    // while its content is swapped; `MoveToGameplay` scales the whole card.
    GameObject& content = Rect("Content", root, {0.5f, 0.5f}, {520, 640});

    GameObject& rarity = Rect("Rarity", content, {0.5f, 1.0f}, {480, 16}, {0, -20});
    engine::Image& rarityImage = Panel(rarity, Color::White());
    auto& rarityBinder = rarity.AddComponent<ui::HaveRarityBinder>();
    rarityBinder.Property().targetName = "PetRarity";
    rarityBinder.SetViewModel(&card);
    rarityBinder.SetHaveRarityImage(&rarityImage);
    // Only the rarities listed here have a colour of their own, so one added to the enum needs an
    // entry as well.
    rarityBinder.SetRaritySprites({{ui::Rarity::Common, {0.70f, 0.70f, 0.70f, 1.0f}},
                                   {ui::Rarity::Uncommon, {0.35f, 0.75f, 0.35f, 1.0f}},
                                   {ui::Rarity::Rare, {0.30f, 0.50f, 0.95f, 1.0f}},
                                   {ui::Rarity::Epic, {0.65f, 0.35f, 0.90f, 1.0f}},
                                   {ui::Rarity::Legendary, {0.98f, 0.65f, 0.15f, 1.0f}}});
    controller.RegisterBinder(&rarityBinder);

    // Centred on the same point as the pet and 40 units larger, so it shows 20 units on each side
    // of it. It is made first so that the pet lies on top.
    BindIcon(Rect("Background", content, {0.5f, 0.5f}, {400, 400}, {0, 60}), controller, card,
             "BackgroundIcon", true);
    BindIcon(Rect("Pet", content, {0.5f, 0.5f}, {360, 360}, {0, 60}), controller, card, "PetIcon", true);
    BindLocalizedText(Rect("Name", content, {0.5f, 0.0f}, {480, 70}, {0, 150}), controller, card,
                      "PetLocalizationNameKey", 48, kInk);

    GameObject& bar = Rect("Progress", content, {0.5f, 0.0f}, {440, 56}, {0, 70});
    Panel(bar, kBar);
    // The fill is 8 units smaller than the bar both ways, which leaves a border of 4 units around
    // it.
    engine::Image& fill = Panel(Rect("Fill", bar, {0.5f, 0.5f}, {432, 48}), kFill);
    // The fill amount cuts the image only when its type is `Filled`; with the horizontal method
    // the bar grows sideways.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto& filler = bar.AddComponent<ui::SmoothImageFill>();
    filler.SetTargetFillImage(&fill);
    // Shares its duration with the card's scale animations, so a change of the constant keeps them
    // in step.
    filler.SetDuration(CONTENT_ANIMATION_SECONDS);
    card.SetFiller(&filler);
    // At the lower end of the range the fill still shows 5% of its 432 units, about 22, instead of
    // vanishing.
    card.SetFillRange({0.05f, 1.0f});
    BindText(Fill("Text", bar), controller, card, "ProgressText", 40, Color::White());
    // The fill and the text are children of the bar, so switching the bar off hides all three.
    BindActive(content, bar, controller, card, "IsProgressActive");

    GameObject& animations = Animations(root);
    auto& toGameplay =
        ScaleAnimation<ui::ScaleHideAnimation>(animations, "MoveToGameplay", root, CONTENT_ANIMATION_SECONDS);
    auto& hide =
        ScaleAnimation<ui::ScaleHideAnimation>(animations, "HideContent", content, CONTENT_ANIMATION_SECONDS);
    auto& show =
        ScaleAnimation<ui::ScaleShowAnimation>(animations, "ShowContent", content, CONTENT_ANIMATION_SECONDS);
    // The order matters: the first two are of the same type, so swapping them would still compile.
    card.SetAnimations(&toGameplay, &hide, &show);
    controller.CollectBinders();
    return card;
}

PetCollectionStarView& CollectionTemplates::BuildStarRow(GameObject& parent) {
    // The row's centre is 40 units above the parent's top edge and the row is 80 high, so its
    // lower edge just meets that edge.
    GameObject& row = Rect("Stars", parent, {0.5f, 1.0f}, {300, 80}, {0, 40});
    auto& stars = row.AddComponent<PetCollectionStarView>();
    GameObject& first = BuildStar();
    // `false` keeps the star's local placement, so its anchors and pivot apply within the row
    // rather than its earlier world position being preserved.
    first.GetTransform().SetParent(&row.GetTransform(), false);
    stars.SetStars({engine::Ref<StarView>(first.GetComponent<StarView>())});
    stars.SetStarParent(&row);
    // Further stars come from the same builder as the first, so a change in `BuildStar` reaches
    // all of them.
    stars.SetStarTemplate(engine::GameObjectTemplate::FromBuilder(
        "Star", [](const engine::LoadContext&) -> GameObject& { return BuildStar(); }));
    stars.SetDelays(PetCollectionStarView::DEFAULT_ANGLE, PetCollectionStarView::DEFAULT_APPEARANCE_DELAY,
                    PetCollectionStarView::DEFAULT_FINISH_DELAY);
    return stars;
}

GameObject& CollectionTemplates::BuildPetCollectionPopup() {
    GameObject& root = PopupRoot("PetCollectionPopup");
    root.AddComponent<ui::WidgetsContainer>();
    auto& popup = root.AddComponent<PetCollectionPopup>();
    auto& controller = root.AddComponent<ui::UIBinderController>();

    // The full-screen background takes the tap that ends the celebration; it is only there while
    // the sequence blocks the screen.
    GameObject& blocker = Fill("Background", root);
    Panel(Fill("Shade", blocker), {0.0f, 0.0f, 0.0f, 0.5f});
    // Fully transparent, as the button only has to take the tap; the dimming comes from the
    // "Shade" child.
    BindButton(blocker, controller, popup, "BackgroundTap", {0.0f, 0.0f, 0.0f, 0.0f});
    BindActive(root, blocker, controller, popup, "IsBackgroundBlock");

    // Between the lobby's title and its next-level popup, clear of the big-level button at the
    // left; the card's own animations scale the card inside this area.
    GameObject& area = Rect("Card Area", root, {0.5f, 0.5f}, {520, 640}, {0, CARD_AREA_Y});
    // Brings the 520 by 640 area down to 468 by 576 units. The factor needs an object that no
    // animation scales, or the first one to run would overwrite it.
    area.GetTransform().SetLocalScale({CARD_AREA_SCALE, CARD_AREA_SCALE, 1.0f});
    // The card and the star row share this layer, so the popup's own animations scale them
    // together, while the card's animations leave the stars alone.
    GameObject& holder = Rect("Card", area, {0.5f, 0.5f}, {520, 640});
    PetCollectionWidget& card = BuildPetCard(holder);
    popup.SetCard(&card);
    BuildStarRow(holder);

    GameObject& animations = Animations(root);
    auto& postShow =
        ScaleAnimation<ui::ScaleShowAnimation>(animations, "PostShow", holder, CONTENT_ANIMATION_SECONDS);
    auto& celebrate = ScaleAnimation<ui::PulseAnimation>(animations, "Celebrate", holder, 0.6f);
    auto& celebrateEnd =
        ScaleAnimation<ui::PulseAnimation>(animations, "CelebrateEnd", holder, CONTENT_ANIMATION_SECONDS);
    // Half as long as `Celebrate`, 0.3 against 0.6 seconds, and with a factor below 1, so this
    // pulse draws the card in instead of enlarging it.
    celebrateEnd.scale = 0.9f;
    // Both pulses have the same type, so the compiler would not notice if they were swapped.
    popup.SetAnimations(&postShow, &celebrate, &celebrateEnd);
    popup.SetDelays(PetCollectionPopup::DEFAULT_START_PROGRESS_DELAY,
                    PetCollectionPopup::DEFAULT_FINISH_PROGRESS_DELAY,
                    PetCollectionPopup::DEFAULT_UPDATE_DATA_DELAY);
    // The fades must exist before `FillAnimationsFromChildren` gathers the popup's animations from
    // its children.
    Fade(root, "Show", 0.0f, 1.0f, 0.2f);
    Fade(root, "Hide", 1.0f, 0.0f, 0.2f);
    popup.FillAnimationsFromChildren();
    controller.CollectBinders();
    return root;
}

GameObject& CollectionTemplates::BuildPetCollectionListElement() {
    GameObject& root = GameObject::Create("PetCollectionListElement");
    // The same 300 by 360 units as the cell size set on the list popup's grid; change the two
    // together.
    RectTransform::Of(root).SetFixed({0.0f, 1.0f}, {300, 360});
    auto& cell = root.AddComponent<PetCollectionListElement>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    // The button is the cell's root, so a tap anywhere on the cell counts, and its colour serves
    // as the cell's background.
    BindButton(root, controller, cell, "InvokeClick", kCard);

    GameObject& opened = Fill("Opened", root);
    BindIcon(Rect("Icon", opened, {0.5f, 1.0f}, {240, 240}, {0, -140}), controller, cell, "HaveIcon", false);
    GameObject& locked = Fill("Locked", root);
    Panel(Rect("Slot", locked, {0.5f, 1.0f}, {240, 240}, {0, -140}), kLocked);
    Label(Rect("Question", locked, {0.5f, 1.0f}, {240, 240}, {0, -140}), "?", 120, Color::White());
    // Both groups fill the same area and follow the same property, the second one inverted, so
    // exactly one of them is visible.
    BindActive(root, opened, controller, cell, "IsOpened");
    BindActive(root, locked, controller, cell, "IsOpened", true);
    // Placed outside both groups, so the name line stays visible whether the pet is open or
    // locked.
    BindLocalizedText(Rect("Name", root, {0.5f, 0.0f}, {280, 70}, {0, 50}), controller, cell, "NameKey", 36,
                      kInk);
    GameObject& mark = Rect("Mark", root, {1.0f, 1.0f}, {48, 48}, {-30, -30});
    Panel(mark, kMark);
    BindActive(root, mark, controller, cell, "IsNotificationActive");
    controller.CollectBinders();
    return root;
}

GameObject& CollectionTemplates::BuildPetCollectionListPopup() {
    GameObject& root = PopupRoot("PetCollectionListPopup");
    root.AddComponent<ui::WidgetsContainer>();
    auto& popup = root.AddComponent<PetCollectionListPopup>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    Panel(Fill("Shade", root), {0.0f, 0.0f, 0.0f, 0.6f});
    GameObject& panel = Rect("Panel", root, {0.5f, 0.5f}, {1000, 2000});
    Panel(panel, kCard);
    Label(Rect("Title", panel, {0.5f, 1.0f}, {700, 100}, {0, -70}), "Collection", 64, kInk);
    BindText(Rect("Progress", panel, {0.5f, 1.0f}, {400, 80}, {0, -160}), controller, popup, "ProgressString",
             48, kInk);
    GameObject& close = Rect("Close Button", panel, {1.0f, 1.0f}, {110, 110}, {-70, -70});
    BindButton(close, controller, popup, "CloseSelf", kMark);
    Label(Fill("Label", close), "X", 60, Color::White());

    // Covers 20 to 1780 units above the panel's lower edge, which leaves 20 units below the
    // progress text, whose box starts at 1800.
    GameObject& area = Rect("Grid", panel, {0.5f, 0.0f}, {960, 1760}, {0, 900});
    // Clips the cells that are scrolled beyond the area, which would otherwise be drawn over the
    // title and the panel's edge.
    area.AddComponent<engine::RectMask2D>();
    auto& scroll = area.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    // Clamped scrolling stops at the first and last row without springing past them.
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    GameObject& content = GameObject::Create("Content", &area);
    scroll.SetContent(&RectTransform::Of(content));
    auto& grid = area.AddComponent<engine::GridScrollView>();
    grid.SetColumns(GRID_COLUMNS);
    // The widths fill the area exactly: 3 cells of 300, 2 gaps of 15 and a padding of 15 on both
    // sides make 960. A change to the columns, the cell or the spacing must keep that sum.
    grid.SetCellSize({300, 360});
    grid.SetSpacing({15, 20});
    grid.SetPadding(15);
    popup.SetGrid(&grid);
    // Uses the same builder that `Register` offers under this name, so both ways give identical
    // cells.
    popup.SetCellTemplate(engine::GameObjectTemplate::FromBuilder(
        "PetCollectionListElement",
        [](const engine::LoadContext&) -> GameObject& { return BuildPetCollectionListElement(); }));

    Fade(root, "Show", 0.0f, 1.0f, 0.2f);
    Fade(root, "Hide", 1.0f, 0.0f, 0.2f);
    popup.FillAnimationsFromChildren();
    controller.CollectBinders();
    return root;
}

GameObject& CollectionTemplates::BuildPetCollectionListElementPopup() {
    GameObject& root = PopupRoot("PetCollectionListElementPopup");
    root.AddComponent<ui::WidgetsContainer>();
    auto& popup = root.AddComponent<PetCollectionListElementPopup>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    Panel(Fill("Shade", root), {0.0f, 0.0f, 0.0f, 0.6f});
    GameObject& panel = Rect("Panel", root, {0.5f, 0.5f}, {860, 1200});
    Panel(panel, kCard);
    // The card ends 500 units above the panel's lower edge and the description starts at 440, so
    // 60 units stay free between them.
    GameObject& holder = Rect("Card", panel, {0.5f, 1.0f}, {520, 640}, {0, -380});
    // The same card as on the lobby's popup, but without a star row. It brings its own controller,
    // so the popup's controller serves only the description and the close button.
    popup.SetCard(&BuildPetCard(holder));
    BindLocalizedText(Rect("Description", panel, {0.5f, 0.0f}, {760, 220}, {0, 330}), controller, popup,
                      "InfoKey", 40, kInk);
    GameObject& close = Rect("Close Button", panel, {0.5f, 0.0f}, {360, 120}, {0, 110});
    BindButton(close, controller, popup, "ClickHide", kButton);
    Label(Fill("Label", close), "Close", 52, Color::White());
    Fade(root, "Show", 0.0f, 1.0f, 0.2f);
    Fade(root, "Hide", 1.0f, 0.0f, 0.2f);
    popup.FillAnimationsFromChildren();
    controller.CollectBinders();
    return root;
}

// The root is the button itself, while the icon and the mark are separate children, so that each
// can pulse without moving the tap area.
MoveToPetCollectionListWidget& CollectionTemplates::BuildMoveToPetCollectionListWidget(GameObject& parent) {
    GameObject& root = Rect("MoveToPetCollectionListWidget", parent, {0.5f, 0.5f}, {180, 180});
    auto& widget = root.AddComponent<MoveToPetCollectionListWidget>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    BindButton(root, controller, widget, "ShowPetCollectionListPopup", kButton);
    GameObject& icon = Rect("PetIcon", root, {0.5f, 0.5f}, {140, 140});
    BindIcon(icon, controller, widget, "PetIcon", false);
    GameObject& mark = Rect("Mark", root, {1.0f, 1.0f}, {50, 50}, {-20, -20});
    Panel(mark, kMark);
    BindActive(root, mark, controller, widget, "IsNotificationActive");
    GameObject& animations = Animations(root);
    auto& accepted =
        ScaleAnimation<ui::PulseAnimation>(animations, "NewPetAccepted", icon, BUTTON_ANIMATION_SECONDS);
    auto& notified =
        ScaleAnimation<ui::PulseAnimation>(animations, "Notification", mark, BUTTON_ANIMATION_SECONDS);
    // Two pulses of the same type: the icon's comes first, the mark's second, and a swap would
    // still compile.
    widget.SetAnimations(&accepted, &notified);
    controller.CollectBinders();
    return widget;
}

}  // namespace meta
