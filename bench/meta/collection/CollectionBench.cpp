// Cost of the collection's answers over 1,000 pets (levels 3, 6, ..., 3000) at a level in the
// third loop, per call, beside the plain walk through the list that answers the same questions;
// and the cost of the collection's after-load (checks, positions and spans) for that list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "meta/collection/CollectionService.h"
#include "meta/collection/PetCollectionBalanceObject.h"

namespace {

// Times three lookups of the collection service, each paired with a linear walk over an identical
// list, and the list's preparation after loading. `Collection` builds the list in ascending order
// of level, which the walk for the neighbouring pets relies on. Lists and services are made before
// the timed loops, and every result goes through `DoNotOptimize` so the compiler can't drop the
// work.
constexpr int PetCount = 1000;
constexpr int LevelStep = 3;
// Third loop, about two thirds into the list.
constexpr std::int32_t Level = 2 * PetCount * LevelStep + 2001;

std::shared_ptr<meta::PetCollectionBalanceObject> Collection() {
    auto collection = std::make_shared<meta::PetCollectionBalanceObject>();
    collection->SetName("PetCollectionBalanceObject");
    for (int i = 0; i < PetCount; ++i) {
        meta::PetItemData pet;
        pet.RequireLevel = (i + 1) * LevelStep;
        pet.LocalizationNameKey = "pet_" + std::to_string(i) + "_name";
        collection->petItemsData.push_back(pet);
    }
    // The list is filled by hand rather than loaded, so the after-load step has to be called here,
    // once all pets are in.
    collection->OnAfterLoad();
    return collection;
}

void BM_GetPreviousNextPet(benchmark::State& state) {
    meta::CollectionService service(Collection());
    std::int32_t looped = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.GetPreviousNextPet(Level, looped));
        benchmark::DoNotOptimize(looped);
    }
}
BENCHMARK(BM_GetPreviousNextPet);

void BM_GetPreviousNextPetPlainWalk(benchmark::State& state) {
    auto collection = Collection();
    for (auto _ : state) {
        // `Level` is 8001; with a loop of 3000 levels this gives 2001.
        const std::int32_t looped = Level % collection->LoopLevelCount();
        meta::PreviousNextPet pair;
        for (const auto& pet : *collection) {
            // The strict comparison makes a pet required at exactly the looped level the previous
            // one: at 2001 the walk ends with 2001 as previous and 2004 as next. Below the first
            // pet's level `previous` stays at its default, and past the last one `next` does.
            if (pet->RequireLevel > looped) {
                pair.next = pet;
                break;
            }
            pair.previous = pet;
        }
        benchmark::DoNotOptimize(pair);
    }
}
BENCHMARK(BM_GetPreviousNextPetPlainWalk);

void BM_GetOpenedPetCountAt(benchmark::State& state) {
    meta::CollectionService service(Collection());
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.GetOpenedPetCountAt(Level));
    }
}
BENCHMARK(BM_GetOpenedPetCountAt);

void BM_GetOpenedPetCountAtPlainWalk(benchmark::State& state) {
    auto collection = Collection();
    for (auto _ : state) {
        std::int32_t count = 0;
        for (const auto& pet : *collection) {
            // Compares with the unlooped level: 8001 is above the highest requirement of 3000, so
            // all 1000 pets count.
            count += pet->RequireLevel <= Level ? 1 : 0;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_GetOpenedPetCountAtPlainWalk);

void BM_HasPetAt(benchmark::State& state) {
    meta::CollectionService service(Collection());
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.HasPetAt(Level));
    }
}
BENCHMARK(BM_HasPetAt);

void BM_HasPetAtPlainWalk(benchmark::State& state) {
    auto collection = Collection();
    for (auto _ : state) {
        bool found = false;
        for (const auto& pet : *collection) {
            // No pet requires level 8001, so this is the full-length miss.
            found = found || pet->RequireLevel == Level;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_HasPetAtPlainWalk);

void BM_AfterLoad(benchmark::State& state) {
    auto collection = Collection();
    for (auto _ : state) {
        // Runs again on a list that `Collection` has already prepared, so repeats are timed, not a
        // first load.
        collection->OnAfterLoad();
        benchmark::DoNotOptimize(collection->Pets().data());
    }
    state.SetItemsProcessed(state.iterations() * PetCount);
}
BENCHMARK(BM_AfterLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
