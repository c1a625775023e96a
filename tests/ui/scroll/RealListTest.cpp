// A real list on the headless player: a vertical list of 10,000 items of two kinds in a popup
// shown through the UI manager, dragged by injected pointer input, flung, and jumped to item 5000,
// which an offscreen frame then shows on the centre line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/RectMask2D.h"
#include "tests/ui/core/UIFixture.h"
#include "ui/scroll/ItemViewProvider.h"
#include "ui/scroll/ItemViewTyped.h"
#include "ui/scroll/VerticalScrollView.h"

namespace uitest {
namespace {

// Opens a popup holding one vertical list and drives it with injected pointer input while stepping
// the player's frames. RowProvider picks a template by the class of each item, and the list fills
// the resulting RowView with that item's value, which decides its colour. ListPopupTemplate builds
// the hierarchy and stores the list in the popup, where the test picks it up. The four colours
// differ clearly, so one pixel read back from the rendered frame tells which kind of row covers
// that point.
struct ListColors {
    static constexpr engine::Color Background{0.05f, 0.05f, 0.05f, 1.0f};
    static constexpr engine::Color Short{0.3f, 0.3f, 0.3f, 1.0f};
    static constexpr engine::Color Tall{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr engine::Color Marker{0.9f, 0.1f, 0.1f, 1.0f};
};
constexpr int kItems = 10000;
// An even index, so the marked item is a ShortRow, 100 units high. The pixel checks at the end of
// the test depend on that height.
constexpr int kMarked = 5000;

struct ShortRow : ui::IItemData {
    ENGINE_TYPE_NAME(ShortRow)
    explicit ShortRow(int v) : value(v) {}
    int value;
};
struct TallRow : ui::IItemData {
    ENGINE_TYPE_NAME(TallRow)
    explicit TallRow(int v) : value(v) {}
    int value;
};

template <class T>
class RowView : public ui::ItemViewTyped<T> {
public:
    engine::Color color;
    void SetVisibility(bool isVisible) override { this->GetGameObject().SetActive(isVisible); }

protected:
    void UpdateContent(const T& data) override {
        // Both cases set a colour because views are reused: a view that showed the marked item
        // would otherwise stay red on its next item.
        this->template GetComponent<engine::Image>()->SetColor(data.value == kMarked ? ListColors::Marker
                                                                                     : color);
    }
};

template <class T>
std::shared_ptr<const engine::GameObjectTemplate> RowTemplate(const char* name, float height,
                                                              engine::Color color) {
    // The lambda keeps the bare name pointer, so the name must outlive the template; the callers
    // pass string literals.
    return engine::GameObjectTemplate::FromBuilder(
        name, [name, height, color](const engine::LoadContext&) -> engine::GameObject& {
            auto& object = engine::GameObject::Create(name);
            engine::RectTransform::Of(object).SetFixed({0.5f, 0.5f}, {400.0f, height});
            object.AddComponent<engine::Image>();
            object.AddComponent<RowView<T>>().color = color;
            return object;
        });
}

class RowProvider : public ui::ItemViewProvider {
protected:
    std::shared_ptr<const engine::GameObjectTemplate> GetTemplate(const ui::IItemData& data) override {
        // Function statics, so each template is made on the first call and every later call
        // returns the same one.
        static const auto shortRow = RowTemplate<ShortRow>("ShortRow", 100.0f, ListColors::Short);
        static const auto tallRow = RowTemplate<TallRow>("TallRow", 150.0f, ListColors::Tall);
        // typeid on the reference gives the class of the actual item; anything other than a
        // ShortRow gets the tall template.
        return typeid(data) == typeid(ShortRow) ? shortRow : tallRow;
    }
};

class ListPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(ListPopup)
public:
    engine::Ref<ui::VerticalScrollView> list;

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

engine::GameObject& ListPopupTemplate() {
    auto& object = PopupTemplate<ListPopup>("ListPopup");
    auto& listObject = engine::GameObject::Create("List", &object);
    engine::RectTransform::Of(listObject).SetFixed({0.5f, 0.5f}, {400.0f, 1000.0f});
    listObject.AddComponent<engine::Image>().SetColor(ListColors::Background);
    auto& viewport = engine::GameObject::Create("Viewport", &listObject);
    engine::RectTransform::Of(viewport).SetFullScreenAnchors();
    viewport.AddComponent<engine::RectMask2D>();
    auto& content = engine::GameObject::Create("Content", &viewport);
    // Stretched across the viewport's width and hung from its top edge with the pivot on top, so
    // the anchored y is the distance scrolled and grows as the content moves up. The height starts
    // at zero and comes from the list.
    engine::RectTransform::Of(content).SetPlacement({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    listObject.AddComponent<RowProvider>();
    auto& list = listObject.AddComponent<ui::VerticalScrollView>();
    list.SetContent(&engine::RectTransform::Of(content));
    list.SetViewport(&engine::RectTransform::Of(viewport));
    list.SetHorizontal(false);
    object.GetComponent<ListPopup>()->list = &list;
    return object;
}

class RealListTest : public UITest {
protected:
    // Must stay declared before the frame renderer, which is constructed from it.
    engine::OffscreenRenderer output{W, H};
    engine::FrameRenderer frame{output};

    std::vector<std::string> ExtraCatalogEntries() const override {
        return {R"({"key": "ListPopup", "type": "Template"})"};
    }
    void SetUp() override {
        UITest::SetUp();
        RegisterTemplate("ListPopup", []() -> engine::GameObject& { return ListPopupTemplate(); });
        frame.AttachToLoop();
    }

    bool IsMarker(int x, int y) {
        std::vector<std::uint8_t> pixels = output.ReadPixels();
        // Input counts y from the bottom while the pixel rows run from the top, hence the flip;
        // each pixel takes four bytes.
        std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
        // The marker colour in bytes: 0.9 * 255 is about 230 and 0.1 * 255 about 26, with 4 steps
        // of tolerance for rounding.
        return std::abs(pixels[i] - 230) <= 4 && std::abs(pixels[i + 1] - 26) <= 4 &&
               std::abs(pixels[i + 2] - 26) <= 4;
    }
    // Items overlapping the viewport at the content's current place.
    static int Overlapping(const ui::VerticalScrollView& list) {
        float a = list.Content()->AnchoredPosition().y;
        int count = 0;
        for (const ui::ItemViewData& item : list.ViewsData()) {
            // Both comparisons include equality, so an item that only touches an edge counts. At
            // position 0 with a height of 1000, item 8 starts at exactly 1000 and makes the count
            // nine.
            count += (item.Min().y <= a + list.ViewportHeight() && item.Max().y >= a) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(RealListTest, TenThousandItemsScrollByDragFlingAndJumpWithABoundedWindow) {
    engine::Ref<ListPopup> popup = Show<ListPopup>();
    ASSERT_TRUE(popup);
    ui::VerticalScrollView& list = *popup->list;
    std::vector<std::shared_ptr<ui::IItemData>> items;
    for (int i = 0; i < kItems; ++i) {
        items.push_back(i % 2 == 0 ? std::shared_ptr<ui::IItemData>(std::make_shared<ShortRow>(i))
                                   : std::make_shared<TallRow>(i));
    }
    list.Initialize(items);
    // 5000 pairs of 100 + 150 units give 1,250,000, which a float holds exactly.
    EXPECT_FLOAT_EQ(kItems / 2 * 250.0f, list.ContentRect().height);
    player.StepFrame();

    // A quick upward drag, released while moving: the content flings on and slows down.
    engine::Input::Injected().Press({270, 400});
    player.StepFrame();
    for (int step = 1; step <= 6; ++step) {
        engine::Input::Injected().MoveMouse({270, 400.0f + 70.0f * static_cast<float>(step)});
        player.StepFrame();
    }
    engine::Input::Injected().Release({270, 820});
    // Read before the next step, so this is where the drag left the content, without any movement
    // from the fling.
    const float released = list.Content()->AnchoredPosition().y;
    EXPECT_GT(released, 500.0f);  // about 420 pixels at half scale
    int maxExtra = 0;
    for (int i = 0; i < 600; ++i) {
        player.StepFrame();
        // Sampled on each frame of the fling, because surplus views could appear in passing and be
        // gone once the list rests.
        maxExtra = std::max(maxExtra, list.ActiveItemsCount() - Overlapping(list));
        if (list.Velocity().y == 0.0f) {
            break;
        }
    }
    EXPECT_EQ(0.0f, list.Velocity().y);
    EXPECT_GT(list.Content()->AnchoredPosition().y, released + 100.0f);
    EXPECT_LE(maxExtra, 2);

    // Item 5000 follows 2500 pairs, so it spans 625,000 to 625,100. Putting its centre, 625,050,
    // on the middle of the 1000-unit viewport takes a content position of 624,550.
    list.ScrollToItem(kMarked);
    player.StepFrame();
    EXPECT_EQ(kMarked, list.FindClosestItemToCenter());
    EXPECT_TRUE(IsMarker(270, 600));
    EXPECT_TRUE(IsMarker(200, 610));
    // 40 pixels from the centre line is 80 units, past the row's half height of 50, so the point
    // falls in a tall neighbour.
    EXPECT_FALSE(IsMarker(270, 640));  // the marked row is 50 pixels high
    EXPECT_FALSE(IsMarker(270, 560));
    EXPECT_LE(list.ActiveItemsCount() - Overlapping(list), 2);
}

}  // namespace
}  // namespace uitest
