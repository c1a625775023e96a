// The bone's three passes and the whistle's candidates over a view test given per pet, each row
// drawn many times with a fixed seed.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/Random.h"
#include "meta/levelboosters/ItemChoice.h"

namespace meta {
namespace {

TEST(ItemChoiceTest, TheBonePrefersOnScreenPetsThatAreNotKeptForLast) {
    struct Row {
        const char* name;
        std::vector<std::int32_t> hidden;
        std::vector<std::int32_t> low;
        std::set<std::int32_t> onScreen;
        std::set<std::int32_t> chosen;  // every draw is one of these, and each comes up
    };
    const Row rows[] = {
        {"on-screen regular pets", {0, 1, 2, 3, 4}, {4}, {1, 3, 4}, {1, 3}},
        {"only kept-for-last pets on screen", {0, 1, 2, 3, 4}, {3, 4}, {4}, {4}},
        {"nothing on screen", {0, 2, 5}, {5}, {}, {0, 2, 5}},
        {"nothing hidden", {}, {}, {1}, {-1}},
    };
    engine::Random::InitState(7);
    std::vector<std::int32_t> buffer;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::set<std::int32_t> seen;
        for (int draw = 0; draw < 200; ++draw) {
            seen.insert(ChooseBoneTarget(
                row.hidden, row.low, [&](std::int32_t id) { return row.onScreen.count(id) > 0; }, buffer));
        }
        EXPECT_EQ(seen, row.chosen);
    }
}

TEST(ItemChoiceTest, TheWhistleTakesTheOnScreenPetsInOrder) {
    std::vector<std::int32_t> buffer{9, 9};
    CollectOnScreen(
        {0, 1, 2, 3, 4}, [](std::int32_t id) { return id % 2 == 0; }, buffer);
    EXPECT_EQ(buffer, (std::vector<std::int32_t>{0, 2, 4}));
}

}  // namespace
}  // namespace meta
