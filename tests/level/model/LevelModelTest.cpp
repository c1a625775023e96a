// The level model on stepped frames: the order of a collect that completes the level, the display
// delays, the counts pushed at every load, the choice of a hidden item, and collects whose delay
// outlives the level they belong to.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/data/LevelData.h"
#include "engine/core/Player.h"
#include "level/config/BigLevelConfig.h"
#include "level/model/LevelModel.h"

namespace level {
namespace {

using Ids = std::vector<std::int32_t>;

// The pet count decides how many items a load creates: MakeConfig(5) gives ids 0 to 4. With both
// lists left empty, no id is preferred or held back.
std::shared_ptr<LevelConfig> MakeConfig(std::int32_t pets, Ids first = {}, Ids last = {}) {
    auto config = std::make_shared<LevelConfig>();
    config->PetsToFind = pets;
    config->petIndexesToBeFoundFirst = std::move(first);
    config->petIndexesToBeFoundLast = std::move(last);
    return config;
}

// Builds a new line on every call, so ids collected during one load never reach the next unless a
// test passes them in again. ProgressData has to be assigned before the loops, since the three id
// sets belong to it.
std::shared_ptr<app::LevelData> MakeLine(Ids found = {}, Ids highlighted = {}, Ids eventPets = {}) {
    auto line = std::make_shared<app::LevelData>();
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    for (auto id : found) {
        line->ProgressData->FoundPetIds->Add(id);
    }
    for (auto id : highlighted) {
        line->ProgressData->HighlightedPetIds->Add(id);
    }
    for (auto id : eventPets) {
        line->ProgressData->EventPetIds->Add(id);
    }
    return line;
}

// Copies in iteration order without sorting. The set keeps the order of adding, so a comparison
// also checks order: a saved 3 followed by a collected 1 must read {3, 1}.
Ids ToIds(const app::LevelProgressData::IdSet& set) {
    return Ids(set.begin(), set.end());
}

// The player is declared before the model, so it outlives the model at teardown. Display delays
// advance only when a test steps this player.
class LevelModelTest : public ::testing::Test {
protected:
    // The frame limit keeps a task that never completes from hanging the run; the test then fails
    // on its own assertions. Four frames allow at most one second of delay.
    void StepUntil(const engine::Task<>& task, int frames) {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            player_.StepFrame(0.25);
        }
    }

    engine::Player player_;
    LevelModel model_;
};

TEST_F(LevelModelTest, CompletingCollectMovesTheCountBeforeTheItemIsFound) {
    std::vector<std::string> log;
    // With id 0 already found out of two, collecting id 1 is the completing step: progress goes
    // from 1/2 to 2/2.
    model_.Initialize(MakeLine({0}), MakeConfig(2));
    auto countSub = model_.CollectedItemsCount().Subscribe([&](const std::int32_t& count) {
        log.push_back("count " + std::to_string(count) +
                      " found=" + std::to_string(model_.Items()[1]->IsFound().Value()) +
                      " last=" + std::to_string(model_.LastCollectedItemId()));
    });
    // The expectation inside the callback is the point here: a listener that reacts to full
    // progress still sees the last item as not found. It also runs for the value pushed on
    // subscribing.
    auto progressSub = model_.NormalizedProgress().Subscribe([&](const float& progress) {
        log.push_back("progress " + std::to_string(progress));
        EXPECT_FALSE(model_.Items()[1]->IsFound().Value());
    });
    auto foundSub = model_.Items()[1]->IsFound().Subscribe(
        [&](const bool& found) { log.push_back(std::string("IsFound ") + (found ? "1" : "0")); });
    auto started = model_.OnCollectedStarted().Subscribe(
        [&](const std::int32_t& id) { log.push_back("started " + std::to_string(id)); });
    auto finished = model_.OnCollectedFinished().Subscribe(
        [&](const std::int32_t& id) { log.push_back("finished " + std::to_string(id)); });
    // Subscribing to a value pushes its current state at once, so the log already holds entries
    // that are not part of the collect.
    log.clear();

    // A delay of 0 finishes the whole collect inside the call, so no frame is stepped before the
    // log is compared.
    engine::Task<> collect = model_.CollectItem(1, 0.0f);

    EXPECT_TRUE(collect.IsCompleted());
    // The model's own progress subscription came first; the item is still not found for both.
    EXPECT_EQ(log, (std::vector<std::string>{"progress 1.000000", "count 2 found=0 last=1", "started 1",
                                             "IsFound 1", "finished 1"}));
    EXPECT_EQ(ToIds(*model_.CurrentData()->ProgressData->FoundPetIds), (Ids{0, 1}));
    EXPECT_TRUE(model_.Items()[1]->IsDisplayedFound().Value());
}

TEST_F(LevelModelTest, DisplayedFlagsFollowAfterTheDelayOfScaledFrameTime) {
    model_.Initialize(MakeLine(), MakeConfig(3));
    const auto& item = *model_.Items()[2];
    // The delay of 1.25 s is five frames of 0.25 s. IsFound turns true inside the call, while the
    // displayed flag waits: after four frames, at 1.0 s, it is still false, and the fifth sets it
    // and completes the task.
    engine::Task<> collect = model_.CollectItem(2, 1.25f);
    EXPECT_TRUE(item.IsFound().Value());
    EXPECT_FALSE(item.IsDisplayedFound().Value());
    player_.StepFrames(4, 0.25);
    EXPECT_FALSE(item.IsDisplayedFound().Value());
    EXPECT_FALSE(collect.IsCompleted());
    player_.StepFrame(0.25);
    EXPECT_TRUE(item.IsDisplayedFound().Value());
    EXPECT_TRUE(collect.IsCompleted());

    engine::Task<> highlight = model_.HighlightItem(0, 0.5f);
    EXPECT_TRUE(model_.Items()[0]->IsHighlighted().Value());
    EXPECT_FALSE(model_.Items()[0]->IsDisplayedHighlighted().Value());
    // The 0.5 s delay needs two frames; the limit of four is only headroom, as StepUntil stops
    // once the task completes.
    StepUntil(highlight, 4);
    EXPECT_TRUE(model_.Items()[0]->IsDisplayedHighlighted().Value());
    EXPECT_EQ(ToIds(*model_.CurrentData()->ProgressData->HighlightedPetIds), (Ids{0}));
}

TEST_F(LevelModelTest, CountsAndProgressAtInitialize) {
    struct Row {
        std::int32_t pets;
        Ids found;
        float progress;
    };
    // Progress is found over required: 3 of 10 gives 0.3, 4 of 4 gives 1.0, and an empty found
    // list gives 0.0.
    const std::vector<Row> rows = {{10, {1, 4, 7}, 0.3f}, {4, {0, 1, 2, 3}, 1.0f}, {5, {}, 0.0f}};
    for (const auto& row : rows) {
        LevelModel model;
        std::vector<std::int32_t> required;
        std::vector<std::int32_t> collected;
        auto a = model.RequiredItemsCount().Subscribe([&](const std::int32_t& v) { required.push_back(v); });
        auto b =
            model.CollectedItemsCount().Subscribe([&](const std::int32_t& v) { collected.push_back(v); });
        model.Initialize(MakeLine(row.found), MakeConfig(row.pets));
        // An identical second load shows that the counts are not filtered for equality: for the
        // first row, required reads 0, 10, 10, where the leading 0 is the value before any load.
        model.Initialize(MakeLine(row.found), MakeConfig(row.pets));
        const auto found = static_cast<std::int32_t>(row.found.size());
        // Pushed at every load, unchanged values included.
        EXPECT_EQ(required, (std::vector<std::int32_t>{0, row.pets, row.pets}));
        EXPECT_EQ(collected, (std::vector<std::int32_t>{0, found, found}));
        EXPECT_FLOAT_EQ(model.NormalizedProgress().Value(), row.progress) << row.pets;
        ASSERT_EQ(model.Items().size(), static_cast<std::size_t>(row.pets));
    }
}

TEST_F(LevelModelTest, ItemsTakeTheirStateFromTheLineAndTheConfig) {
    auto big = std::make_shared<BigLevelConfig>();
    big->PetsToFind = 4;
    big->petIndexesToBeFoundLast = {3};
    // Each id gets its state from a different source, so the checks do not mix: 0 is saved as
    // found, 1 as highlighted, 2 is an event pet and 3 is on the last-list.
    model_.Initialize(MakeLine({0}, {1}, {2}), big);
    const auto& items = model_.Items();
    // Saved state counts as already displayed: the load sets both flags of a pair together, with
    // no delay and no frame stepped.
    EXPECT_TRUE(items[0]->IsFound().Value() && items[0]->IsDisplayedFound().Value());
    EXPECT_TRUE(items[1]->IsHighlighted().Value() && items[1]->IsDisplayedHighlighted().Value());
    EXPECT_EQ(items[2]->Type().Value(), HiddenItemType::Event);
    EXPECT_EQ(items[3]->Type().Value(), HiddenItemType::Special);
    EXPECT_TRUE(items[3]->HardToFind());
    EXPECT_FALSE(items[2]->HardToFind());
    EXPECT_EQ(items[3]->CollectType(), big->CollectType());

    model_.Initialize(MakeLine(), MakeConfig(1));
    EXPECT_EQ(model_.Items()[0]->Type().Value(), HiddenItemType::Regular);
    // Iterating the model visits the items in id order, starting at 0, so an item's id is also its
    // position in Items().
    int walked = 0;
    for (const auto& item : model_) {
        EXPECT_EQ(item->Id(), walked++);
    }
    EXPECT_EQ(walked, 1);
}

TEST_F(LevelModelTest, CollectOfAFoundIdChangesNothingButRaisesBothEvents) {
    // Id 3 comes from the save and id 1 is collected live, so the last collected id is 1 before
    // the repeat and has to stay 1 after it.
    model_.Initialize(MakeLine({3}), MakeConfig(5));
    model_.CollectItem(1, 0.0f).Forget();
    std::vector<std::int32_t> started;
    std::vector<std::int32_t> finished;
    auto a = model_.OnCollectedStarted().Subscribe([&](const std::int32_t& id) { started.push_back(id); });
    auto b = model_.OnCollectedFinished().Subscribe([&](const std::int32_t& id) { finished.push_back(id); });

    // Even a repeated collect keeps its delay: started comes inside the call, finished only after
    // 0.5 s, which is two frames.
    engine::Task<> again = model_.CollectItem(3, 0.5f);
    EXPECT_EQ(model_.CollectedItemsCount().Value(), 2);
    EXPECT_EQ(model_.LastCollectedItemId(), 1);
    EXPECT_EQ(ToIds(*model_.CurrentData()->ProgressData->FoundPetIds), (Ids{3, 1}));
    EXPECT_EQ(started, (Ids{3}));
    EXPECT_TRUE(finished.empty());
    StepUntil(again, 4);
    EXPECT_EQ(finished, (Ids{3}));

    // Out of range: nothing changes and nothing is raised.
    EXPECT_TRUE(model_.CollectItem(-1, 0.0f).IsCompleted());
    EXPECT_TRUE(model_.CollectItem(5, 0.0f).IsCompleted());
    EXPECT_TRUE(model_.HighlightItem(99, 0.0f).IsCompleted());
    EXPECT_TRUE(model_.HighlightItem(-1, 0.0f).IsCompleted());
    EXPECT_EQ(started, (Ids{3}));
    EXPECT_EQ(model_.CollectedItemsCount().Value(), 2);
    EXPECT_TRUE(model_.CurrentData()->ProgressData->HighlightedPetIds->empty());
}

TEST_F(LevelModelTest, InitializeLeavesTheLastCollectedIdAlone) {
    model_.Initialize(MakeLine(), MakeConfig(5));
    EXPECT_EQ(model_.LastCollectedItemId(), -1);
    model_.CollectItem(4, 0.0f).Forget();
    model_.Initialize(MakeLine(), MakeConfig(2));
    // The kept id may not exist in the current level: 4 is still reported although the new level
    // has only ids 0 and 1. Check it against Items() before using it as an index.
    EXPECT_EQ(model_.LastCollectedItemId(), 4);
}

// "Hidden" is neither found nor highlighted; the first-list wins, then the ids outside the
// last-list, then the last-list ids.
TEST_F(LevelModelTest, RandomHiddenItemChoice) {
    struct Row {
        const char* name;
        Ids found;
        Ids highlighted;
        std::set<std::int32_t> allowed;
    };
    const std::vector<Row> rows = {
        {"first hidden of the first-list", {7}, {}, {2}},
        {"both first found or highlighted", {7}, {2}, {0, 1, 3, 4, 5, 6}},
        {"only found-last ids left", {0, 1, 2, 3, 4, 5, 6, 7}, {}, {8, 9}},
        {"one found-last id left", {0, 1, 2, 3, 4, 5, 6, 7, 9}, {}, {8}},
        {"none left", {0, 1, 2, 3, 4, 5, 6, 7}, {8, 9}, {-1}},
    };
    for (const auto& row : rows) {
        // The last-list names 8 twice, and the duplicate must not disturb the choice. In the first
        // row 7 is found, so the next first-list id, 2, is the sole answer. Once 2 is highlighted
        // as well, the draw moves to the other ids but still leaves out 8 and 9.
        model_.Initialize(MakeLine(row.found, row.highlighted), MakeConfig(10, {7, 2}, {8, 9, 8}));
        std::set<std::int32_t> seen;
        // The seen set must equal the allowed set, so every candidate has to turn up. With six
        // candidates and an even draw, 200 tries miss a given one with a chance of about
        // (5/6)^200, which is negligible.
        for (int i = 0; i < 200; ++i) {
            seen.insert(model_.GetRandomHiddenItemId());
        }
        EXPECT_EQ(seen, row.allowed) << row.name;
        // Both queries must agree: -1 is returned exactly when no item is left that is neither
        // found nor highlighted.
        EXPECT_EQ(model_.HasAnyHiddenNotHighlightedItem(), row.allowed != std::set<std::int32_t>{-1})
            << row.name;
    }
}

TEST_F(LevelModelTest, HiddenIdQueries) {
    model_.Initialize(MakeLine({1}, {3}), MakeConfig(6, {}, {5, 3, 0, 5}));
    // Ids 0 to 5 without the found 1 and the highlighted 3 leave 0, 2, 4 and 5. The result is held
    // by reference on purpose, for the buffer check below.
    const auto& all = model_.GetAllHiddenItemIds();
    EXPECT_EQ(all, (Ids{0, 2, 4, 5}));
    // The order of the config list is kept rather than sorted: from {5, 3, 0, 5} the highlighted 3
    // drops out and the second 5 is skipped, leaving {5, 0}.
    EXPECT_EQ(model_.GetLowPriorityItemIds(), (Ids{5, 0}));
    model_.CollectItem(0, 0.0f).Forget();
    // The same buffer, rewritten by the next query.
    EXPECT_EQ(&model_.GetAllHiddenItemIds(), &all);
    // Id 0 has left the list obtained before the collect, so a caller that needs the old result
    // must copy it before querying again.
    EXPECT_EQ(all, (Ids{2, 4, 5}));
}

// A collect whose delay ends after the next level loaded (and after the model is gone) touches
// nothing freed; the late finish of the old id still comes.
TEST_F(LevelModelTest, DelayOutlivingTheLevelFinishesLateAndSafely) {
    std::vector<std::int32_t> finished;
    auto sub =
        model_.OnCollectedFinished().Subscribe([&](const std::int32_t& id) { finished.push_back(id); });
    model_.Initialize(MakeLine(), MakeConfig(8));
    engine::Task<> collect = model_.CollectItem(6, 1.0f);
    // The new level has only ids 0 and 1, so the pending id 6 is out of range when its delay ends.
    // The late finish must not look it up among the new items.
    model_.Initialize(MakeLine(), MakeConfig(2));
    EXPECT_EQ(model_.Items().size(), 2u);
    StepUntil(collect, 8);
    EXPECT_TRUE(collect.IsCompleted());
    EXPECT_EQ(finished, (Ids{6}));
    EXPECT_FALSE(model_.Items()[0]->IsFound().Value());
    // The earlier collect counted towards the replaced level; its late finish adds nothing to the
    // new count.
    EXPECT_EQ(model_.CollectedItemsCount().Value(), 0);

    // Declared outside the inner scope so that the task outlives its model. The delay then ends
    // after the model is destroyed, and the task must still complete.
    engine::Task<> orphan;
    {
        LevelModel model;
        model.Initialize(MakeLine(), MakeConfig(3));
        orphan = model.CollectItem(0, 1.0f);
    }
    StepUntil(orphan, 8);
    EXPECT_TRUE(orphan.IsCompleted());
}

}  // namespace
}  // namespace level
