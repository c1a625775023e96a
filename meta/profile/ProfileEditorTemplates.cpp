/*
 * Builds the profile editor popup and its icon cell in code, as trees of objects with images,
 * buttons and binders. Binders refer to view model members by text, so each name given here has to
 * equal a key that ProfileEditorIcon or ProfileEditorPopup registers. Both builders add the view
 * model and binder controller to the root first, then the children, and connect the binders last.
 * The popup carries the cell as a template, from which its Construct later makes one cell per
 * icon.
 */
#include "meta/profile/ProfileEditorTemplates.h"

#include "app/shell/UiBuilder.h"
#include "engine/assets/ContentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/profile/InputFieldFilter.h"
#include "meta/profile/ProfileEditorIcon.h"
#include "meta/profile/ProfileEditorPopup.h"
#include "ui/binding/EventBinders.h"
#include "ui/binding/UIBinderController.h"
#include "ui/binding/VornButtonBinder.h"
#include "ui/components/AssetHaveIconView.h"
#include "ui/components/HaveIconBinder.h"
#include "ui/controls/SimpleTweenScaleAnimation.h"
#include "ui/controls/VornButton.h"
#include "ui/core/CanvasGroupFadeAnimation.h"
#include "ui/core/WidgetsContainer.h"

namespace meta {

namespace {

using engine::Color;
using engine::GameObject;

constexpr float kFadeSeconds = 0.15f;
// The column count and cell sizes feed both the grid's settings and the size of its area, so they
// change together.
constexpr int kGridColumns = 5;
constexpr float kCellSize = 160.0f;
constexpr float kCellSpacing = 24.0f;
constexpr Color kTextColor{0.20f, 0.18f, 0.15f, 1.0f};

// Pass false for raycastTarget on decoration that lies over a button, so that it does not take the
// taps meant for the button.
engine::Image& AddImage(GameObject& object, Color color, bool raycastTarget = true) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

// A centred label that lets taps through to the button or field under it.
engine::Text& AddLabel(GameObject& parent, const char* text, int size, Color color) {
    auto& label = app::UiBuilder::Label(parent, text, size, color);
    label.SetRaycastTarget(false);
    return label;
}

// An icon image fed by a binder of the named icon observable.
void AddBoundIcon(GameObject& object, const char* observable, bool large) {
    auto& image = AddImage(object, Color::White(), false);
    auto& view = object.AddComponent<ui::AssetHaveIconView>();
    view.SetIconImage(&image);
    view.SetIsLargeIcon(large);
    // The binder receives the icon and hands it to the view, which draws it in the image; the
    // three sit on the same object.
    auto& binder = object.AddComponent<ui::HaveIconBinder>();
    binder.Property().targetName = observable;
    binder.SetHaveIconImage(&view);
}

// A button that scales while pressed and calls the named method once released.
void AddMethodButton(GameObject& object, engine::Image& image, const char* method) {
    auto& button = object.AddComponent<ui::VornButton>();
    button.SetTargetGraphic(&image);
    auto& press = object.AddComponent<ui::SimpleTweenScaleAnimation>();
    // The scale applies to the button's own rectangle, so its label and other children scale with
    // it.
    press.SetAnimationTarget(&engine::RectTransform::Of(object));
    button.SetButtonAnimation(&press);
    object.AddComponent<ui::VornButtonBinder>().Method().targetName = method;
}

// Call this once the tree is complete: the search finds only binders that exist by then. The root
// must carry a UIBinderController, as the pointer is used unchecked.
void CollectBinders(GameObject& root) {
    for (ui::BaseBinderComponent* binder : root.GetComponentsInChildren<ui::BaseBinderComponent>()) {
        binder->AssignViewModelFromHierarchy();
    }
    root.GetComponent<ui::UIBinderController>()->CollectBinders();
}

GameObject& BuildIcon() {
    auto& root = GameObject::Create(ProfileEditorTemplates::ICON_TEMPLATE);
    engine::RectTransform::Of(root).SetFixed({0.5f, 0.5f}, {kCellSize, kCellSize});
    root.AddComponent<ProfileEditorIcon>();
    root.AddComponent<ui::UIBinderController>();
    // This image is the cell's tap target, so it keeps raycasts on, while the highlight and icon
    // above it have them off.
    auto& background = AddImage(root, ProfileEditorTemplates::CellColor);

    auto& highlight = GameObject::Create("Highlight", &root);
    engine::RectTransform::Of(highlight).SetFullScreenAnchors();
    AddImage(highlight, ProfileEditorTemplates::HighlightColor, false);
    // Starts hidden, matching the initial false of IsSelected. The binder that switches it sits on
    // the root, so it is not on the object being deactivated.
    highlight.SetActive(false);
    auto& selected = root.AddComponent<ui::BoolEventBinder>();
    selected.Property().targetName = "IsSelected";
    // The listener holds a Ref and tests it before use, in place of a plain reference to the
    // highlight that could dangle.
    selected.TargetEvent().AddPersistentListener(
        [target = engine::Ref<GameObject>(highlight)](const bool& value) {
            if (target) {
                target->SetActive(value);
            }
        });

    AddBoundIcon(app::UiBuilder::Element("Icon", root, {0.5f, 0.5f}, {128.0f, 128.0f}), "ProfileIcon", false);
    // A tap runs the cell's Click, whose callback leads to the popup's SelectIcon.
    AddMethodButton(root, background, "Click");
    CollectBinders(root);
    return root;
}

GameObject& BuildPopup() {
    auto& root = GameObject::Create(ProfileEditorTemplates::POPUP_TEMPLATE);
    engine::RectTransform::Of(root).SetFullScreenAnchors();
    // The canvas starts disabled, so a freshly built popup is not drawn.
    root.AddComponent<engine::Canvas>().SetEnabled(false);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<ui::WidgetsContainer>();
    auto& popup = root.AddComponent<ProfileEditorPopup>();
    root.AddComponent<ui::UIBinderController>();

    // Reference units of the 1080 x 2400 canvas: the panel is 960 x 1800 at the centre.
    auto& panel = app::UiBuilder::Element("Panel", root, {0.5f, 0.5f}, {960.0f, 1800.0f});
    AddImage(panel, ProfileEditorTemplates::PanelColor);

    AddBoundIcon(
        app::UiBuilder::Element("SelectedIcon", panel, {0.5f, 1.0f}, {320.0f, 320.0f}, {0.0f, -260.0f}),
        "SelectedIcon", true);

    auto& fieldObject =
        app::UiBuilder::Element("Nickname", panel, {0.5f, 1.0f}, {760.0f, 120.0f}, {0.0f, -520.0f});
    auto& fieldImage = AddImage(fieldObject, ProfileEditorTemplates::FieldColor);
    // The input field is added before the filter, so the filter's fallback search on its own
    // object would find the same field.
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.SetTargetGraphic(&fieldImage);
    field.SetTextComponent(&AddLabel(fieldObject, "", 64, kTextColor));
    fieldObject.AddComponent<InputFieldFilter>().SetInputField(&field);
    popup.SetNicknameField(&field);

    // Five cells and four gaps: 5 * 160 + 4 * 24 = 896, which leaves 64 of the panel's 960 units.
    // The height covers two rows, or ten cells: 2 * 160 + 24 = 344.
    const float gridWidth = kGridColumns * kCellSize + (kGridColumns - 1) * kCellSpacing;
    const float gridHeight = 2 * kCellSize + kCellSpacing;
    auto& icons =
        app::UiBuilder::Element("Icons", panel, {0.5f, 0.5f}, {gridWidth, gridHeight}, {0.0f, 50.0f});
    auto& grid = icons.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({kCellSize, kCellSize});
    grid.SetSpacing({kCellSpacing, kCellSpacing});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, kGridColumns);
    // The parent and template have to be set before injection, because Construct builds the cells
    // from them and throws when the template is missing.
    popup.SetIconParent(&icons);
    popup.SetIconTemplate(ProfileEditorTemplates::IconTemplate());

    // The two buttons are 400 wide with offsets of -220 and 220, so their centres are 440 apart
    // and a gap of 40 remains between them.
    auto& save =
        app::UiBuilder::Element("SaveButton", panel, {0.5f, 0.0f}, {400.0f, 140.0f}, {-220.0f, 260.0f});
    AddMethodButton(save, AddImage(save, ProfileEditorTemplates::SaveColor), "Save");
    AddLabel(save, "Save", 60, Color::White());
    auto& close =
        app::UiBuilder::Element("CloseButton", panel, {0.5f, 0.0f}, {400.0f, 140.0f}, {220.0f, 260.0f});
    AddMethodButton(close, AddImage(close, ProfileEditorTemplates::CloseColor), "CloseSelf");
    AddLabel(close, "Close", 60, Color::White());

    // The show and hide animations are added before the popup gathers its animations from the
    // tree; in the other order they would not be there to find.
    ui::CanvasGroupFadeAnimation::AddShowAndHide(root, group, kFadeSeconds);
    popup.FillAnimationsFromChildren();
    // Runs last so that the binders of the icon, Save and Close are all in place. The cells are
    // not in the tree yet; each has its own controller, set up in BuildIcon.
    CollectBinders(root);
    return root;
}

}  // namespace

// Makes both trees available by template name; the builders ignore the load context, so each call
// gives the same layout.
void ProfileEditorTemplates::Register() {
    engine::ContentTypes::RegisterBuilder(
        POPUP_TEMPLATE, [](const engine::LoadContext&) -> GameObject& { return BuildPopup(); });
    engine::ContentTypes::RegisterBuilder(
        ICON_TEMPLATE, [](const engine::LoadContext&) -> GameObject& { return BuildIcon(); });
}

// Wraps the cell builder directly, so BuildPopup gets its cell template without looking up the
// registered name. Both ways run BuildIcon and give the same cell.
std::shared_ptr<engine::GameObjectTemplate> ProfileEditorTemplates::IconTemplate() {
    return engine::GameObjectTemplate::FromBuilder(
        ICON_TEMPLATE, [](const engine::LoadContext&) -> GameObject& { return BuildIcon(); });
}

}  // namespace meta
