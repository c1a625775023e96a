/*
 * Drives the UI controls as a player and as game code would: simulated pointer and keyboard input
 * is queued, a step lets the event system deliver it, and the test reads back the control's state
 * and the events its listeners recorded. Setters called from code take effect without a step in
 * most cases; layout needs a forced canvas update instead. Positions are offsets from the screen
 * centre, where the controls are placed, so expected values follow from the sizes given to
 * MakeImage.
 */
#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using Controls = UiTest;

TEST_F(Controls, ASliderKeepsItsValueInRangeAndReportsRealChanges) {
    Image& back = MakeImage("slider", canvas_->GetGameObject(), {0, 0}, {1000, 100});
    Slider& slider = back.GetGameObject().AddComponent<Slider>();
    slider.SetMinValue(10.0f);
    slider.SetMaxValue(20.0f);
    std::vector<float> changes;
    slider.OnValueChanged().AddListener([&changes](float v) { changes.push_back(v); });

    struct Case {
        float set;
        float value;
        float normalized;
    };
    const Case cases[] = {
        {15.0f, 15.0f, 0.5f}, {25.0f, 20.0f, 1.0f}, {-3.0f, 10.0f, 0.0f}, {12.5f, 12.5f, 0.25f}};
    for (const Case& c : cases) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.normalized) << c.set;
    }
    // Listeners get the clamped value, 20 rather than 25, and one event per change.
    EXPECT_EQ(changes, (std::vector<float>{15.0f, 20.0f, 10.0f, 12.5f}));
    slider.SetValue(12.5f);  // no change, no event
    // Changes the value to 18, as the check after SetWholeNumbers shows, without adding an event.
    slider.SetValueWithoutNotify(18.0f);
    EXPECT_EQ(changes.size(), 4u);

    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.Value(), 18.0f);
    slider.SetValue(13.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 13.0f);
    slider.SetMaxValue(12.0f);  // a lower maximum pulls the value in
    EXPECT_FLOAT_EQ(slider.Value(), 12.0f);

    // A press on the slider's rectangle sets the value from the pointer, clamped at the ends.
    slider.SetWholeNumbers(false);
    // The maximum was lowered to 12 above. With the range back at 10 to 20, and whole numbers off
    // so that 17.5 is not rounded, the press at 750 of 1000 units gives 10 + 0.75 * 10.
    slider.SetMaxValue(20.0f);
    In().Press(Centre() + Vector2{250, 0});  // three quarters along
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 17.5f);
    // 900 is past the right edge at 500: the drag goes on outside the rectangle and the value
    // stops at the maximum.
    In().MoveMouse(Centre() + Vector2{900, 0});
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 20.0f);
    In().Release(Centre());
    Step();
}

TEST_F(Controls, TheValidatorDropsCharactersAndTheLimitCutsTheText) {
    Image& box = MakeImage("field", canvas_->GetGameObject(), {0, 0}, {600, 100});
    InputField& field = box.GetGameObject().AddComponent<InputField>();
    // Digits only, and the text upper-cased by returning another character.
    field.SetValidator([](const std::string&, int, char32_t c) -> char32_t {
        if (c >= U'a' && c <= U'z') {
            return c - U'a' + U'A';
        }
        // Returning U'\0' drops the character, so "a-1 b!" keeps a, 1 and b, the letters
        // upper-cased above.
        return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ? c : U'\0';
    });
    std::vector<std::string> changes;
    field.OnValueChanged().AddListener([&changes](const std::string& t) { changes.push_back(t); });
    field.Append("a-1 b!");
    EXPECT_EQ(field.GetText(), "A1B");
    field.Append("?!");  // every character dropped: nothing changes
    // One event for the whole Append, not one per character.
    EXPECT_EQ(changes, (std::vector<std::string>{"A1B"}));

    field.SetCharacterLimit(5);
    field.Append("cdef");
    EXPECT_EQ(field.GetText(), "A1BCD");

    // Typing reaches the field only while it is focused; Return submits.
    std::vector<std::string> submitted;
    field.OnSubmit().AddListener([&submitted](const std::string& t) { submitted.push_back(t); });
    field.SetText("");
    // The validator would let this through as X, so the empty text below is due to the missing
    // focus alone.
    In().Type("x");
    Step();
    EXPECT_EQ(field.GetText(), "");
    Tap(Centre());
    EXPECT_TRUE(field.IsFocused());
    In().Type("7q");
    Step();
    In().KeyDown(KeyCode::Backspace);
    Step();
    In().KeyUp(KeyCode::Backspace);
    // Backspace has left "7". The 9 and Return arrive in the same frame, and the submitted "79"
    // shows that typed characters are applied before Return submits.
    In().Type("9");
    In().KeyDown(KeyCode::Return);
    Step();
    EXPECT_EQ(submitted, (std::vector<std::string>{"79"}));
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(Controls, TheLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    Image& box = MakeImage("field", canvas_->GetGameObject(), {0, 0}, {600, 100});
    InputField& field = box.GetGameObject().AddComponent<InputField>();
    field.SetCharacterLimit(3);
    // The literal is split because a hex escape takes in as many hex digits as follow: "\x80b"
    // would be read as one escape, swallowing the b.
    field.SetText(
        "a\xF0\x9F\x98\x80"
        "b");  // a, one emoji (2 units), b
    EXPECT_EQ(field.GetText(), "a\xF0\x9F\x98\x80");
    // A lower limit cuts the existing text at once. After a, one unit is left, too little for the
    // emoji's two, so it goes whole instead of leaving half a surrogate pair.
    field.SetCharacterLimit(2);
    EXPECT_EQ(field.GetText(), "a");
}

class ScrollFixture : public UiTest {
protected:
    // The base SetUp comes first, as it makes the canvas used here. Content is pinned by its
    // top-left corner to that of the view, so its anchored y runs from 0 at the top to 1400 - 400
    // = 1000 at the bottom, while the normalized position runs from 1 down to 0.
    void SetUp() override {
        UiTest::SetUp();
        Image& view = MakeImage("view", canvas_->GetGameObject(), {0, 0}, {400, 400});
        scroll_ = &view.GetGameObject().AddComponent<ScrollRect>();
        GameObject& content = GameObject::Create("content", &view.GetGameObject());
        content_ = &RectTransform::Of(content);
        content_->SetPivot({0.0f, 1.0f});
        content_->SetFixed({0.0f, 1.0f}, {400, 1400});  // 1000 hidden below the view
        scroll_->SetContent(content_);
        scroll_->SetHorizontal(false);
        scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
        scroll_->OnValueChanged().AddListener([this](Vector2 p) { positions_.push_back(p); });
    }
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    // Positions reported by the scroll area, in order; the tests read its size to count reports.
    std::vector<Vector2> positions_;
};

TEST_F(ScrollFixture, MovesMadeByCodeAreReported) {
    Step();
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1.0f, 1e-4f);  // showing the top
    EXPECT_TRUE(positions_.empty());

    // Half of the 1000 hidden units gives a normalized position of 0.5. The scroll area notices a
    // direct move during its next frame, so nothing is reported until the step.
    content_->SetAnchoredPosition({0, 500});  // moved directly, not through the scroll area
    EXPECT_TRUE(positions_.empty());
    Step();
    ASSERT_EQ(positions_.size(), 1u);
    EXPECT_NEAR(positions_[0].y, 0.5f, 1e-4f);
    Step(3);
    EXPECT_EQ(positions_.size(), 1u);  // no move, no report

    scroll_->SetVerticalNormalizedPosition(0.0f);  // reported at once
    ASSERT_EQ(positions_.size(), 2u);
    EXPECT_NEAR(content_->AnchoredPosition().y, 1000.0f, 1e-3f);
}

TEST_F(ScrollFixture, DraggingMovesTheContentAndClampedMovementStopsAtTheEnd) {
    Vector2 start = Centre();
    In().Press(start);
    Step();
    for (int i = 1; i <= 4; ++i) {
        // The content follows the pointer one to one: four moves of 100 give 400, the move that
        // began the drag included.
        In().MoveMouse(start + Vector2{0, 100.0f * static_cast<float>(i)});
        Step();
    }
    EXPECT_TRUE(scroll_->IsDragging());
    EXPECT_NEAR(content_->AnchoredPosition().y, 400.0f, 1e-3f);
    In().MoveMouse(start + Vector2{0, 3000});
    Step();
    EXPECT_NEAR(content_->AnchoredPosition().y, 1000.0f, 1e-3f);
    In().Release(start + Vector2{0, 3000});
    Step();
    EXPECT_FALSE(scroll_->IsDragging());
    EXPECT_FALSE(positions_.empty());
}

TEST_F(ScrollFixture, AFlingGlidesOnAndSlowsToAStopInsideTheContent) {
    Vector2 start = Centre();
    In().Press(start);
    Step();
    for (int i = 1; i <= 3; ++i) {
        In().MoveMouse(start + Vector2{0, 40.0f * static_cast<float>(i)});
        Step();
    }
    In().Release(start + Vector2{0, 120});
    Step();
    float released = content_->AnchoredPosition().y;
    EXPECT_GT(scroll_->Velocity().y, 0.0f);
    Step(10);
    float glided = content_->AnchoredPosition().y;
    EXPECT_GT(glided, released);
    int frames = 0;
    // The test is for exactly 0, so the speed has to be brought to a real stop, not just decay
    // towards it. The cap turns a glide that does not stop into a failure instead of a hang.
    while (scroll_->Velocity().y != 0.0f && frames < 2000) {
        Step();
        ++frames;
    }
    EXPECT_LT(frames, 2000);
    float y = content_->AnchoredPosition().y;
    EXPECT_GE(y, glided);
    EXPECT_LE(y, 1000.0f + 1e-3f);
    Step(10);
    EXPECT_FLOAT_EQ(content_->AnchoredPosition().y, y);
}

// Swallows vertical drags so an enclosing list could take them instead.
class LockedScroll : public ScrollRect {
public:
    // Counts drags begun, not frames dragged; OnDrag leaves it alone.
    int swallowed = 0;
    void OnBeginDrag(PointerEventData&) override { ++swallowed; }
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override {}
};

TEST_F(Controls, AScrollSubclassCanSwallowDrags) {
    Image& view = MakeImage("view", canvas_->GetGameObject(), {0, 0}, {400, 400});
    LockedScroll& scroll = view.GetGameObject().AddComponent<LockedScroll>();
    GameObject& content = GameObject::Create("content", &view.GetGameObject());
    RectTransform& rect = RectTransform::Of(content);
    rect.SetFixed({0.5f, 0.5f}, {400, 2000});
    scroll.SetContent(&rect);
    In().Press(Centre());
    Step();
    // The content is 2000 high in a view of 400, so a drag of 200 would have room to move it. It
    // stays at 0 because the overrides do not call the base class.
    In().MoveMouse(Centre() + Vector2{0, 200});
    Step();
    In().Release(Centre() + Vector2{0, 200});
    Step();
    EXPECT_EQ(scroll.swallowed, 1);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(Controls, AToggleFlipsOnClickAndCanBeSetSilently) {
    Image& box = MakeImage("toggle", canvas_->GetGameObject(), {0, 0}, {100, 100});
    Toggle& toggle = box.GetGameObject().AddComponent<Toggle>();
    Image& mark = MakeImage("mark", box.GetGameObject(), {0, 0}, {50, 50});
    toggle.SetCheckmark(&mark);
    std::vector<bool> changes;
    toggle.OnValueChanged().AddListener([&changes](bool on) { changes.push_back(on); });
    Tap(Centre());
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.Enabled());
    // The checkmark follows the state even when no event is sent.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.Enabled());
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(Controls, MasksLimitWhereTheirChildrenCanBeHit) {
    Image& panel = MakeImage("panel", canvas_->GetGameObject(), {0, 0}, {200, 200});
    panel.SetRaycastTarget(false);
    Image& wide = MakeImage("wide", panel.GetGameObject(), {0, 0}, {1000, 1000});
    // A child of the canvas, not of the panel, and without a graphic: it just marks an area of 100
    // x 100 around (300, 0).
    GameObject& hole = GameObject::Create("hole", &canvas_->GetGameObject());
    RectTransform::Of(hole).SetFixed({0.5f, 0.5f}, {100, 100}, {300, 0});

    auto hitsWide = [&](Vector2 offset) {
        auto hits = system_->RaycastAll(Centre() + offset);
        return !hits.empty() && hits.front().gameObject.Get() == &wide.GetGameObject();
    };
    // The child reaches 500 units from the centre, well beyond the panel's 100, and without a mask
    // it can be hit out there.
    EXPECT_TRUE(hitsWide({300, 0}));
    RectMask2D& rectMask = panel.GetGameObject().AddComponent<RectMask2D>();
    EXPECT_TRUE(hitsWide({50, 0}));
    EXPECT_FALSE(hitsWide({300, 0}));
    // Switched off so that the cutout is tested alone; the rectangle mask would go on blocking
    // (300, 0) and (300, 200).
    rectMask.SetEnabled(false);

    CutoutMask& cutout = panel.GetGameObject().AddComponent<CutoutMask>();
    cutout.SetFitTarget(&RectTransform::Of(hole));
    EXPECT_FALSE(hitsWide({300, 0}));  // in the hole: the tap passes through
    EXPECT_TRUE(hitsWide({300, 200}));
    // Without a target there is no hole, and the same point hits again.
    cutout.SetFitTarget(nullptr);
    EXPECT_TRUE(hitsWide({300, 0}));
}

TEST_F(Controls, LayoutGroupsPlaceChildrenInOrder) {
    Image& row = MakeImage("row", canvas_->GetGameObject(), {0, 0}, {500, 100});
    HorizontalLayoutGroup& layout = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetPadding({10, 10, 0, 0});
    layout.SetSpacing(5);
    std::vector<Image*> items;
    for (float w : {100.0f, 200.0f, 100.0f}) {
        items.push_back(&MakeImage("item", row.GetGameObject(), {0, 0}, {w, 100}));
    }
    // Runs the layout now, so the rectangles can be read without stepping a frame.
    Canvas::ForceUpdateCanvases();
    // Left edges at 10, 115, 320 from the row's left edge (row spans 290..790 on screen).
    const float left[] = {300.0f, 405.0f, 610.0f};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_NEAR(items[i]->GetRectTransform().WorldRect().x, left[i], 1e-3f) << i;
    }

    Image& grid = MakeImage("grid", canvas_->GetGameObject(), {0, 600}, {330, 400});
    GridLayoutGroup& cells = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    cells.SetCellSize({100, 100});
    cells.SetSpacing({10, 10});
    for (int i = 0; i < 4; ++i) {
        MakeImage("cell", grid.GetGameObject(), {0, 0}, {1, 1});
    }
    // Three cells and two gaps take 320 of the 330 units; a fourth would need 430.
    EXPECT_EQ(cells.ColumnCount(4), 3);
    Canvas::ForceUpdateCanvases();
    // The fourth cell wraps to the first column of the second row, one cell and one gap, 110
    // units, below the grid's top.
    Rect fourth = RectTransform::Of(grid.GetGameObject().GetChild(3)).WorldRect();
    Rect gridRect = grid.GetRectTransform().WorldRect();
    EXPECT_NEAR(fourth.x, gridRect.x, 1e-3f);
    EXPECT_NEAR(fourth.YMax(), gridRect.YMax() - 110.0f, 1e-3f);
}

TEST_F(Controls, LocalizedTextReformatsWhenAVariableChanges) {
    GameObject& label = GameObject::Create("label", &canvas_->GetGameObject());
    Text& text = label.AddComponent<Text>();
    LocalizedText& localized = label.AddComponent<LocalizedText>();
    StringTable::Set("UI", "level", "Level {n} of {name}");
    localized.SetEntry("UI", "level");
    // The entry is set before its variables exist; adding them fills in the text.
    IntVariable& n = localized.AddIntVariable("n", 3);
    localized.AddStringVariable("name", "Forest");
    EXPECT_EQ(text.GetText(), "Level 3 of Forest");
    // The reference must stay valid although another variable was added after it. The new value
    // shows in the text without a step.
    n.SetValue(4);
    EXPECT_EQ(text.GetText(), "Level 4 of Forest");
    EXPECT_EQ(localized.FindVariable("missing"), nullptr);
    localized.SetEntry("UI", "absent");
    // A key the table lacks is shown as the key itself.
    EXPECT_EQ(text.GetText(), "absent");
    // The table is static and would carry its entry into later tests.
    StringTable::Clear();
}

TEST_F(Controls, BestFitPicksTheLargestSizeThatFits) {
    GameObject& label = GameObject::Create("label", &canvas_->GetGameObject());
    RectTransform::Of(label).SetFixed({0.5f, 0.5f}, {100, 30});
    Text& text = label.AddComponent<Text>();
    text.SetText("abcd");
    // The height of 30 decides the first case: size 40 would be 80 wide, within the 100, but too
    // tall.
    text.SetBestFitRange(10, 40);
    text.SetBestFit(true);
    // Monospace estimate: 4 characters at size s are 2s wide and s tall: 30 fits, 31 does not.
    EXPECT_EQ(text.ResolvedFontSize(), 30);
    // At size 10 a line holds 20 of these characters, so 200 need ten lines, 100 units high in a
    // box of 30. Nothing in the range fits and the minimum is used.
    text.SetText(std::string(200, 'x'));
    EXPECT_EQ(text.ResolvedFontSize(), 10);
}

}  // namespace
}  // namespace engine
