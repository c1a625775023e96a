// The recycling scroll view on stepped frames: layout, the window moving forward and backward,
// long jumps and their rebuild, the clamps at the ends, animated scrolls, snapping, the controls'
// search, pooling by data class, re-initialisation and the relative positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/tween/TweenManager.h"
#include "tests/ui/scroll/ScrollTestSupport.h"
#include "ui/scroll/PoolableScrollControls.h"
#include "ui/scroll/ScrollSnapping.h"

namespace ui {
namespace {

using namespace test;
constexpr double kFrame = 1.0 / 60.0;

class ScrollViewTest : public ::testing::Test {
protected:
    void TearDown() override { engine::TweenManager::Reset(); }

    // A vertical list of `count` items 100 high in a 200 x 300 viewport.
    TestList Vertical(int count, engine::Vector2 viewport = {200, 300}) {
        TestList list = MakeList<VerticalScrollView>(viewport, {200, 100}, {200, 250});
        list.view->Initialize(SmallItems(count));
        return list;
    }
    void MoveTo(TestList& list, engine::Vector2 position) {
        list.content->SetAnchoredPosition(position);
        player_.StepFrame(kFrame);  // the scroll area reports the move in late update
    }

    engine::Player player_;
};

TEST_F(ScrollViewTest, HorizontalLayoutPlacesCentresAndSizesTheContent) {
    TestList list = MakeList<HorizontalScrollView>({1000, 200}, {100, 80}, {200, 80});
    list.view->SetPaddings(10);
    list.view->SetItemSpacing(5);
    list.view->Initialize(
        {std::make_shared<SmallData>(0), std::make_shared<LargeData>(1), std::make_shared<SmallData>(2)});
    const auto& data = list.view->ViewsData();
    ASSERT_EQ(3u, data.size());
    struct Row {
        float centre, min, max;
    };
    const Row rows[] = {{60, 10, 110}, {215, 115, 315}, {370, 320, 420}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(rows[i].centre, data[i].Position().x) << i;
        EXPECT_FLOAT_EQ(rows[i].min, data[i].Min().x) << i;
        EXPECT_FLOAT_EQ(rows[i].max, data[i].Max().x) << i;
        EXPECT_FLOAT_EQ(0.0f, data[i].Position().y);
    }
    EXPECT_FLOAT_EQ(430.0f, list.content->GetRect().width);
    EXPECT_FLOAT_EQ(430.0f, list.view->ContentRect().width);
    // Every item fits: all three are live, each placed on its centre and showing its data.
    EXPECT_EQ(Range(0, 2), LiveIndices(*list.view));
    auto* large = static_cast<LargeView*>(list.view->ActiveElements().at(1).Get());
    EXPECT_EQ(1, large->shown);
    EXPECT_FLOAT_EQ(215.0f - 215.0f, large->Rect().AnchoredPosition().x);
}

TEST_F(ScrollViewTest, MovesKeepOneItemPastTheEdgeInTheDirectionOfTravel) {
    TestList list = Vertical(20);
    // Items span [100k, 100k + 100]; the window [0, 300]. Item 3 touches the edge and keeps a view.
    EXPECT_EQ(Range(0, 4), LiveIndices(*list.view));
    EXPECT_EQ(0, list.view->TrailIndex());
    EXPECT_EQ(4, list.view->HeadIndex());

    MoveTo(list, {0, 250});  // window [250, 550]: item 6 is the one past the end
    EXPECT_EQ(Range(2, 6), LiveIndices(*list.view));
    MoveTo(list, {0, 150});  // back: item 0 is the one past the start
    EXPECT_EQ(Range(0, 4), LiveIndices(*list.view));
    EXPECT_EQ(5, list.view->ActiveItemsCount());
}

TEST_F(ScrollViewTest, ALongJumpRebuildsAroundTheBisectedItem) {
    TestList list = Vertical(100);
    list.view->ScrollToItem(50);
    EXPECT_FLOAT_EQ(4900.0f, list.content->AnchoredPosition().y);  // item 50's centre on the middle line
    EXPECT_EQ(Range(47, 53), LiveIndices(*list.view));
    player_.StepFrame(kFrame);  // the late update without movement counts as backward
    EXPECT_EQ(Range(47, 52), LiveIndices(*list.view));
    EXPECT_EQ(50, list.view->FindClosestItemToCenter());

    // A viewport showing only the last of three items.
    TestList three = MakeList<VerticalScrollView>({200, 50}, {200, 100}, {200, 100});
    three.view->Initialize(SmallItems(3));
    three.view->ScrollToItem(2);
    EXPECT_FLOAT_EQ(225.0f, three.content->AnchoredPosition().y);
    EXPECT_EQ(Range(1, 2), LiveIndices(*three.view));

    // A single item: a fast move past two viewports rebuilds around it.
    TestList one = MakeList<VerticalScrollView>({200, 30}, {200, 100}, {200, 100});
    one.view->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    one.view->Initialize(SmallItems(1));
    MoveTo(one, {0, 70});
    EXPECT_EQ(std::vector<int>{0}, LiveIndices(*one.view));
    EXPECT_EQ(0, one.view->HeadIndex());
}

TEST_F(ScrollViewTest, JumpsClampAtBothEndsAndIgnoreIndicesOutsideTheItems) {
    TestList list = Vertical(10);
    list.view->ScrollToItem(1);  // its centre is less than half a viewport from the start
    EXPECT_FLOAT_EQ(0.0f, list.content->AnchoredPosition().y);
    list.view->ScrollToItem(9);
    EXPECT_FLOAT_EQ(700.0f, list.content->AnchoredPosition().y);  // content 1000 - viewport 300
    list.view->ScrollToItem(10);
    list.view->ScrollToItem(-1);
    EXPECT_FLOAT_EQ(700.0f, list.content->AnchoredPosition().y);

    TestList row = MakeList<HorizontalScrollView>({300, 100}, {100, 100}, {100, 100});
    row.view->Initialize(SmallItems(10));
    row.view->ScrollToItem(5);
    EXPECT_FLOAT_EQ(-400.0f, row.content->AnchoredPosition().x);  // negative along a horizontal list
    row.view->ScrollToItem(9);
    EXPECT_FLOAT_EQ(-700.0f, row.content->AnchoredPosition().x);
    row.view->ScrollToItem(0);
    EXPECT_FLOAT_EQ(0.0f, row.content->AnchoredPosition().x);
}

TEST_F(ScrollViewTest, AnAnimatedScrollRefusesASecondAndNextPreviousJumpWithoutCallback) {
    TestList list = Vertical(100);
    int first = 0;
    int second = 0;
    list.view->ScrollToItem(40, 0.5f, std::nullopt, [&] { ++first; });
    EXPECT_TRUE(list.view->IsAnimated());
    list.view->ScrollToItem(10, 0.5f, std::nullopt, [&] { ++second; });
    for (int i = 0; i < 120 && list.view->IsAnimated(); ++i) {
        player_.StepFrame(kFrame);
    }
    EXPECT_FALSE(list.view->IsAnimated());
    EXPECT_EQ(1, first);
    EXPECT_EQ(0, second);
    EXPECT_FLOAT_EQ(3900.0f, list.content->AnchoredPosition().y);
    EXPECT_EQ(40, list.view->FindClosestItemToCenter());

    int jumped = 0;
    list.view->ScrollToNext(0.0f, std::nullopt, [&] { ++jumped; });
    EXPECT_FLOAT_EQ(4000.0f, list.content->AnchoredPosition().y);
    list.view->ScrollToPrevious(-1.0f, std::nullopt, [&] { ++jumped; });
    EXPECT_FLOAT_EQ(3900.0f, list.content->AnchoredPosition().y);
    player_.StepFrames(5, kFrame);
    EXPECT_EQ(0, jumped);
    EXPECT_FALSE(list.view->IsAnimated());

    list.view->ScrollToItem(0);
    list.view->ScrollToPrevious();  // stays at item 0
    EXPECT_FLOAT_EQ(0.0f, list.content->AnchoredPosition().y);
}

TEST_F(ScrollViewTest, SnappingStartsOnlyOnceTheListHasSlowedToTheThreshold) {
    TestList list = Vertical(100);
    auto& snapping = list.root->AddComponent<ScrollSnapping>();
    snapping.SetScrollView(list.view);
    list.view->ScrollToItem(30);
    player_.StepFrames(10, kFrame);  // the jump's own snap, in place
    list.view->SetVelocity({0, 400});
    const float decay = std::pow(list.view->DecelerationRate(), static_cast<float>(kFrame));
    bool snapped = false;
    for (int i = 0; i < 600 && !snapped; ++i) {
        float before = list.view->Velocity().y;
        player_.StepFrame(kFrame);
        snapped = list.view->IsAnimated();
        if (snapped) {
            EXPECT_LE(before * decay, 100.0f + 1e-3f);
        } else {
            EXPECT_GT(before * decay, 100.0f - 1e-3f);
        }
    }
    ASSERT_TRUE(snapped);
    for (int i = 0; i < 30 && list.view->IsAnimated(); ++i) {
        player_.StepFrame(kFrame);
    }
    int centred = list.view->FindClosestItemToCenter();
    EXPECT_FLOAT_EQ(100.0f * static_cast<float>(centred) + 50.0f - 150.0f,
                    list.content->AnchoredPosition().y);
    EXPECT_FLOAT_EQ(0.0f, list.view->Velocity().y);
}

TEST_F(ScrollViewTest, TheSearchFieldScrollsToAWholeNumberAndIgnoresOtherText) {
    TestList list = Vertical(30);
    auto& controls = list.root->AddComponent<PoolableScrollControls>();
    controls.SetScrollView(list.view);
    controls.scrollDuration = 0.1f;
    struct Row {
        std::string text;
        float expectedY;
    };
    const Row rows[] = {{" 7 ", 600.0f},  {"7a", 600.0f},  {"", 600.0f},
                        {"+12", 1100.0f}, {"99", 1100.0f}, {"-1", 1100.0f}};
    for (const Row& row : rows) {
        controls.Search(row.text);
        for (int i = 0; i < 30 && list.view->IsAnimated(); ++i) {
            player_.StepFrame(kFrame);
        }
        EXPECT_FLOAT_EQ(row.expectedY, list.content->AnchoredPosition().y) << '"' << row.text << '"';
    }
}

TEST_F(ScrollViewTest, AReleasedViewGoesToThePoolOfTheDataItShowsNow) {
    TestList list = MakeList<VerticalScrollView>({200, 300}, {200, 100}, {200, 250});
    list.provider->templates[typeid(SmallData)] = ItemTemplate<AnyView>("Any", {200, 100});
    SmallData small;
    LargeData large;
    ItemView& view = list.provider->Provide(small, *list.content);
    view.Initialize(std::make_shared<LargeData>(3), 0);
    list.provider->Peek(large, *list.content);  // the large pool, with its idle sample view
    list.provider->Release(view, *list.content);
    EXPECT_EQ(0u, list.provider->PoolOf(typeid(SmallData))->IdleCount());
    EXPECT_EQ(2u, list.provider->PoolOf(typeid(LargeData))->IdleCount());
    // Handed out again last in, first out, and never built anew while one is idle.
    EXPECT_EQ(&view, &list.provider->Provide(large, *list.content));
    EXPECT_EQ(1, list.provider->PoolOf(typeid(LargeData))->BuiltCount());

    // A typed view refuses data of another class.
    TestList typed = MakeList<VerticalScrollView>({200, 300}, {200, 100}, {200, 250});
    ItemView& smallView = typed.provider->Provide(small, *typed.content);
    try {
        smallView.Initialize(std::make_shared<LargeData>(1), 0);
        FAIL() << "no error";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ("Data type LargeData is not supported by this view", error.what());
    }
}

TEST_F(ScrollViewTest, InitializeReleasesTheLiveViewsFirstAndAnEmptyArrayChangesNothing) {
    TestList list = Vertical(20);
    ASSERT_EQ(Range(0, 4), LiveIndices(*list.view));
    list.view->Initialize({});
    EXPECT_EQ(Range(0, 4), LiveIndices(*list.view));
    list.view->Initialize(SmallItems(2));
    EXPECT_EQ(Range(0, 1), LiveIndices(*list.view));
    EXPECT_EQ(2, list.view->ActiveItemsCount());
    const ScrollElementsPool* pool = list.provider->PoolOf(typeid(SmallData));
    EXPECT_EQ(5, pool->BuiltCount());  // re-used, not rebuilt
    EXPECT_EQ(3u, pool->IdleCount());
    int visible = 0;
    for (std::size_t i = 0; i < list.content->GetGameObject().ChildCount(); ++i) {
        visible += list.content->GetGameObject().GetChild(i).ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(2, visible);  // no stale view is left showing
}

TEST_F(ScrollViewTest, ContentDraggedPastEveryItemStopsAtTheEndsOfTheArray) {
    TestList list = Vertical(6);
    list.view->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    const float positions[] = {250, 500, 700, 1100, 1300, 900, 500, 100, -200, -500, -700, 0};
    for (float y : positions) {
        MoveTo(list, {0, y});
        std::vector<int> live = LiveIndices(*list.view);
        EXPECT_EQ(static_cast<int>(live.size()), list.view->ActiveItemsCount()) << y;
        for (int index : live) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, 6);
        }
        const ScrollElementsPool* pool = list.provider->PoolOf(typeid(SmallData));
        EXPECT_EQ(static_cast<std::size_t>(pool->BuiltCount()), pool->IdleCount() + live.size()) << y;
    }
    EXPECT_EQ(Range(0, 4), LiveIndices(*list.view));  // rebuilt around the start
}

TEST_F(ScrollViewTest, RelativePositionsAreMeasuredInTheViewportsUnitsOnAScaledCanvas) {
    engine::GameObject& canvas = engine::GameObject::Create("Scaled");
    engine::RectTransform::Of(canvas).SetFixed({0.5f, 0.5f}, {1000, 1000});
    canvas.GetTransform().SetLocalScale({2.5f, 2.5f, 1});  // a screen larger than the reference
    TestList list = MakeList<VerticalScrollView>({200, 300}, {200, 150}, {200, 150}, &canvas);
    list.view->Initialize(SmallItems(10));
    list.view->ScrollToItem(4);  // item 4's centre on the viewport's centre
    auto relativeOf = [&](int index) {
        return static_cast<SmallView*>(list.view->ActiveElements().at(index).Get())->relative;
    };
    EXPECT_FLOAT_EQ(1.0f, relativeOf(4));
    EXPECT_NEAR(0.0f, relativeOf(3), 1e-4f);  // 150 units up: half the viewport's height
    EXPECT_NEAR(0.0f, relativeOf(5), 1e-4f);
    list.view->ScrollToItem(4);
    list.content->SetAnchoredPosition(list.content->AnchoredPosition() + engine::Vector2{0, 75});
    player_.StepFrame(kFrame);
    EXPECT_NEAR(0.5f, relativeOf(4), 1e-4f);
    EXPECT_NEAR(0.5f, relativeOf(5), 1e-4f);
}

}  // namespace
}  // namespace ui
