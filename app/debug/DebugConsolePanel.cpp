/*
 * Builds a scrolling list of controls from a console's options and keeps their shown values in
 * step with the real ones. Create sets up the canvas and hands over to Build, which makes one row
 * for each heading and option; the rows then serve refreshing, text output and lookup by name.
 * Button presses call the option's callbacks directly, while typed numbers go through the
 * console's command parser, and both end in Refresh. The rows are built once and point into the
 * console's option list, so the console must be filled before Create and not added to afterwards.
 */
#include "app/debug/DebugConsolePanel.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Color.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr Color kBackground{0.06f, 0.08f, 0.12f, 0.94f};
constexpr Color kHeading{0.95f, 0.8f, 0.3f, 1.0f};
constexpr Color kName{0.92f, 0.94f, 0.97f, 1.0f};
constexpr Color kOn{0.25f, 0.62f, 0.32f, 1.0f};
constexpr Color kOff{0.38f, 0.38f, 0.42f, 1.0f};
constexpr Color kChoice{0.25f, 0.45f, 0.75f, 1.0f};
constexpr Color kField{0.16f, 0.18f, 0.24f, 1.0f};
constexpr Color kOperation{0.78f, 0.45f, 0.18f, 1.0f};
constexpr float kTitleHeight = 150.0f;
// The widths share a 1000-unit row: the name runs from 10 to 630 and the control from 640 to 1000,
// which leaves a gap of 10 between them.
constexpr float kControlWidth = 360.0f;
constexpr float kNameWidth = 620.0f;
constexpr int kFontSize = 44;

// The position is an offset from the anchor point. Callers pass half sizes to keep a rectangle
// inside the edge it is anchored to, which treats the position as its centre.
GameObject& Child(const char* name, GameObject& parent, Vector2 anchor, Vector2 size, Vector2 position = {}) {
    auto& object = GameObject::Create(name, &parent);
    RectTransform::Of(object).SetFixed(anchor, size, position);
    return object;
}

GameObject& Stretch(const char* name, GameObject& parent) {
    auto& object = GameObject::Create(name, &parent);
    RectTransform::Of(object).SetFullScreenAnchors();
    return object;
}

engine::Text& Write(GameObject& object, const std::string& text, Color color, engine::TextAnchor anchor) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(kFontSize);
    label.SetColor(color);
    label.SetAlignment(anchor);
    return label;
}

Color ControlColor(const DebugOption& option) {
    switch (option.kind) {
        case DebugOption::Kind::Toggle:
            // Reads the option itself and not the label, so the colour follows the real state.
            return option.get() != 0 ? kOn : kOff;
        case DebugOption::Kind::Choice:
            return kChoice;
        case DebugOption::Kind::Number:
            return kField;
        case DebugOption::Kind::Operation:
            break;
    }
    return kOperation;
}

}  // namespace

// The console must not be null, since Build reads its categories at once.
DebugConsolePanel& DebugConsolePanel::Create(std::shared_ptr<DebugConsole> console, GameObject* parent) {
    auto& root = parent != nullptr ? GameObject::Create("DebugConsolePanel", parent)
                                   : GameObject::Create("DebugConsolePanel");
    RectTransform::Of(root).SetFullScreenAnchors();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(SORTING_ORDER);
    canvas.SetOverrideSorting(true);
    // Stays off until OnShowStarted, so building the rows shows nothing.
    canvas.SetEnabled(false);
    root.AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 2400});
    root.AddComponent<engine::GraphicRaycaster>();
    auto& panel = root.AddComponent<DebugConsolePanel>();
    // Has to be set before Build, which takes its rows from it. Sharing ownership also keeps the
    // options alive that the rows and listeners refer to.
    panel.console_ = std::move(console);
    panel.canvas_ = &canvas;
    panel.Build();
    return panel;
}

void DebugConsolePanel::Build() {
    GameObject& root = GetGameObject();
    auto& shade = Stretch("Background", root);
    shade.AddComponent<engine::Image>().SetColor(kBackground);
    // Takes the presses that miss every control, so they end at the background and not at
    // something drawn beneath the panel.
    shade.GetComponent<engine::Image>()->SetRaycastTarget(true);

    auto& title = Child("Title", root, {0.5f, 1.0f}, {1000.0f, kTitleHeight}, {0.0f, -kTitleHeight / 2.0f});
    Write(title, "Debug options (F12)", kHeading, engine::TextAnchor::MiddleLeft).SetFontSize(56);

    auto& list = GameObject::Create("List", &root);
    auto& listRect = RectTransform::Of(list);
    listRect.SetFullScreenAnchors();
    // Lowers the list's top edge by the title's height, so rows scroll beneath the title and are
    // clipped there by the mask.
    listRect.SetOffsetMax({0.0f, -kTitleHeight});
    list.AddComponent<engine::RectMask2D>();
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll.SetEnabled(false);

    // Counts one row for each heading plus one for each option, the same walk as the loop that
    // creates them; the two must stay in step or the content's height no longer fits. Two
    // categories with 3 and 4 options make 9 rows, so 9 * 110 + 40 = 1030 units.
    std::size_t count = 0;
    for (const std::string& category : console_->Categories()) {
        count += 1 + console_->InCategory(category).size();
    }
    auto& content = GameObject::Create("Content", &list);
    auto& contentRect = RectTransform::Of(content);
    // Both anchors lie on the top edge and span its width, so the content follows the list's width
    // while its height is set explicitly below.
    contentRect.SetAnchorMin({0.0f, 1.0f});
    contentRect.SetAnchorMax({1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0.0f, ROW_HEIGHT * static_cast<float>(count) + 40.0f});
    contentRect.SetAnchoredPosition({0.0f, 0.0f});
    scroll.SetContent(&contentRect);
    scroll_ = &scroll;

    // Holds the centre of the next row, measured down from the content's top: -55, then -165, then
    // -275.
    float y = -ROW_HEIGHT / 2.0f;
    for (const std::string& category : console_->Categories()) {
        // The substitute is for display only; InCategory below still needs the empty name to find
        // these options.
        const std::string heading = category.empty() ? "Other" : category;
        auto& header = Child("Heading", content, {0.5f, 1.0f}, {1000.0f, ROW_HEIGHT}, {0.0f, y});
        Write(header, heading, kHeading, engine::TextAnchor::MiddleLeft);
        // A heading's row keeps a null option, which is how Refresh, Lines and the lookups tell it
        // apart.
        Row row;
        row.heading = heading;
        rows_.push_back(std::move(row));
        y -= ROW_HEIGHT;
        for (const DebugOption* option : console_->InCategory(category)) {
            AddRow(content, y, *option);
            y -= ROW_HEIGHT;
        }
    }
}

// Keeps the option's address in the row and in the listener, not a copy, so the option must stay
// at that address as long as the panel can be pressed.
void DebugConsolePanel::AddRow(GameObject& content, float y, const DebugOption& option) {
    auto& line = Child(option.name.c_str(), content, {0.5f, 1.0f}, {1000.0f, ROW_HEIGHT - 10.0f}, {0.0f, y});
    auto& name = Child("Name", line, {0.0f, 0.5f}, {kNameWidth, ROW_HEIGHT - 10.0f},
                       {kNameWidth / 2.0f + 10.0f, 0.0f});
    Write(name, option.name, kName, engine::TextAnchor::MiddleLeft);

    auto& control = Child("Control", line, {1.0f, 0.5f}, {kControlWidth, ROW_HEIGHT - 20.0f},
                          {-kControlWidth / 2.0f, 0.0f});
    auto& image = control.AddComponent<engine::Image>();
    image.SetColor(ControlColor(option));
    image.SetRaycastTarget(true);
    // The label must remain a direct child of the control: Refresh reaches the image to recolour
    // through the label's parent.
    auto& label = Stretch("Value", control);
    Row row;
    row.option = &option;
    row.value = &Write(label, option.IsProperty() ? option.ValueText() : "Run", Color::White(),
                       engine::TextAnchor::MiddleCenter);
    // A row gets either a field or a button, never both, and the other reference stays null.
    // Refresh and Lines choose their text source by that.
    if (option.kind == DebugOption::Kind::Number) {
        auto& field = control.AddComponent<engine::InputField>();
        field.SetTargetGraphic(&image);
        field.SetTextComponent(row.value.Get());
        // Sets the starting text without raising a change notification, as filling in the value is
        // no edit.
        field.SetTextWithoutNotify(option.ValueText());
        field.OnEndEdit().AddListener([this, &option](const std::string& text) { Edit(option, text); });
        row.field = &field;
    } else {
        auto& button = control.AddComponent<ui::VornButton>();
        button.SetTargetGraphic(&image);
        button.OnClick().AddListener([this, &option] { Press(option); });
        row.button = &button;
    }
    rows_.push_back(std::move(row));
}

void DebugConsolePanel::Press(const DebugOption& option) {
    switch (option.kind) {
        case DebugOption::Kind::Toggle:
            // Flips the value read now, not the one on the label, so a press is right even after
            // the option was changed elsewhere.
            option.set(option.get() != 0 ? 0 : 1);
            break;
        case DebugOption::Kind::Choice:
            // An empty list would make the remainder below a division by zero.
            if (!option.choices.empty()) {
                // Steps to the next choice and wraps: with three, index 2 gives (2 + 1) % 3 = 0.
                // An unknown index of -1 also leads to 0.
                option.set((option.get() + 1) % static_cast<std::int64_t>(option.choices.size()));
            }
            break;
        case DebugOption::Kind::Operation:
            option.run();
            break;
        // Number rows have no button; their input arrives through Edit.
        case DebugOption::Kind::Number:
            break;
    }
    // Shows the state as it is when the callback returns. Work that an operation leaves running is
    // not waited for.
    Refresh();
}

void DebugConsolePanel::Edit(const DebugOption& option, const std::string& text) {
    // Composes a text command, so a typed number passes the same checks as one from the command
    // line. "12a" is refused and the option keeps its value.
    if (auto refused = console_->Execute(option.name + "=" + text)) {
        engine::Log::Error("[DBG] " + *refused);
    }
    Refresh();
}

void DebugConsolePanel::Refresh() {
    for (Row& row : rows_) {
        if (row.option == nullptr || !row.option->IsProperty()) {
            continue;
        }
        const std::string text = row.option->ValueText();
        if (engine::InputField* field = row.field.Get()) {
            // A field being typed in is left alone, or a refresh caused by another control would
            // overwrite the unfinished text.
            if (!field->IsFocused()) {
                field->SetTextWithoutNotify(text);
            }
        } else if (engine::Text* value = row.value.Get()) {
            value->SetText(text);
        }
        if (engine::Text* value = row.value.Get()) {
            // Brings a toggle's colour in line with its new state; the other kinds get the same
            // colour again.
            if (auto* image = value->GetGameObject().Parent()->GetComponent<engine::Image>()) {
                image->SetColor(ControlColor(*row.option));
            }
        }
    }
}

// Reads the controls and not the options, so it reports what is on screen, including a value that
// has changed since the last Refresh.
std::vector<std::string> DebugConsolePanel::Lines() const {
    std::vector<std::string> lines;
    for (const Row& row : rows_) {
        if (row.option == nullptr) {
            lines.push_back("# " + row.heading);
        } else if (row.option->IsProperty()) {
            const engine::InputField* field = row.field.Get();
            const engine::Text* value = row.value.Get();
            lines.push_back(row.option->name + ": " +
                            (field != nullptr   ? field->GetText()
                             : value != nullptr ? value->GetText()
                                                : ""));
        } else {
            lines.push_back(row.option->name);
        }
    }
    return lines;
}

// Null for an unknown name and for a number option, which has a field instead. Names are unique in
// the console, so the first match is the only one.
ui::VornButton* DebugConsolePanel::ButtonOf(const std::string& name) const {
    for (const Row& row : rows_) {
        if (row.option != nullptr && row.option->name == name) {
            return row.button.Get();
        }
    }
    return nullptr;
}

// Null for an unknown name and for toggles, choices and operations, whose rows have a button.
engine::InputField* DebugConsolePanel::FieldOf(const std::string& name) const {
    for (const Row& row : rows_) {
        if (row.option != nullptr && row.option->name == name) {
            return row.field.Get();
        }
    }
    return nullptr;
}

void DebugConsolePanel::Awake() {
    ui::UIElement::Awake();
    engine::Input::EnsureSampling();
}

// The hide step below switches off the canvas and the scrolling, not this component, so the key
// can still be polled to bring the panel back.
void DebugConsolePanel::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F12)) {
        Toggle();
    }
}

// Starts the transition and returns without waiting for it to end.
void DebugConsolePanel::Toggle() {
    (IsActive() ? Hide() : Show()).Forget();
}

engine::Task<> DebugConsolePanel::OnShowStarted() {
    co_await ui::UIElement::OnShowStarted();
    // Runs before the canvas is enabled, so the panel does not appear with values from its last
    // showing.
    Refresh();
    if (engine::Canvas* canvas = canvas_.Get()) {
        canvas->SetEnabled(true);
    }
    // The list opens at its top the first time; later shows keep where the tester left it. The
    // content hangs from the list's top edge, so its top is position 0 whatever the list's size.
    if (engine::ScrollRect* scroll = scroll_.Get()) {
        if (engine::RectTransform* content = scroll->Content(); content != nullptr && !shownBefore_) {
            content->SetAnchoredPosition({0.0f, 0.0f});
        }
        scroll->SetEnabled(true);
    }
    shownBefore_ = true;
}

engine::Task<> DebugConsolePanel::OnHideComplete() {
    co_await ui::UIElement::OnHideComplete();
    // Hidden, the list's rectangles are not laid out, so the scrolling must not clamp against them.
    if (engine::ScrollRect* scroll = scroll_.Get()) {
        scroll->SetEnabled(false);
    }
    if (engine::Canvas* canvas = canvas_.Get()) {
        canvas->SetEnabled(false);
    }
}

}  // namespace app
