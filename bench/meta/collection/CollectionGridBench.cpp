// The collection grid with 1,000 pets, on the real grid scroll view and cell template with the
// cells' progress variables: the first show (the grid made, filled and refreshed at a level with
// 600 pets open), a later show (the jump to the last open pet and the refresh of the live cells)
// and one frame of a fling (the content moving about a row per frame, cells recycled and filled).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Lifetime.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/assets/RuntimeAssetManager.h"
#include "framework/di/ContainerExtensions.h"
#include "meta/collection/CollectionTemplates.h"
#include "meta/collection/PetCollectionListElement.h"
#include "tests/meta/collection/CollectionTestSupport.h"
#include "tests/meta/reward/RewardTestSupport.h"

namespace {

constexpr int PetCount = 1000;
constexpr std::int32_t Level = 1800;  // pets open every 3 levels: 600 open

std::vector<std::int32_t> Levels() {
    std::vector<std::int32_t> levels;
    for (int i = 1; i <= PetCount; ++i) {
        levels.push_back(i * 3);
    }
    return levels;
}

struct Grid {
    Grid() {
        engine::Screen::SetResolution(1080, 2400);
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        area = &engine::GameObject::Create("Grid", &canvas);
        engine::RectTransform::Of(*area).SetFixed({0.5f, 0.5f}, {960, 1760});
        scroll = &area->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
        scroll->SetInertia(false);
        content = &engine::GameObject::Create("Content", area);
        scroll->SetContent(&engine::RectTransform::Of(*content));
        view = &area->AddComponent<engine::GridScrollView>();
        view->SetColumns(meta::CollectionTemplates::GRID_COLUMNS);
        view->SetCellSize({300, 360});
        view->SetSpacing({15, 20});
        engine::ContainerBuilder builder;
        builder.RegisterInstance(std::static_pointer_cast<framework::IProgressVariables>(side.variables))
            .As<framework::IProgressVariables>();
        // The cells' icon views load through it; the benchmark's pets have no icon keys.
        builder.Register<framework::RuntimeAssetManager>(engine::Lifetime::Singleton)
            .As<framework::IRuntimeAssetManager>();
        container = builder.Build();
        cell = engine::GameObjectTemplate::FromBuilder(
            "PetCollectionListElement", [](const engine::LoadContext&) -> engine::GameObject& {
                return meta::CollectionTemplates::BuildPetCollectionListElement();
            });
        player.StepFrame();
    }
    // What the grid popup does when it is made and on every show.
    void Make() {
        view->Generate(
            collection->Count(), cell,
            [this](int index, engine::GameObject& object) {
                auto* element = object.GetComponent<meta::PetCollectionListElement>();
                element->InitializeView((*collection)[index], {});
                element->UpdateView(Level);
            },
            [this](int, engine::GameObject& object) {
                framework::ContainerExtensions::InjectComponents(*container, object);
            });
    }
    void Refresh() {
        view->JumpTo(collection->GetOpenedPetCountAt(Level) - 1);
        for (engine::GameObject* live : view->LiveCells()) {
            live->GetComponent<meta::PetCollectionListElement>()->UpdateView(Level);
        }
    }

    engine::Player player;
    meta::testing::PlayerSide side;
    std::shared_ptr<meta::CollectionService> collection = meta::testing::PetsAt(Levels());
    std::shared_ptr<engine::Container> container;
    std::shared_ptr<engine::GameObjectTemplate> cell;
    engine::GameObject* area = nullptr;
    engine::GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::GridScrollView* view = nullptr;
};

void BM_CollectionGridFirstShow(benchmark::State& state) {
    Grid grid;
    for (auto _ : state) {
        grid.Make();
        grid.Refresh();
        state.PauseTiming();
        grid.player.StepFrame();  // lets the cells of the last grid go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CollectionGridFirstShow)->Unit(benchmark::kMicrosecond);

void BM_CollectionGridLaterShow(benchmark::State& state) {
    Grid grid;
    grid.Make();
    for (auto _ : state) {
        grid.Refresh();
    }
}
BENCHMARK(BM_CollectionGridLaterShow)->Unit(benchmark::kMicrosecond);

void BM_CollectionGridFlingFrame(benchmark::State& state) {
    Grid grid;
    grid.Make();
    float offset = 0.0f;
    float direction = 1.0f;
    auto& content = engine::RectTransform::Of(*grid.content);
    const float bottom = content.SizeDelta().y - 1760.0f;
    for (auto _ : state) {
        offset += direction * 380.0f;
        if (offset > bottom || offset < 0.0f) {
            direction = -direction;
            offset += 2.0f * direction * 380.0f;
        }
        content.SetAnchoredPosition({0.0f, offset});
        grid.player.StepFrame();
    }
}
BENCHMARK(BM_CollectionGridFlingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
