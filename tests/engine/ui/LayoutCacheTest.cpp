// A canvas lays out again only when something its layout reads changed, and rectangles are
// cached; each test changes one input after a frame laid the canvas out and checks that the next
// frame's layout, rectangles and hits follow it.
#include "UiTestSupport.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

using LayoutCache = UiTest;

// A column of three items, placed by a vertical layout group deep in the canvas.
struct Column {
    GameObject* holder = nullptr;
    VerticalLayoutGroup* layout = nullptr;
    std::vector<Image*> items;
};

TEST_F(LayoutCache, ChangesDeepInACanvasReachTheNextFramesLayoutAndHits) {
    GameObject* parent = &canvas_->GetGameObject();
    for (int d = 0; d < 12; ++d) {
        GameObject& level = GameObject::Create("level" + std::to_string(d), parent);
        RectTransform::Of(level).SetFullScreenAnchors();
        parent = &level;
    }
    Column column;
    Image& box = MakeImage("column", *parent, {0, 0}, {200, 600});
    column.holder = &box.GetGameObject();
    column.layout = &column.holder->AddComponent<VerticalLayoutGroup>();
    for (int i = 0; i < 3; ++i) {
        column.items.push_back(&MakeImage("item", *column.holder, {0, 0}, {200, 100}));
    }
    Step();
    auto top = [](Image* image) { return image->GetRectTransform().WorldRect().YMax(); };
    // The column spans 900..1500 on screen; items stack down from its top.
    EXPECT_NEAR(top(column.items[1]), 1400.0f, 1e-3f);

    struct Case {
        const char* name;
        std::function<void()> change;
        float secondTop;
    };
    const Case cases[] = {
        {"spacing", [&] { column.layout->SetSpacing(10); }, 1390.0f},
        {"first item taller",
         [&] {
             column.items[0]->GetRectTransform().SetSizeDelta({200, 150});
         },
         1340.0f},
        {"first item hidden", [&] { column.items[0]->GetGameObject().SetActive(false); }, 1500.0f},
        {"first item back", [&] { column.items[0]->GetGameObject().SetActive(true); }, 1340.0f},
        {"order swapped", [&] { column.items[1]->GetGameObject().SetAsFirstSibling(); }, 1500.0f},
        {"column moved up",
         [&] {
             column.holder->GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});
         },
         1600.0f},
        {"a level above moved",
         [&] {
             RectTransform::Of(*column.holder->Parent()).SetAnchoredPosition({0, -50});
         },
         1550.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Step();
        EXPECT_NEAR(top(column.items[1]), c.secondTop, 1e-3f);
        // A tap at the item's new centre finds it.
        Rect r = column.items[1]->GetRectTransform().WorldRect();
        PointerEventData data(system_);
        data.position = r.Center();
        std::vector<RaycastResult> hits;
        system_->RaycastAll(data, hits);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject.Get(), &column.items[1]->GetGameObject());
    }
}

TEST_F(LayoutCache, TheRootCanvasFollowsTheScreenAndItsHolder) {
    Image& corner = MakeImage("corner", canvas_->GetGameObject(), {0, 0}, {100, 100});
    RectTransform::Of(corner.GetGameObject()).SetFixed({1, 1}, {100, 100}, {-50, -50});
    Step();
    EXPECT_NEAR(corner.GetRectTransform().WorldRect().XMax(), 1080.0f, 1e-3f);
    Screen::SetResolution(1200, 2400);
    Step();
    EXPECT_NEAR(corner.GetRectTransform().WorldRect().XMax(), 1200.0f, 1e-3f);
    // Moving the canvas itself is undone by the next layout, which keeps it over the screen.
    canvas_->GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_NEAR(corner.GetRectTransform().WorldRect().XMax(), 1200.0f, 1e-3f);
    // A scaler setting changes the scale at the next frame.
    CanvasScaler* scaler = canvas_->GetComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetConstantScaleFactor(2.0f);
    Step();
    EXPECT_NEAR(corner.GetRectTransform().WorldRect().width, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
