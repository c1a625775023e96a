// The recycling scroll view over 10,000 items of three kinds (heights 100, 150 and 250 in a
// 300-high viewport), each beside a plain loop doing the core of the same work:
// - the layout of `Initialize` (with warm pools), against summing the same sizes into rectangles;
// - one frame of the window while the content scrolls one viewport a second, against the same
//   frame of a bare scroll area moving the same content;
// - one long jump's rebuild, against the bisection alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/scroll/ScrollTestSupport.h"
#include "ui/scroll/ScrollUtils.h"

namespace {

using namespace ui::test;

struct MediumData : ui::IItemData {
    ENGINE_TYPE_NAME(MediumData)
    int value = 0;
};
using MediumView = TestItemView<MediumData>;

constexpr int kItems = 10000;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kViewport = 300.0f;

std::vector<std::shared_ptr<ui::IItemData>> ThreeKinds() {
    std::vector<std::shared_ptr<ui::IItemData>> items;
    items.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        switch (i % 3) {
            case 0:
                items.push_back(std::make_shared<SmallData>(i));
                break;
            case 1:
                items.push_back(std::make_shared<MediumData>());
                break;
            default:
                items.push_back(std::make_shared<LargeData>(i));
                break;
        }
    }
    return items;
}

TestList ThreeKindList() {
    TestList list = MakeList<ui::VerticalScrollView>({200, kViewport}, {200, 100}, {200, 250});
    list.provider->templates[typeid(MediumData)] = ItemTemplate<MediumView>("Medium", {200, 150});
    list.view->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    return list;
}

void BM_InitializeLayout(benchmark::State& state) {
    engine::Player player;
    TestList list = ThreeKindList();
    auto items = ThreeKinds();
    list.view->Initialize(items);  // warms the pools
    for (auto _ : state) {
        list.view->Initialize(items);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_InitializeLayout)->Unit(benchmark::kMicrosecond);

void BM_PlainLayoutLoop(benchmark::State& state) {
    auto items = ThreeKinds();
    const float heights[3] = {100, 150, 250};
    std::vector<ui::ItemViewData> data;
    for (auto _ : state) {
        data.clear();
        data.reserve(items.size());
        float offset = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            float h = heights[typeid(*items[i]) == typeid(SmallData)    ? 0
                              : typeid(*items[i]) == typeid(MediumData) ? 1
                                                                        : 2];
            data.emplace_back(engine::Vector2{0, offset + h / 2}, engine::Vector2{200, h});
            offset += h;
        }
        benchmark::DoNotOptimize(data.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_PlainLayoutLoop)->Unit(benchmark::kMicrosecond);

// Moves the content by a sixtieth of the viewport each frame, turning round at the ends.
void ScrollFrames(benchmark::State& state, engine::Player& player, engine::RectTransform& content,
                  float length) {
    float y = 0;
    float step = kViewport / 60.0f;
    for (auto _ : state) {
        if (y + step > length - kViewport || y + step < 0) {
            step = -step;
        }
        y += step;
        content.SetAnchoredPosition({0, y});
        player.StepFrame(kFrame);
    }
}

void BM_WindowUpdatePerFrame(benchmark::State& state) {
    engine::Player player;
    TestList list = ThreeKindList();
    list.view->Initialize(ThreeKinds());
    ScrollFrames(state, player, *list.content, list.content->GetRect().height);
}
BENCHMARK(BM_WindowUpdatePerFrame)->Unit(benchmark::kMicrosecond);

void BM_BareScrollAreaPerFrame(benchmark::State& state) {
    engine::Player player;
    TestList list = ThreeKindList();
    list.content->SetSizeDelta({0, 1666700});
    engine::Object::DestroyImmediate(list.view);  // the same objects, without the window
    auto& area = list.root->AddComponent<engine::ScrollRect>();
    area.SetContent(list.content);
    area.SetViewport(list.viewport);
    area.SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    ScrollFrames(state, player, *list.content, 1666700);
}
BENCHMARK(BM_BareScrollAreaPerFrame)->Unit(benchmark::kMicrosecond);

void BM_LongJumpRebuild(benchmark::State& state) {
    engine::Player player;
    TestList list = ThreeKindList();
    list.view->Initialize(ThreeKinds());
    int target = 2000;
    for (auto _ : state) {
        list.view->ScrollToItem(target);
        target = target == 2000 ? 8000 : 2000;
    }
}
BENCHMARK(BM_LongJumpRebuild)->Unit(benchmark::kMicrosecond);

void BM_BisectionAlone(benchmark::State& state) {
    engine::Player player;
    TestList list = ThreeKindList();
    list.view->Initialize(ThreeKinds());
    const auto& data = list.view->ViewsData();
    float ys[2] = {data[2000].Position().y - kViewport / 2, data[8000].Position().y - kViewport / 2};
    int which = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::ScrollUtils::BinarySearchOfFirstItemVisibleInViewportVertical(
            data, {0, ys[which]}, kViewport));
        which ^= 1;
    }
}
BENCHMARK(BM_BisectionAlone)->Unit(benchmark::kNanosecond);

}  // namespace
