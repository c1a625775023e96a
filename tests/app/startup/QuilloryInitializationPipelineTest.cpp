// The start-up pipeline on the headless player with scripted steps: start order, the frame on
// which waits are first evaluated, dependencies and the after-all-mandatory marker, progress and
// its creep, the log lines and step events, the connection flag, failures and disposal.
#include "app/startup/QuilloryInitializationPipeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup/InitializationOrder.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "tests/app/startup/ScriptedSteps.h"

namespace app::test {
namespace {

using engine::Player;
using Step = framework::IApplicationInitializationStep;

// Step classes named and linked like the game's start-up steps, for the table of the real start.
#define NAMED_STEP(Class, Base)       \
    class Class final : public Base { \
        ENGINE_TYPE_NAME(Class)       \
        using Base::Base;             \
    };
// The class names matter: a step's running line names the dependency it waited for by its type,
// such as "FirstStep is done". The base decides how the pipeline treats the step. OrderedStep
// gives an order, IndicatorStep can also report connection issues, AfterAllStep carries the
// after-all-mandatory marker, and a plain ScriptedStep has no order and so starts last.
NAMED_STEP(LocalNotificationInitializationStep, OrderedStep)
NAMED_STEP(TarrelInitializationStep, IndicatorStep)
NAMED_STEP(AwaitConsentSetStep, OrderedStep)
NAMED_STEP(AdvertisementInitializer, OrderedStep)
NAMED_STEP(BalanceLoadingStep, OrderedStep)
NAMED_STEP(AnalyticInitializationStep, IndicatorStep)
NAMED_STEP(RemoteConfigInitializationStep, IndicatorStep)
NAMED_STEP(CrashlyticInitializationStep, OrderedStep)
NAMED_STEP(LoadGameSceneStep, AfterAllStep)
NAMED_STEP(LoadProgressStep, ScriptedStep)
NAMED_STEP(FirstStep, OrderedStep)
NAMED_STEP(SecondStep, OrderedStep)
NAMED_STEP(NeverRegisteredStep, OrderedStep)
#undef NAMED_STEP

class PipelineTest : public ::testing::Test {
protected:
    // The journal is a function-local static that outlives each test, so entries of an earlier
    // test would otherwise leak into the comparisons.
    void SetUp() override { Journal().clear(); }

    // Steps have to be added before Start, which hands the list to the pipeline's constructor. The
    // order of the calls is the registration order, which decides between steps of equal order.
    // The concrete type is returned so that the test can complete or fail the step by hand.
    template <class T = OrderedStep>
    std::shared_ptr<T> Add(StepScript script) {
        auto step = std::make_shared<T>(std::move(script));
        steps.push_back(step);
        return step;
    }
    // The run begins inside this call: steps that wait for nothing have entered their work when it
    // returns, before any frame is stepped. Tests that want another reachability must set it after
    // Start, since Start ends by setting a local network.
    void Start() {
        pipeline = std::make_unique<QuilloryInitializationPipeline>(steps, analytics);
        run = pipeline->RunPipelineAsync();
        // The run refreshes reachability from the machine; the tests decide it themselves.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    }
    // The pipeline's own lines, errors included, in order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            // With a start position of 0, rfind can match at the beginning alone, so this is a
            // starts-with test.
            if (entry.message.rfind("[Initialization] ", 0) == 0) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }
    // Matching by prefix lets a caller leave out the percentage and the seconds at the end of a
    // line.
    int Count(const std::string& prefix) const {
        int count = 0;
        for (const auto& line : Lines()) {
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    Player player;
    engine::LogCapture log;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::vector<std::shared_ptr<Step>> steps;
    // Declared after the player: disposed (its waits cancelled) before the player shuts down.
    std::unique_ptr<QuilloryInitializationPipeline> pipeline;
    // The task of the run begun by Start. Tests read from it whether the mandatory load is
    // pending, completed or cancelled.
    engine::Task<> run;
};

// This is the whole line for a step without a dependency. A step that waited for one has " (<type>
// is done) " after its name, with a trailing space, so those lines are spelled out in the tests.
std::string Running(const std::string& name) {
    return "[Initialization] Running step: " + name;
}

struct OrderCase {
    // Also used as the trace label of the row.
    const char* expected;  // start order, first letters of the names
    std::vector<StepScript> steps;
};

TEST_F(PipelineTest, StartsStepsByOrderStablyWithUnorderedStepsLast) {
    // In the first row B and D share order 1 and keep their registration order, A follows with 3,
    // and C, which has no order, comes last, giving BDAC. In the third row C has an order just
    // below the largest int and still precedes A and B, which have none. The last row shows that a
    // negative order sorts before a positive one.
    const std::vector<OrderCase> cases = {
        {"BDAC", {{"A", 3}, {"B", 1}, {"C", std::nullopt}, {"D", 1}}},
        {"ABC", {{"A", 0}, {"B", 0}, {"C", 0}}},
        {"CAB", {{"A", std::nullopt}, {"B", std::nullopt}, {"C", 2147483646}}},
        {"BA", {{"A", 5}, {"B", -2}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.expected);
        // The journal, the log and the step list are shared by the rows, so each row begins by
        // emptying them.
        Journal().clear();
        log.Clear();
        steps.clear();
        for (const auto& script : row.steps) {
            steps.push_back(MakeStep(script));
        }
        // None of these steps has a dependency, so all of them are started and logged within this
        // call and no frame is needed.
        Start();
        std::string order;
        for (const auto& line : Lines()) {
            // Running("") is the bare prefix, so its length is where the step's name begins.
            order += line.substr(Running("").size());
        }
        EXPECT_EQ(order, row.expected);
        // Ends this row's run, whose steps were never completed, before the next row replaces the
        // steps.
        pipeline.reset();
    }
}

TEST_F(PipelineTest, EachStepReadsItsFlagOnceAndEntersItsWorkBeforeTheNextIsTaken) {
    Add({"A", 0});
    Add({"B", 1, false});
    // C depends on a type that is not among the steps. Even so its wait is first looked at on the
    // next frame, so it cannot enter here.
    Add({"C", 2, true, Of<FirstStep>()});
    Add({"D", 3});
    Start();
    // C's flag is read in its turn but "enter:C" is absent, and D enters all the same: a waiting
    // step does not hold up the ones after it. A's "enter" comes before B's "mandatory", so a
    // step's work begins before the next step is looked at.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"mandatory:A", "enter:A", "mandatory:B", "enter:B",
                                                   "mandatory:C", "mandatory:D", "enter:D"}));
    // A, C and D are mandatory and unfinished.
    EXPECT_FALSE(run.IsCompleted());
}

TEST_F(PipelineTest, ADependencyIsFirstEvaluatedOnTheNextFrameAndWaitsForSuccess) {
    auto first = Add<FirstStep>({"First", 0, true, std::nullopt, /*completeAtOnce*/ true});
    auto second = Add<SecondStep>({"Second", 1, true, Of<FirstStep>()});
    auto third = Add({"Third", 2, true, Of<SecondStep>()});
    Start();
    // First completed inside the call, yet Second starts only at its first evaluation.
    EXPECT_TRUE(first->Entered());
    EXPECT_FALSE(second->Entered());
    player.StepFrame();
    EXPECT_TRUE(second->Entered());
    // Frames alone do not release Third. It stays waiting for as long as Second has entered its
    // work but not finished it.
    player.StepFrames(5);
    EXPECT_FALSE(third->Entered());
    second->Complete();
    // Completing Second does not start Third directly; the dependency is polled, so the start
    // comes with the next frame.
    EXPECT_FALSE(third->Entered());
    player.StepFrame();
    EXPECT_TRUE(third->Entered());
    // Index 2, because the start and the completion of First are logged before it.
    EXPECT_EQ(Lines()[2], "[Initialization] Running step: Second (FirstStep is done) ");
}

// A dependency on a type that no step has must not block the start for good. It still costs one
// frame, and the log line reads the same as for a dependency that really ran.
TEST_F(PipelineTest, AnUnregisteredDependencyIsMetAtTheFirstEvaluationAndStillNamed) {
    auto step = Add({"Orphan", 0, true, Of<NeverRegisteredStep>()});
    Start();
    EXPECT_FALSE(step->Entered());
    player.StepFrame();
    EXPECT_TRUE(step->Entered());
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{"[Initialization] Running step: Orphan (NeverRegisteredStep is done) "}));
}

TEST_F(PipelineTest, AFailedStepStaysUnfinishedAndItsDependentsNeverStart) {
    auto first = Add<FirstStep>({"First", 0});
    auto second = Add({"Second", 1, true, Of<FirstStep>()});
    auto background = Add({"Background", 2, false});
    Start();
    // Lets Second's wait be evaluated once while First is still running, before First fails.
    player.StepFrame();
    first->Fail("no disk");
    background->Complete();
    // Many frames, so that a wait which took a failure for a completion would have released Second
    // by now.
    player.StepFrames(30);
    EXPECT_FALSE(second->Entered());
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(Count("[Initialization] Step failed: First: no disk"), 1);
    EXPECT_EQ(Count("[Initialization] Step completed: "), 1);  // only the background step
    EXPECT_EQ(Count("[Initialization] All steps completed"), 0);
    // One share done; the bar creeps towards the next one but the failed step never moves it on.
    EXPECT_GE(pipeline->Progress(), 1.0f / 3.0f);
    EXPECT_LT(pipeline->Progress(), 2.0f / 3.0f);
    // One of three steps has succeeded, so the target is the second share, 2/3. The failure does
    // not count as a share.
    EXPECT_FLOAT_EQ(pipeline->ProgressStepTarget(), 2.0f / 3.0f);
    // The assertion must stop the test when nothing was published, because the next lines
    // dereference the value.
    ASSERT_TRUE(pipeline->FailedStep().Value());
    EXPECT_EQ(pipeline->FailedStep().Value()->StepName, "First");
    EXPECT_EQ(pipeline->FailedStep().Value()->Message, "no disk");
    // The failure sends no event of its own, and Second has no start event because it never left
    // its wait.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"init_step_started:step_name=First",
                                                           "init_step_started:step_name=Background",
                                                           "init_step_completed:step_name=Background"}));
}

TEST_F(PipelineTest, ABackgroundFailureIsLoggedButNeitherPublishedNorHoldingTheLoad) {
    auto mandatory = Add({"Mandatory", 0});
    auto background = Add({"Background", 1, false});
    auto waiting = Add({"Waiting", 2, false});
    Start();
    background->Fail("offline");
    mandatory->Complete();
    // The run notices that the mandatory steps are done on the next frame, not inside Complete.
    player.StepFrame();
    // One of three steps has succeeded, one has failed and one is still running, yet the run
    // succeeds, since only Mandatory is mandatory.
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FALSE(pipeline->FailedStep().Value());
    EXPECT_EQ(Count("[Initialization] Step failed: Background: offline"), 1);
    waiting->Complete();
    player.StepFrame();
    // Waiting finishes after the load, but Background never succeeded, so the line for all steps
    // must stay out.
    EXPECT_EQ(Count("[Initialization] All steps completed"), 0);
}

TEST_F(PipelineTest, AfterAllMandatoryStepsWaitForTheOtherMandatoryOnes) {
    struct Row {
        const char* what;
        bool mandatory;
    };
    // Only a mandatory marked step counts itself as one of those it may leave behind, so both
    // forms wait for the plain mandatory step, and neither for the background one.
    for (const Row row : {Row{"mandatory", true}, Row{"background", false}}) {
        SCOPED_TRACE(row.what);
        // The previous row's pipeline goes before its steps are dropped from the list.
        pipeline.reset();
        steps.clear();
        auto work = Add({"Work", 0});
        auto background = Add({"Background", 1, false});
        auto marked = Add<AfterAllStep>({"Marked", 5, row.mandatory});
        Start();
        // Background stays unfinished throughout, so what holds the marked step here is Work.
        player.StepFrames(3);
        EXPECT_FALSE(marked->Entered());
        work->Complete();
        EXPECT_FALSE(marked->Entered());
        player.StepFrame();
        EXPECT_TRUE(marked->Entered());
        // With a background marked step, Work was the sole mandatory one, so the run ends on the
        // same frame on which the marked step starts. With a mandatory marked step the run also
        // has to wait for that step.
        EXPECT_EQ(run.IsCompleted(), !row.mandatory);
        marked->Complete();
        player.StepFrame();
        // Background is still running at this point, which shows that the run does not wait for
        // it.
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        background->Complete();
    }
}

TEST_F(PipelineTest, AnOptionalMarkedStepBesideAMandatoryOneStartsWhenOnlyMarkedOnesAreLeft) {
    auto work = Add({"Work", 0});
    auto game = Add<AfterAllStep>({"Game", 5});
    auto late = Add<AfterAllStep>({"Late", 6, false});
    Start();
    player.StepFrame();
    EXPECT_FALSE(late->Entered());
    work->Complete();
    player.StepFrame();
    // Both start on the same frame. Game is mandatory and unfinished, but it carries the marker
    // itself, so Late does not wait for it.
    EXPECT_TRUE(game->Entered());
    EXPECT_TRUE(late->Entered());
}

class StartTableTest : public PipelineTest {
protected:
    // Registers ten steps with the orders and dependencies of the real start. The base SetUp must
    // still run, as it clears the journal. Local Notification and TarrelSdk share an order, as do
    // Consent and Advertisement, so the sequence of the Add calls settles which of each pair is
    // taken first.
    void SetUp() override {
        PipelineTest::SetUp();
        using Order = InitializationOrder;
        notification = Add<LocalNotificationInitializationStep>(
            {"Local Notification", Order::TARREL_INITIALIZATION, false});
        Add<TarrelInitializationStep>(
            {"TarrelSdk", Order::TARREL_INITIALIZATION, false, Of<LocalNotificationInitializationStep>()});
        consent = Add<AwaitConsentSetStep>({"Consent", Order::APPLOVIN_INITIALIZATION});
        Add<AdvertisementInitializer>(
            {"Advertisement", Order::APPLOVIN_INITIALIZATION, false, Of<TarrelInitializationStep>()});
        balance = Add<BalanceLoadingStep>({"Balance", Order::BALANCE_INITIALIZATION});
        Add<AnalyticInitializationStep>(
            {"Analytic", Order::ANALYTICS_INITIALIZATION, false, Of<AwaitConsentSetStep>()});
        Add<RemoteConfigInitializationStep>({"RemoteConfig", Order::REMOTE_CONFIG_INITIALIZATION});
        Add<CrashlyticInitializationStep>(
            {"Crashlytic", Order::CRASHLYTICS_INITIALIZATION, false, Of<AwaitConsentSetStep>()});
        Add<LoadGameSceneStep>({"GameScene", Order::GAME_LOAD});
        // No order is given and the class has none, so this step is started after all the ordered
        // ones, though it is mandatory by default.
        Add<LoadProgressStep>({"LoadProgress"});
    }
    // Handles to the steps that the tests below complete by hand; the rest stay unfinished.
    std::shared_ptr<LocalNotificationInitializationStep> notification;
    std::shared_ptr<AwaitConsentSetStep> consent;
    std::shared_ptr<BalanceLoadingStep> balance;
};

TEST_F(StartTableTest, TheFirstFrameLogsTheFiveStepsThatNeedNothing) {
    Start();
    // Of the other five, TarrelSdk, Advertisement, Analytic and Crashlytic wait for a dependency,
    // and GameScene waits for the mandatory steps.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{Running("Local Notification"), Running("Consent"), Running("Balance"),
                                        Running("RemoteConfig"), Running("LoadProgress")}));
    notification->Complete();
    player.StepFrame();
    EXPECT_EQ(Lines().back(),
              "[Initialization] Running step: TarrelSdk (LocalNotificationInitializationStep is done) ");
    consent->Complete();
    player.StepFrame();
    // One copy for both checks, since each call of Lines builds a new list. Analytic and
    // Crashlytic are released by the same completion and start on the same frame, in their table
    // order.
    const auto lines = Lines();
    EXPECT_EQ(lines[lines.size() - 2],
              "[Initialization] Running step: Analytic (AwaitConsentSetStep is done) ");
    EXPECT_EQ(lines.back(), "[Initialization] Running step: Crashlytic (AwaitConsentSetStep is done) ");
}

TEST_F(StartTableTest, TenStepsMoveTheTargetByATenthAndLogTenPercentFirst) {
    Start();
    EXPECT_FLOAT_EQ(pipeline->Progress(), 0.0f);
    EXPECT_FLOAT_EQ(pipeline->ProgressStepTarget(), 0.1f);
    // Half a second of creep before the completion, so the checks below also show that the
    // progress lands on exactly 0.1 and does not add a share to the crept value.
    player.StepFrame(0.5);
    balance->Complete();
    // No frame is stepped after Complete: the progress, the log line and the event are all updated
    // within that call.
    EXPECT_FLOAT_EQ(pipeline->Progress(), 0.1f);
    EXPECT_FLOAT_EQ(pipeline->ProgressStepTarget(), 0.2f);
    EXPECT_EQ(Lines().back(), "[Initialization] Step completed: Balance (10.0%, 0.50s)");
    EXPECT_EQ(analytics->events.back(), "init_step_completed:step_name=Balance");
}

TEST_F(PipelineTest, ProgressCreepsTowardsTheNextShareWithScaledTimeAndJumpsAtCompletions) {
    auto first = Add({"First", 0});
    Add({"Second", 1});
    Start();
    float expected = 0;
    for (int frame = 0; frame < 4; ++frame) {
        player.StepFrame(0.5);
        // Two steps make the first target 0.5, and a frame of 0.5 s closes a fifth of the
        // remaining gap. The four frames therefore give 0.1, 0.18, 0.244 and 0.2952, getting
        // closer to the target without reaching it.
        expected += (0.5f - expected) * 0.2f;
        EXPECT_NEAR(pipeline->Progress(), expected, 1e-5f);
    }
    EXPECT_LT(pipeline->Progress(), 0.5f);
    // With scaled time at a standstill the creep stops too, although three more frames go by.
    engine::Time::SetTimeScale(0);
    player.StepFrames(3, 0.5);
    EXPECT_NEAR(pipeline->Progress(), expected, 1e-5f);
    // The scale is global state and has to be put back for the frames that follow.
    engine::Time::SetTimeScale(1);
    first->Complete();
    // The completion jumps from about 0.295 straight to the full share.
    EXPECT_FLOAT_EQ(pipeline->Progress(), 0.5f);
    player.StepFrame(0.5);
    // The same fifth now applies to the new gap between 0.5 and 1, giving 0.6.
    EXPECT_NEAR(pipeline->Progress(), 0.5f + 0.5f * 0.2f, 1e-5f);
}

TEST_F(PipelineTest, AllStepsCompletedIsLoggedOnceEveryStepHasSucceeded) {
    auto mandatory = Add({"Mandatory", 0});
    auto background = Add({"Background", 1, false});
    auto later = Add({"Later", 2, false});
    Start();
    player.StepFrame(0.25);
    mandatory->Complete();
    player.StepFrame(0.25);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    // The step completed at 0.25 s, but the run sees it on the next frame, hence 0.50 s. One of
    // three steps gives 33.3%.
    EXPECT_EQ(Lines().back(), "[Initialization] Mandatory load completed: (33.3%, 0.50s)");
    // Background steps still finish, move the progress on and report.
    background->Complete();
    // The time is still 0.50 s because no frame has passed since the load completed.
    EXPECT_EQ(Lines().back(), "[Initialization] Step completed: Background (66.7%, 0.50s)");
    EXPECT_EQ(Count("[Initialization] All steps completed"), 0);
    player.StepFrame(0.5);
    later->Complete();
    const auto lines = Lines();
    // The last step's own line comes first and the summary follows it, both within the same call
    // and at the same time.
    EXPECT_EQ(lines[lines.size() - 2], "[Initialization] Step completed: Later (100.0%, 1.00s)");
    EXPECT_EQ(lines.back(), "[Initialization] All steps completed: (100.0%, 1.00s)");
    // The summary line has no event of its own; the last event belongs to the step.
    EXPECT_EQ(analytics->events.back(), "init_step_completed:step_name=Later");
}

struct FlagCase {
    const char* what;
    engine::NetworkReachability reachability;
    bool focusLoss;
    // False in every row: exactly seven seconds of issues is not yet enough, the limit has to be
    // passed.
    bool expectedAt7s;
    bool expectedAt7s1;
};

TEST_F(PipelineTest, TheConnectionFlagRisesAfterSevenSecondsOfIssuesInTheForegroundWhenReachable) {
    const std::vector<FlagCase> cases = {
        {"reachable over a local network", engine::NetworkReachability::ViaLocalArea, false, false, true},
        {"reachable over carrier data", engine::NetworkReachability::ViaCarrier, false, false, true},
        {"offline", engine::NetworkReachability::NotReachable, false, false, false},
        {"focus lost at 3 s", engine::NetworkReachability::ViaLocalArea, true, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // A fresh player per row, so real time starts from 0 for each.
        pipeline.reset();
        // The fixture's player is shut down before a player for the row is made.
        player.Shutdown();
        Player rowPlayer;
        steps.clear();
        // Reports issues for as long as the row runs, and being mandatory and unfinished it keeps
        // the run going.
        auto step = Add<IndicatorStep>({"RemoteConfig", 2});
        Start();
        // Must follow Start, which sets a local network.
        engine::Application::SetInternetReachability(row.reachability);
        std::vector<bool> seen;
        // Subscribing delivers the current value at once, so the list already holds one entry
        // before anything changes.
        auto subscription =
            pipeline->ConnectionProblems().Subscribe([&seen](const bool& v) { seen.push_back(v); });
        // Fourteen frames of 0.5 s make exactly 7.0 s.
        for (int i = 0; i < 14; ++i) {
            // Six frames have passed, so focus is lost at 3.0 s and regained at 3.5 s. The count
            // starts anew, and by the end of the row only about 3.6 s have gathered. The skipped
            // frame at the end of the loop is replaced by the one here, so the total time matches
            // the other rows.
            if (row.focusLoss && i == 6) {
                engine::Application::RaiseFocus(false);
                rowPlayer.StepFrame(0.5);
                engine::Application::RaiseFocus(true);
                continue;
            }
            rowPlayer.StepFrame(0.5);
        }
        EXPECT_EQ(pipeline->ConnectionProblems().Value(), row.expectedAt7s);
        // Moves the clock to 7.1 s, just past the limit.
        rowPlayer.StepFrame(0.1);
        EXPECT_EQ(pipeline->ConnectionProblems().Value(), row.expectedAt7s1);
        // Only changes are told.
        EXPECT_EQ(seen.size(), row.expectedAt7s1 ? 2u : 1u);
        // The callback writes to a vector local to this row, so it is released before the vector
        // goes.
        subscription.Dispose();
        step->Complete();
        // Must come before the shutdown, so that the pipeline cancels its waits while their player
        // still exists.
        pipeline.reset();
        rowPlayer.Shutdown();
    }
}

TEST_F(PipelineTest, TheConnectionFlagFallsInTheBackgroundAndFreezesAtTheMandatoryLoad) {
    auto mandatory = Add({"Mandatory", 0});
    auto indicator = Add<IndicatorStep>({"Slow", 1, false});
    Start();
    // 7.5 s, past the limit. The step reporting the issues is a background one, and it counts
    // while the mandatory load is pending.
    player.StepFrames(15, 0.5);
    ASSERT_TRUE(pipeline->ConnectionProblems().Value());
    engine::Application::RaiseFocus(false);
    player.StepFrame(0.5);
    EXPECT_FALSE(pipeline->ConnectionProblems().Value());
    engine::Application::RaiseFocus(true);
    // The time before the focus loss no longer counts: 14 frames give exactly 7.0 s since the
    // return, which is not past the limit, and two more bring it to 8.0 s.
    player.StepFrames(14, 0.5);
    EXPECT_FALSE(pipeline->ConnectionProblems().Value());
    player.StepFrames(2, 0.5);
    EXPECT_TRUE(pipeline->ConnectionProblems().Value());
    // The running pipeline holds one subscription to focus changes and gives it up when the
    // mandatory load completes.
    EXPECT_EQ(engine::Application::FocusChanged.Count(), 1u);

    mandatory->Complete();
    player.StepFrame();
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(engine::Application::FocusChanged.Count(), 0u);
    // Takes away both the reported issues and the reachability. Either would lower a live flag, so
    // a flag that is still up shows that it is no longer updated.
    indicator->issues = false;
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    player.StepFrames(5);
    EXPECT_TRUE(pipeline->ConnectionProblems().Value());
}

TEST_F(PipelineTest, DisposalMidStepEndsTheRunQuietlyAndALateCompletionChangesNothing) {
    auto stubborn = Add<FirstStep>({"Stubborn", 0, true, std::nullopt, false, /*ignoreToken*/ true});
    auto polite = Add({"Polite", 1});
    auto waiting = Add({"Waiting", 2, true, Of<FirstStep>()});
    Start();
    // Gives the creep something to show, so that the later comparison is not between two zeros.
    player.StepFrame(0.5);
    const float progress = pipeline->Progress();
    const auto lines = Lines().size();
    const auto events = analytics->events.size();

    pipeline->Dispose();
    // The task ends as cancelled, not as faulted and not as completed.
    EXPECT_TRUE(run.IsCanceled());
    EXPECT_TRUE(stubborn->Token().IsCancellationRequested());
    EXPECT_TRUE(polite->Token().IsCancellationRequested());
    // Stubborn ignored the token, so its task is still open and this really completes it, after
    // the pipeline is gone. Waiting depends on it, and must not be released by it.
    stubborn->Complete();
    // Frames in which a wait or a creep that had survived the disposal would show itself.
    player.StepFrames(3);
    EXPECT_FALSE(waiting->Entered());
    EXPECT_FLOAT_EQ(pipeline->Progress(), progress);
    EXPECT_EQ(Lines().size(), lines);
    EXPECT_EQ(analytics->events.size(), events);
    EXPECT_EQ(engine::Application::FocusChanged.Count(), 0u);
}

TEST_F(PipelineTest, WithoutStepsTheRunCompletesAtOnceAndASecondRunIsRefused) {
    Start();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    // With no steps to count, the progress is full and not zero.
    EXPECT_FLOAT_EQ(pipeline->Progress(), 1.0f);
    EXPECT_EQ(Count("[Initialization] Mandatory load completed: (100.0%"), 1);
    auto again = pipeline->RunPipelineAsync();
    // The refusal arrives in the returned task and not as an exception from the call. The
    // assertion comes first because GetResult is meant for a finished task.
    ASSERT_TRUE(again.IsFaulted());
    EXPECT_THROW(again.GetResult(), engine::InvalidOperationException);
}

TEST_F(PipelineTest, ASecondRunWhileTheFirstRunsLeavesTheCountersAlone) {
    auto step = Add({"Only", 0});
    Start();
    // Refused while the first run is still waiting for its step.
    EXPECT_TRUE(pipeline->RunPipelineAsync().IsFaulted());
    step->Complete();
    player.StepFrame();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(pipeline->Progress(), 1.0f);
    // One entry shows that the refused call did not start the step a second time, and the full
    // progress above shows that it did not disturb the count.
    EXPECT_EQ(step->Entries(), 1);
}

}  // namespace
}  // namespace app::test
