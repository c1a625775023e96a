// The booster stock with its save unit, and the handler base, on the headless player with the
// real input gate: what each use pays, what reaches the record, and when input is off.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/data/PlayerProgressData.h"
#include "framework/save/ProgressManager.h"
#include "meta/boosters/BoostersSaveLoad.h"
#include "meta/boosters/BoostersService.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/meta/boosters/BoosterTestSupport.h"
#include "ui/input/UIInputSystem.h"

namespace meta {
namespace {

using testing::FramesHandler;
// Runs the booster service, its save unit and two frame-counting handlers together. Most cases
// load a record through the save unit, use or change boosters through the service, and then check
// the stock, the costs the handlers saw or the written record. The last tests call the handlers
// directly, without the stock, to check the input gate they share and how a handling ends. Frames
// advance only when a test steps the player, so whatever is checked before a step happened inside
// the call itself.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

std::shared_ptr<app::PlayerProgressData> RecordWith(BoosterCountMap counts) {
    auto record = std::make_shared<app::PlayerProgressData>();
    record->BoostersProgressData = std::make_shared<app::BoostersProgressData>();
    record->BoostersProgressData->boostersCount = std::move(counts);
    return record;
}

class BoostersTest : public engine::UiTest {
protected:
    // Both handlers share one input system, which lets their handlings overlap on the same gate.
    // Their lengths differ, two frames and three, so that one ends while the other still runs. The
    // service gets the magnifier first, and that order shows in its entries.
    void SetUp() override {
        UiTest::SetUp();
        input = std::make_shared<ui::UIInputSystem>();
        magnifier = std::make_shared<FramesHandler>(input, BoosterId::Magnifier, 2);
        bone = std::make_shared<FramesHandler>(input, BoosterId::Bone, 3);
        service =
            std::make_shared<BoostersService>(std::vector<std::shared_ptr<IBoosterHandler>>{magnifier, bone});
        saveLoad = std::make_unique<BoostersSaveLoad>(progress, testing::StartBalance(), service);
    }
    // StockTable also calls this between rows, so it must leave the fixture ready for another
    // SetUp. Handlers are disposed before the base fixture goes down, which cancels a handling a
    // row left unfinished.
    void TearDown() override {
        saveLoad.reset();
        magnifier->Dispose();
        bone->Dispose();
        UiTest::TearDown();
    }

public:
    // The record as the save side caches it at start-up, then the unit's start.
    void Load(std::shared_ptr<app::PlayerProgressData> loaded) {
        // The record must be in the cache before Start, because Start reads it into the stock.
        record = std::move(loaded);
        progress->AddToCache(record, "PlayerProgress");
        saveLoad->Start();
    }
    BoosterCountMap Written() {
        // Goes through the progress manager, so the save unit must be started and not yet
        // disposed; without it the written record has no booster part to dereference. The map is
        // returned as a copy.
        auto written = progress->WriteProgress<app::PlayerProgressData>(nullptr);
        return *written->BoostersProgressData->boostersCount;
    }
    // Throws KeyNotFoundException for a kind that has no entry, so ask only for kinds with a
    // handler, a saved count or an earlier add.
    std::int32_t Stock(BoosterId id) const { return (*service)[id].Value(); }
    void Step(int frames) { player_->StepFrames(frames); }

    // Made once with the fixture object and not renewed by SetUp, so the rows of StockTable share
    // it while the input, handlers, service and save unit are new for each row.
    std::shared_ptr<framework::ProgressManager> progress = std::make_shared<framework::ProgressManager>();
    std::shared_ptr<ui::UIInputSystem> input;
    std::shared_ptr<FramesHandler> magnifier;
    std::shared_ptr<FramesHandler> bone;
    std::shared_ptr<BoostersService> service;
    std::unique_ptr<BoostersSaveLoad> saveLoad;
    std::shared_ptr<app::PlayerProgressData> record;
};

TEST_F(BoostersTest, StockTable) {
    // The fixture comes in as a parameter, so the lambdas capture nothing and always see the
    // objects of the latest SetUp.
    struct Row {
        std::string name;
        std::function<void(BoostersTest&)> run;
    };
    const std::vector<Row> rows = {
        {"saved counts are the stock and are written back",
         [](BoostersTest& t) {
             EXPECT_FALSE(t.service->Initialized().Value());
             t.Load(RecordWith({{BoosterId::Magnifier, 3}, {BoosterId::Bone, 2}}));
             EXPECT_EQ(t.Stock(BoosterId::Magnifier), 3);
             EXPECT_EQ(t.Stock(BoosterId::Bone), 2);
             EXPECT_TRUE(t.service->Initialized().Value());
             EXPECT_EQ(t.Written(), (BoosterCountMap{{BoosterId::Magnifier, 3}, {BoosterId::Bone, 2}}));
         }},
        {"a record without boosters gets the start stock, stored at once",
         [](BoostersTest& t) {
             t.Load(std::make_shared<app::PlayerProgressData>());
             // Checked on the loaded record itself, with no write in between: Start has already
             // put the start stock into it.
             ASSERT_NE(t.record->BoostersProgressData, nullptr);
             EXPECT_EQ(*t.record->BoostersProgressData->boostersCount,
                       (BoosterCountMap{{BoosterId::Magnifier, 3}, {BoosterId::Bone, 3}}));
             EXPECT_EQ(t.Stock(BoosterId::Magnifier), 3);
             EXPECT_EQ(t.Stock(BoosterId::Bone), 3);
         }},
        {"an infinite level keeps the stock",
         [](BoostersTest& t) {
             t.Load(RecordWith({{BoosterId::Bone, 2}}));
             t.service->SetBoostersInfinity(true);
             EXPECT_TRUE(t.service->IsBoostersInfinite().Value());
             t.service->UseBooster(BoosterId::Bone, BoosterCost::Unlimited).Forget();
             // The handler still runs and is told the cost; only the payment is left out.
             EXPECT_EQ(t.Stock(BoosterId::Bone), 2);
             EXPECT_EQ(t.bone->handled, std::vector<BoosterCost>{BoosterCost::Unlimited});
         }},
        {"a regular use takes one before the handler runs",
         [](BoostersTest& t) {
             t.Load(RecordWith({{BoosterId::Bone, 2}}));
             t.service->UseBooster(BoosterId::Bone, BoosterCost::Regular).Forget();
             // No frame has been stepped, so the payment, 2 - 1 = 1, was made within the call
             // while the bone's three-frame handling is still running.
             EXPECT_EQ(t.Stock(BoosterId::Bone), 1);
             EXPECT_TRUE(t.bone->IsBusy());
         }},
        {"a video use at 0 keeps 0",
         [](BoostersTest& t) {
             // The record is empty, yet the magnifier can be read as 0 because a kind with a
             // handler has an entry from the start.
             t.Load(RecordWith({}));
             t.service->UseBooster(BoosterId::Magnifier, BoosterCost::Ads).Forget();
             EXPECT_EQ(t.Stock(BoosterId::Magnifier), 0);
             EXPECT_EQ(t.magnifier->handled, std::vector<BoosterCost>{BoosterCost::Ads});
         }},
        {"removing more than the stock stops at 0; an absent kind stays absent",
         [](BoostersTest& t) {
             t.Load(RecordWith({{BoosterId::Bone, 2}}));
             t.service->RemoveBooster(BoosterId::Bone, 5);
             // 2 - 5 would be -3; the removal clamps it.
             EXPECT_EQ(t.Stock(BoosterId::Bone), 0);
             t.service->RemoveBooster(BoosterId::Whistle, 1);
             // The two entries are the kinds with handlers, magnifier and bone. Removing a whistle
             // did not create a third.
             EXPECT_EQ(t.service->EntryCount(), 2u);
         }},
        {"a new kind enters at its first add, after the others",
         [](BoostersTest& t) {
             t.Load(RecordWith({{BoosterId::Bone, 2}}));
             EXPECT_THROW((void)(*t.service)[BoosterId::Whistle], engine::KeyNotFoundException);
             t.service->AddBooster(BoosterId::Whistle, 1);
             std::vector<BoosterCount> entries(t.service->begin(), t.service->end());
             // Order matters here: the kinds of the handlers come first, in the order the service
             // got them, even though the record named only the bone.
             EXPECT_EQ(entries,
                       (std::vector<BoosterCount>{
                           {BoosterId::Magnifier, 0}, {BoosterId::Bone, 2}, {BoosterId::Whistle, 1}}));
             EXPECT_EQ(
                 t.Written(),
                 (BoosterCountMap{{BoosterId::Magnifier, 0}, {BoosterId::Bone, 2}, {BoosterId::Whistle, 1}}));
         }},
        {"writing leaves entries the stock does not have",
         [](BoostersTest& t) {
             t.Load(RecordWith({{BoosterId::Bone, 2}}));
             auto target = RecordWith({{BoosterId::Whistle, 4}, {BoosterId::Bone, 9}});
             t.saveLoad->WriteProgress(*target);
             // The stock holds bone 2 and magnifier 0. Bone 9 is overwritten in its place, the
             // missing magnifier is added, and whistle 4 stays because the stock has no whistle
             // entry.
             EXPECT_EQ(
                 *target->BoostersProgressData->boostersCount,
                 (BoosterCountMap{{BoosterId::Whistle, 4}, {BoosterId::Bone, 2}, {BoosterId::Magnifier, 0}}));
         }},
        {"the whistle has no handler here",
         [](BoostersTest& t) {
             // A saved count alone is enough for an entry, with or without a handler.
             t.Load(RecordWith({{BoosterId::Whistle, 2}}));
             EXPECT_FALSE(t.service->CanUseBooster(BoosterId::Whistle));
             EXPECT_TRUE(t.service->CanUseBooster(BoosterId::Bone));
             EXPECT_TRUE(
                 t.service->UseBooster(BoosterId::Whistle, BoosterCost::Regular).IsCompletedSuccessfully());
             // The use completes at once and takes no payment, since nothing could handle it.
             EXPECT_EQ(t.Stock(BoosterId::Whistle), 2);
         }},
        {"a refused regular use costs nothing",
         [](BoostersTest& t) {
             t.Load(RecordWith({{BoosterId::Bone, 2}}));
             t.bone->canUse = false;
             EXPECT_FALSE(t.service->CanUseBooster(BoosterId::Bone));
             EXPECT_TRUE(
                 t.service->UseBooster(BoosterId::Bone, BoosterCost::Regular).IsCompletedSuccessfully());
             EXPECT_EQ(t.Stock(BoosterId::Bone), 2);
             EXPECT_TRUE(t.bone->handled.empty());
         }},
        {"a second use during a handling keeps the stock and reaches the handler once",
         [](BoostersTest& t) {
             t.Load(RecordWith({{BoosterId::Bone, 2}}));
             engine::Task<> first = t.service->UseBooster(BoosterId::Bone, BoosterCost::Regular);
             engine::Task<> second = t.service->UseBooster(BoosterId::Bone, BoosterCost::Regular);
             // The bone is busy with the first use, so the second ends at once without paying or
             // being queued. The stock is therefore 2 - 1 = 1, not 0.
             EXPECT_TRUE(second.IsCompletedSuccessfully());
             EXPECT_EQ(t.Stock(BoosterId::Bone), 1);
             EXPECT_EQ(t.bone->handled.size(), 1u);
             // Four frames outlast the bone's three-frame wait.
             t.Step(4);
             EXPECT_TRUE(first.IsCompletedSuccessfully());
         }},
        {"a watched video the handler cannot take adds one",
         [](BoostersTest& t) {
             t.Load(RecordWith({{BoosterId::Bone, 2}}));
             t.bone->canUse = false;
             t.service->UseBooster(BoosterId::Bone, BoosterCost::Ads).Forget();
             // The player has already paid with the video, so the use turns into stock: 2 + 1 = 3.
             EXPECT_EQ(t.Stock(BoosterId::Bone), 3);
             t.bone->canUse = true;
             t.service->UseBooster(BoosterId::Bone, BoosterCost::Regular).Forget();
             t.service->UseBooster(BoosterId::Bone, BoosterCost::Ads).Forget();
             // A busy handler counts as one that cannot take the video: the regular use brings 3
             // down to 2, and the video during that handling adds one again. Only the regular use
             // reaches the handler.
             EXPECT_EQ(t.Stock(BoosterId::Bone), 3);
             EXPECT_EQ(t.bone->handled, std::vector<BoosterCost>{BoosterCost::Regular});
         }},
        {"the stock saturates at the int32 range",
         [](BoostersTest& t) {
             t.Load(RecordWith({{BoosterId::Magnifier, kMax}, {BoosterId::Bone, kMax}}));
             t.service->AddBooster(BoosterId::Magnifier, 1);
             EXPECT_EQ(t.Stock(BoosterId::Magnifier), kMax);
             // Removing a negative amount adds. The lowest int32 has no positive counterpart in
             // int32, so this fails if the amount is negated without widening or a check.
             t.service->RemoveBooster(BoosterId::Bone, std::numeric_limits<std::int32_t>::min());
             EXPECT_EQ(t.Stock(BoosterId::Bone), kMax);
             // Adding a negative amount is not clamped at 0 as a removal is; the count goes down
             // to the lowest int32 and stays there at the next -1.
             t.service->AddBooster(BoosterId::Whistle, std::numeric_limits<std::int32_t>::min());
             t.service->AddBooster(BoosterId::Whistle, -1);
             EXPECT_EQ(t.Stock(BoosterId::Whistle), std::numeric_limits<std::int32_t>::min());
         }},
        {"a second read adds to the stock",
         [](BoostersTest& t) {
             t.Load(RecordWith({{BoosterId::Bone, 2}}));
             // Reading adds the saved count to what is there, 2 + 2 = 4, so a service should be
             // filled by one read only.
             t.saveLoad->ReadProgressAsync(t.record).GetResult();
             EXPECT_EQ(t.Stock(BoosterId::Bone), 4);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The test framework has already run SetUp once, so each row first takes the current
        // fixture down and then builds its own. The last row's fixture is left for the framework's
        // own TearDown.
        TearDown();
        SetUp();
        row.run(*this);
    }
}

TEST_F(BoostersTest, TwoHandlersOfOneKindFailNamingTheKind) {
    auto other = std::make_shared<FramesHandler>(input, BoosterId::Bone, 1);
    try {
        // The error comes from the constructor, so a duplicate kind is found before any booster is
        // used.
        BoostersService twice({bone, other});
        FAIL() << "no error";
    } catch (const engine::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("'Bone'"), std::string::npos) << error.what();
    }
}

TEST_F(BoostersTest, TheSaveUnitRegistersAtStartAndLetsGoOnDispose) {
    auto loaded = RecordWith({{BoosterId::Bone, 2}});
    progress->AddToCache(loaded, "PlayerProgress");
    // Constructing the save unit changes nothing; the saved 2 arrives with Start.
    EXPECT_EQ(Stock(BoosterId::Bone), 0);
    saveLoad->Start();
    EXPECT_EQ(Stock(BoosterId::Bone), 2);
    saveLoad->Dispose();
    auto written = progress->WriteProgress<app::PlayerProgressData>(nullptr);
    // The cached record does have a booster part, so a null here shows that the written one is
    // filled by registered units and that Dispose took this one out.
    EXPECT_EQ(written->BoostersProgressData, nullptr);
}

TEST_F(BoostersTest, InputStaysOffUntilTheLastOfTwoOverlappingHandlingsEnds) {
    engine::Task<> first = magnifier->UseBooster(BoosterCost::Regular);
    EXPECT_TRUE(magnifier->IsBusy());
    EXPECT_FALSE(system_->Enabled());
    engine::Task<> second = bone->UseBooster(BoosterCost::Regular);
    // The magnifier ends before the bone, and at that frame input must still be off. Comparing the
    // two states every frame catches both an early and a late switch-on. The limit of four keeps a
    // handling that never ends from hanging the test.
    for (int frame = 1; frame <= 4 && !second.IsCompleted(); ++frame) {
        player_->StepFrame();
        EXPECT_EQ(system_->Enabled(), second.IsCompleted()) << "frame " << frame;
    }
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(system_->Enabled());
    EXPECT_FALSE(magnifier->IsBusy());
    // Each handling has taken back its own request, so none is left to hold the input off later.
    EXPECT_EQ(input->DisableInputRequestCount(), 0);
}

TEST_F(BoostersTest, AFailingHandlingReenablesInputAndFaultsItsTask) {
    bone->fail = true;
    engine::Task<> use = bone->UseBooster(BoosterCost::Regular);
    player_->StepFrames(4);
    // The throw comes after the frame wait, so the task faults during the steps and not in the
    // UseBooster call.
    ASSERT_TRUE(use.IsFaulted());
    EXPECT_THROW(use.GetResult(), engine::InvalidOperationException);
    EXPECT_TRUE(system_->Enabled());
    EXPECT_FALSE(bone->IsBusy());
}

TEST_F(BoostersTest, DisposalMidHandlingEndsItCancelledWithInputLeftOff) {
    engine::Task<> use = bone->UseBooster(BoosterCost::Regular);
    player_->StepFrame();
    bone->Dispose();
    // No frame is stepped after Dispose: the cancellation reaches the waiting task within the
    // call.
    EXPECT_TRUE(use.IsCanceled());
    EXPECT_FALSE(system_->Enabled());
    EXPECT_TRUE(bone->IsBusy());
    // A disposed handler answers with a completed task and does not handle again, as the single
    // recorded cost shows. TearDown disposes this handler a second time, so Dispose must bear
    // being repeated.
    EXPECT_TRUE(bone->UseBooster(BoosterCost::Regular).IsCompletedSuccessfully());
    EXPECT_EQ(bone->handled.size(), 1u);
}

}  // namespace
}  // namespace meta
