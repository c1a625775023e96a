// Costs of the in-level boosters in a level of 300 pets, each beside a plain loop over the same
// data: the bone's choice of a pet (three passes over the hidden pets with a corner-on-screen test,
// 30 of them kept for last) against picking any hidden pet at random; the whistle's candidate set
// (all four corners on screen) against the same test in a bare loop; and one frame of the headless
// player with the magnifier's attention widget waiting against a frame without it.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "app/data/LevelData.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/messaging/MessageBroker.h"
#include "level/model/LevelModel.h"
#include "meta/levelboosters/AttractAnimationWidget.h"
#include "meta/levelboosters/ItemChoice.h"

namespace {

constexpr int Pets = 300;

struct Rect {
    float minX, minY, maxX, maxY;
};

// Pets on a 20 x 15 grid of 2-unit cells; the view shows the middle third in x.
std::vector<Rect> PetBounds() {
    std::vector<Rect> bounds;
    for (int i = 0; i < Pets; ++i) {
        const float x = static_cast<float>(i % 20) * 2.0f;
        const float y = static_cast<float>(i / 20) * 2.0f;
        bounds.push_back({x, y, x + 1.5f, y + 1.5f});
    }
    return bounds;
}

constexpr Rect View{13.0f, 0.0f, 27.0f, 30.0f};

bool CornerIn(float x, float y) {
    return x >= View.minX && x <= View.maxX && y >= View.minY && y <= View.maxY;
}

bool InView(const Rect& r, bool full) {
    const std::array<bool, 4> in{CornerIn(r.minX, r.minY), CornerIn(r.maxX, r.minY), CornerIn(r.minX, r.maxY),
                                 CornerIn(r.maxX, r.maxY)};
    return full ? in[0] && in[1] && in[2] && in[3] : in[0] || in[1] || in[2] || in[3];
}

std::shared_ptr<level::LevelModel> Level() {
    auto config = std::make_shared<level::LevelConfig>();
    config->PetsToFind = Pets;
    std::vector<std::int32_t> last;
    for (int i = 0; i < 30; ++i) {
        last.push_back(i * 10);
    }
    config->SetPetIndexesToBeFoundLast(last);
    auto line = std::make_shared<app::LevelData>();
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    line->StatisticData = std::make_shared<app::LevelStatisticData>();
    auto model = std::make_shared<level::LevelModel>();
    model->Initialize(line, config);
    return model;
}

void BM_BoneChoice(benchmark::State& state) {
    engine::Random::InitState(1);
    auto model = Level();
    const std::vector<Rect> bounds = PetBounds();
    std::vector<std::int32_t> buffer;
    for (auto _ : state) {
        const std::vector<std::int32_t> hidden = model->GetAllHiddenItemIds();
        const std::vector<std::int32_t> low = model->GetLowPriorityItemIds();
        benchmark::DoNotOptimize(meta::ChooseBoneTarget(
            hidden, low, [&](std::int32_t id) { return InView(bounds[static_cast<std::size_t>(id)], false); },
            buffer));
    }
}
BENCHMARK(BM_BoneChoice);

void BM_PlainAnyHiddenPet(benchmark::State& state) {
    engine::Random::InitState(1);
    auto model = Level();
    for (auto _ : state) {
        const std::vector<std::int32_t>& hidden = model->GetAllHiddenItemIds();
        benchmark::DoNotOptimize(
            hidden[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(hidden.size())))]);
    }
}
BENCHMARK(BM_PlainAnyHiddenPet);

void BM_WhistleCandidates(benchmark::State& state) {
    auto model = Level();
    const std::vector<Rect> bounds = PetBounds();
    std::vector<std::int32_t> buffer;
    for (auto _ : state) {
        meta::CollectOnScreen(
            model->GetAllHiddenItemIds(),
            [&](std::int32_t id) { return InView(bounds[static_cast<std::size_t>(id)], true); }, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_WhistleCandidates);

void BM_PlainFullyInViewLoop(benchmark::State& state) {
    auto model = Level();
    const std::vector<Rect> bounds = PetBounds();
    std::vector<std::int32_t> buffer;
    for (auto _ : state) {
        buffer.clear();
        for (std::int32_t id : model->GetAllHiddenItemIds()) {
            if (InView(bounds[static_cast<std::size_t>(id)], true)) {
                buffer.push_back(id);
            }
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_PlainFullyInViewLoop);

class NoCue : public ui::UIAnimation {
public:
    void ResetAnimation() override {}
    void Stop() override {}

protected:
    engine::Task<> InternalPlay() override { return engine::Task<>::CompletedTask(); }
};

void RunFrames(benchmark::State& state, bool withWidget) {
    engine::Player player;
    auto model = Level();
    auto broker = std::make_shared<engine::MessageBroker<meta::StartLevelMsg>>(
        std::make_shared<engine::MessageBrokerOptions>());
    auto& object = engine::GameObject::Create("Magnifier");
    if (withWidget) {
        auto& widget = object.AddComponent<meta::AttractAnimationWidget>();
        widget.attractAnimation = &object.AddComponent<NoCue>();
        widget.Construct(broker, nullptr, model, nullptr);
        broker->Publish(meta::StartLevelMsg(model->CurrentConfig(), model->CurrentData()));
    }
    player.StepFrame(0.0);
    for (auto _ : state) {
        player.StepFrame(1.0 / 60.0);
    }
    player.Shutdown();
}

void BM_AttentionWidgetFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_AttentionWidgetFrame);

void BM_PlainFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_PlainFrame);

}  // namespace
