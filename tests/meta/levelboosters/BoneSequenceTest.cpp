// The automatic bones of a level start: how many fly for a stock, infinite boosters, the
// conditions of a fresh regular level, and a sequence ended by leaving its level.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "meta/levelboosters/BoneBoosterStartupSettings.h"
#include "meta/levelboosters/TryUseBoneBoosterSequenceAtLevelStartCommand.h"
#include "meta/levelboosters/UseBoneBoosterSequenceCommand.h"
#include "tests/meta/levelboosters/LevelBoostersFixture.h"

namespace meta::testing {
namespace {

// Starts the bone sequence on a stepped clock and reads two results: the uses its handler recorded
// and the count left in the stock. The fixture registers short delays, builds the scope and HUD,
// then gives the command the scope's level message subscribers, so a published message reaches a
// running sequence. The last test needs no HUD: it hands the level-start command a progress,
// tutorial flags and an executor that counts calls.
class TestTutorials final : public tutorial::ITutorialService {
public:
    void Initialize(std::shared_ptr<tutorial::TutorialProgressData>) override {}
    bool IsMainTutorialCompleted() const override { return main; }
    bool IsMainTutorialStarted() const override { return false; }
    bool IsTutorialEnabled() const override { return true; }
    bool IsTutorialCompleted(std::string_view id) const override { return id == "BoneTutorial" && bone; }
    bool main = true;
    bool bone = true;
};

class BoneSequenceTest : public LevelBoostersFixture {
protected:
    void SetUp() override {
        auto settings = std::make_shared<BoneBoosterStartupSettings>();
        settings->SetName(BoneBoosterStartupSettings::BALANCE_ID);
        // The step times below rest on these two delays: the first throw falls due after 0.5 s and
        // the next 0.4 s later. Change them and the StepSeconds values must change too.
        settings->BeforeAutomaticUseAtLevelStartDelay = 0.5f;
        settings->BetweenAutomaticUsesAtLevelStartDelay = 0.4f;
        balance->Register(settings);
        Build();
        ShowHud();
        auto container = scope->GetContainer();
        command = std::make_shared<UseBoneBoosterSequenceCommand>(
            boosters, manager, balance, container->Resolve<engine::ISubscriber<QuitLevelMsg>>(),
            container->Resolve<engine::ISubscriber<EndLevelMsg>>(),
            container->Resolve<engine::ISubscriber<StartLevelMsg>>());
    }
    // Empties the stock before adding, so the count is exact whatever the last row left: after 5
    // minus 3 thrown, 2 are removed and then 1 is added for the next row.
    void SetStock(std::int32_t count) {
        boosters->RemoveBooster(BoosterId::Bone, (*boosters)[BoosterId::Bone].Value());
        boosters->AddBooster(BoosterId::Bone, count);
    }
    engine::Task<> Run(UseBoneBoostersData data = {}) { return command->ExecuteAsync(data, {}); }

    std::shared_ptr<UseBoneBoosterSequenceCommand> command;
};

TEST_F(BoneSequenceTest, ThrowsUpToTheCountFromTheStock) {
    struct Row {
        std::int32_t stock;
        bool infinite;
        std::size_t thrown;
        std::int32_t left;
    };
    // The sequence tries three bones and the stock caps it: 5 gives 3 throws, 1 gives 1. Infinity
    // spares the stock, so 3 stays 3, but it does not lift the cap, so 0 still throws none.
    for (const Row& row : {Row{5, false, 3, 2}, Row{1, false, 1, 0}, Row{0, false, 0, 0}, Row{3, true, 3, 3},
                           Row{0, true, 0, 0}}) {
        SCOPED_TRACE(row.stock);
        bone->handled.clear();
        boosters->SetBoostersInfinity(row.infinite);
        SetStock(row.stock);
        auto task = Run();
        StepSeconds(4.0);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(bone->handled.size(), row.thrown);
        EXPECT_EQ((*boosters)[BoosterId::Bone].Value(), row.left);
    }
}

TEST_F(BoneSequenceTest, ShowsTheRestingBoneFirstAndAgainAtTheEnd) {
    SetStock(5);
    auto* widget = Widget<BoneBoosterViewModel>();
    ASSERT_NE(widget, nullptr);
    auto task = Run();
    StepSeconds(0.3);
    EXPECT_FALSE(widget->IsBoneActive());
    EXPECT_TRUE(bone->handled.empty());
    StepSeconds(0.3);  // past the 0.5 s before the first bone
    EXPECT_TRUE(widget->IsActive());
    EXPECT_EQ(bone->handled.size(), 1u);
    StepSeconds(3.0);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(widget->IsBoneActive());
    EXPECT_FALSE(widget->IsActive());  // its hide has started
}

TEST_F(BoneSequenceTest, RefusedUsesStillWaitAndTheBoneTutorialSkipsTheShow) {
    SetStock(5);
    bone->canUse = false;
    auto task = Run({true, true});
    // No show wait: three attempts of 0.4 s each, none taking a bone.
    StepSeconds(1.1);
    // Three waits of 0.4 s end at 1.2 s, between the checks at 1.1 s and 1.4 s. Giving up at the
    // first refusal would finish too early, and keeping the 0.5 s lead would finish at 1.7 s, too
    // late.
    EXPECT_FALSE(task.IsCompleted());
    StepSeconds(0.3);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(bone->handled.empty());
    EXPECT_EQ((*boosters)[BoosterId::Bone].Value(), 5);
}

TEST_F(BoneSequenceTest, LeavingTheLevelStopsTheSequenceAndKeepsTheRestOfTheStock) {
    auto publishQuit = [this] {
        scope->GetContainer()->Resolve<engine::IPublisher<QuitLevelMsg>>()->Publish(
            QuitLevelMsg(level::LevelType::Regular, FreshLine()));
    };
    auto publishEnd = [this] {
        scope->GetContainer()->Resolve<engine::IPublisher<EndLevelMsg>>()->Publish(
            EndLevelMsg(LevelResultType::Complete, nullptr, FreshLine()));
    };
    auto publishStart = [this] {
        scope->GetContainer()->Resolve<engine::IPublisher<StartLevelMsg>>()->Publish(
            StartLevelMsg(nullptr, FreshLine()));
    };
    // std::function gives the three lambdas one type, which the list needs. The passes share one
    // command, so the second and third also show that a stopped sequence can be started again.
    for (const auto& leave : {std::function<void()>(publishQuit), std::function<void()>(publishEnd),
                              std::function<void()>(publishStart)}) {
        bone->handled.clear();
        SetStock(5);
        auto task = Run();
        StepSeconds(0.7);  // the first bone is on its way
        // 0.7 s lies between the first throw at 0.5 s and the second, due at about 0.9 s, so the
        // message lands with exactly one bone used.
        ASSERT_EQ(bone->handled.size(), 1u);
        leave();
        StepSeconds(3.0);
        // A stopped sequence ends as completed, not as cancelled or failed. The 3 s would have
        // covered the other two throws, so one use and 5 - 1 = 4 left prove the stop.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(bone->handled.size(), 1u);
        EXPECT_EQ((*boosters)[BoosterId::Bone].Value(), 4);
    }
}

TEST(BoneLevelStartTest, RunsOnlyOnAFreshRegularLevelAfterTheTutorials) {
    struct Row {
        const char* name;
        bool main;
        bool boneTutorial;
        std::int32_t level;
        bool found;
        bool highlighted;
        bool runs;
    };
    // The first row meets every condition and each other row breaks just one, so a failing row
    // points to its condition. Levels count from 0, so 4 is the fifth.
    const Row rows[] = {
        {"fresh level", true, true, 4, false, false, true},
        {"first level", true, true, 0, false, false, false},
        {"resumed with a find", true, true, 4, true, false, false},
        {"resumed with a highlight", true, true, 4, false, true, false},
        {"bone tutorial not done", true, false, 4, false, false, false},
        {"main tutorial not done", false, true, 4, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto tutorials = std::make_shared<TestTutorials>();
        tutorials->main = row.main;
        tutorials->bone = row.boneTutorial;
        auto progress = std::make_shared<TestProgressProvider>();
        progress->line->SetCurrentLevel(row.level);
        if (row.found) {
            progress->line->ProgressData->FoundPetIds->Add(2);
        }
        if (row.highlighted) {
            progress->line->ProgressData->HighlightedPetIds->Add(1);
        }
        auto executor = std::make_shared<RecordingExecutor>();
        TryUseBoneBoosterSequenceAtLevelStartCommand command(progress, executor, tutorials);
        EXPECT_TRUE(command.ExecuteAsync({}).IsCompletedSuccessfully());
        EXPECT_EQ(executor->calls, row.runs ? 1 : 0);
    }
}

}  // namespace
}  // namespace meta::testing
