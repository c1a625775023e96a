// The start-up steps on the headless player with doubles of the contracts they call: each step's
// progress sequence, the consent waits, the privacy popup, and the table of all ten steps run by
// the real pipeline.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/startup/TarrelInitializationStep.h"
#include "app/remoteconfig/RemoteConfigInitializationStep.h"
#include "app/shell/LoadGameSceneSettings.h"
#include "app/shell/LoadGameSceneStep.h"
#include "app/startup/QuilloryInitializationPipeline.h"
#include "app/steps/AdvertisementInitializer.h"
#include "app/steps/AnalyticInitializationStep.h"
#include "app/steps/AwaitConsentSetStep.h"
#include "app/steps/BalanceLoadingStep.h"
#include "app/steps/CrashlyticInitializationStep.h"
#include "app/steps/LoadProgressStep.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "events/startup/LocalNotificationInitializationStep.h"
#include "tests/app/steps/StepDoubles.h"

namespace app::test {

// Stands in for the UI manager but builds a real PrivacyPolicyPopup, whatever type is asked for,
// so that a test can press its button. The requested type and sort order are recorded separately
// for the checks.
engine::Task<engine::Ref<ui::UIPopup>> FakeUiManager::ShowPopupCore(const ui::ViewType& type,
                                                                    SortOrder sortOrder,
                                                                    Initializer initialize) {
    shown.push_back(type.type);
    sortOrders.push_back(sortOrder);
    auto& object = engine::GameObject::Create("PrivacyPolicyPopup");
    object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::CanvasGroup>();
    auto& popup = object.AddComponent<analytics::PrivacyPolicyPopup>();
    // The reference kept here is what a test uses to reach the popup and accept it.
    views.emplace_back(popup);
    // The callback may be empty. When there is one, it runs before the popup is handed out, so the
    // caller receives it already set up.
    if (initialize) {
        initialize(popup);
    }
    // The task is already completed, so a step that awaits the popup carries on without a frame.
    return engine::Task<engine::Ref<ui::UIPopup>>::FromResult(engine::Ref<ui::UIPopup>(popup));
}

namespace {

using Step = framework::IApplicationInitializationStep;

class StepsTest : public ::testing::Test {
protected:
    // Takes the name of the running test. Being declared before the player, it is created first
    // and destroyed last.
    DataFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    engine::Player player;
    engine::LogCapture log;
    std::shared_ptr<FakeProfile> profile = std::make_shared<FakeProfile>();
};

// One action of a script, and the step's progress and completion after it.
struct Beat {
    // "start" is a reserved word: the loop then calls InitializeAsync and ignores the action. Any
    // other text is just a label for the trace.
    std::string what;
    std::function<void()> act;
    // The exact value expected right after the action, not a lower bound.
    float progress;
    bool done;
};

struct Case {
    std::string name;
    // A factory and not a ready step, so that each step is built inside the loop, after the
    // consent has been reset.
    std::function<std::shared_ptr<Step>()> make;
    std::vector<Beat> beats;
};

TEST_F(StepsTest, EachStepMovesItsProgressThroughItsValues) {
    auto ads = std::make_shared<FakeAds>();
    auto balance = std::make_shared<FakeBalance>();
    auto save = std::make_shared<FakeSaveLoad>();
    auto remote = std::make_shared<FakeRemoteConfig>();
    auto analyticsService = std::make_shared<FakeAnalytics>();
    auto privacy = std::make_shared<FakePrivacy>();
    // Keeps the popup out of this table; the popup has a test of its own below.
    privacy->accepted = true;
    auto uiManager = std::make_shared<FakeUiManager>();
    auto frame = [this] { player.StepFrame(); };
    // Sets the flag alone, without a frame, so that the "consent" beats can show that nothing
    // moves until the next check.
    auto accept = [this] { profile->accepted = true; };
    auto nothing = [] {};
    // Beats run in sequence on one step. Take Advertisement: it stays at 0 while the consent is
    // missing, and also right after the flag is set, because the flag is polled once per frame.
    // The next frame brings it to 0.2, where it waits for the ads service, and when that is ready
    // it goes to 1 and completes without another frame.
    const std::vector<Case> cases = {
        {"Advertisement",
         [&] { return std::make_shared<AdvertisementInitializer>(ads, profile); },
         {{"start", nothing, 0, false},
          {"frame without consent", frame, 0, false},
          {"consent", accept, 0, false},
          {"frame", frame, 0.2f, false},
          {"ads ready", [&] { ads->initialized.SetResult(); }, 1, true}}},
        {"Balance",
         [&] { return std::make_shared<BalanceLoadingStep>(balance); },
         {{"start", nothing, 0, false}, {"loaded", [&] { balance->loaded.SetResult(); }, 1, true}}},
        {"Analytic",
         [&] {
             // This step already shows 0.25 after the start: the privacy question is settled, so
             // it goes straight to the consent wait. It then shows 0.6 while the analytics service
             // initializes.
             return std::make_shared<AnalyticInitializationStep>(privacy, analyticsService, profile,
                                                                 uiManager);
         },
         {{"start", nothing, 0.25f, false},
          {"frame without consent", frame, 0.25f, false},
          {"consent", accept, 0.25f, false},
          {"frame", frame, 0.6f, false},
          {"analytics ready", [&] { analyticsService->initialized.SetResult(); }, 1, true}}},
        {"RemoteConfig",
         [&] { return std::make_shared<RemoteConfigInitializationStep>(remote); },
         {{"start", nothing, 0, false},
          {"frame", frame, 0, false},
          {"fetched", [&] { remote->initialized.SetResult(); }, 1, true}}},
        {"Crashlytic",
         [&] { return std::make_shared<CrashlyticInitializationStep>(profile); },
         {{"start", nothing, 0, false},
          {"frame without consent", frame, 0, false},
          {"consent", accept, 0, false},
          {"frame", frame, 1, true}}},
        {"LoadProgress",
         [&] { return std::make_shared<LoadProgressStep>(save); },
         {{"start", nothing, 0, false}, {"loaded", [&] { save->loaded.SetResult(); }, 1, true}}},
        {"Local Notification",
         [] { return std::make_shared<events::LocalNotificationInitializationStep>(); },
         {{"start", nothing, 1, true}}},
        {"TarrelSdk",
         [] { return std::make_shared<analytics::TarrelInitializationStep>(); },
         {{"start", nothing, 1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is shared by all cases, and a case with a "consent" beat leaves it accepted.
        profile->accepted = false;
        std::shared_ptr<Step> step = c.make();
        EXPECT_EQ(step->Name(), c.name);
        engine::Task<> run;
        for (const Beat& beat : c.beats) {
            SCOPED_TRACE(beat.what);
            if (beat.what == "start") {
                // An empty token, so no case here can end by cancellation.
                run = step->InitializeAsync({});
            } else {
                beat.act();
            }
            EXPECT_FLOAT_EQ(step->Progress(), beat.progress);
            // Checked after each beat, so a step that finished too early would be caught as well
            // as one that finished too late.
            EXPECT_EQ(run.IsCompletedSuccessfully(), beat.done);
        }
    }
    EXPECT_FALSE(balance->withProgress);
    // The consent was polled over several frames, yet the service was initialized a single time.
    EXPECT_EQ(ads->initializeCalls, 1);
}

TEST_F(StepsTest, ConsentCompletesAtItsFirstCheckWhenAlreadySetAndWaitsForAnAnswerOtherwise) {
    struct ConsentCase {
        std::string name;
        bool profileAccepted;
        bool sdkCanAsk;        // with a window and no answer the stand-in asks and waits
        int framesToComplete;  // -1: still waiting after 5 frames
    };
    // The sequence of the rows matters: the last one leaves the SDK asking, and the part after the
    // loop goes on from there.
    for (const ConsentCase& c :
         std::vector<ConsentCase>{{"profile already accepted", true, true, 1},
                                  {"headless run counts as declined", false, false, 1},
                                  {"asked in a window, not answered", false, true, -1}}) {
        SCOPED_TRACE(c.name);
        // The SDK's state is static, so an answer or a question from the previous row would carry
        // over.
        engine::ConsentSdk::ResetForTests();
        // In the first row the SDK could ask, but the accepted profile settles the matter. In the
        // second it cannot ask, and the step completes without an answer.
        engine::ConsentSdk::SetInteractive(c.sdkCanAsk);
        profile->accepted = c.profileAccepted;
        auto step = std::make_shared<AwaitConsentSetStep>(profile);
        engine::Task<> run = step->InitializeAsync({});
        EXPECT_FALSE(run.IsCompleted()) << "waits are checked from the next frame on";
        int frames = 0;
        // The limit of five frames ends the loop for the row that never completes by itself.
        while (!run.IsCompleted() && frames < 5) {
            player.StepFrame();
            ++frames;
        }
        // A run that is still pending is mapped to -1, which keeps a completion at the fifth frame
        // distinct from no completion at all.
        EXPECT_EQ(run.IsCompleted() ? frames : -1, c.framesToComplete);
        EXPECT_FLOAT_EQ(step->Progress(), run.IsCompleted() ? 1.0f : 0.0f);
    }
    // The waiting one completes once the player answers, either way.
    ASSERT_TRUE(engine::ConsentSdk::IsAsking());
    // A refusal. The step waits for an answer to exist and not for a yes, so this is enough to
    // complete it.
    engine::ConsentSdk::Answer(false);
    // The step from the loop went out of scope with its row, so a new one is run against the same
    // SDK state. The profile is still not accepted, so the completion comes from the answer.
    auto step = std::make_shared<AwaitConsentSetStep>(profile);
    engine::Task<> run = step->InitializeAsync({});
    player.StepFrame();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
}

TEST_F(StepsTest, ConsentWaitsEndCancelledWithTheToken) {
    // Without this a headless run would count as declined, and the consent step would complete and
    // not wait.
    engine::ConsentSdk::SetInteractive(true);
    engine::CancellationTokenSource source;
    // Three steps that wait for consent in their own ways, all given the same token.
    std::vector<std::shared_ptr<Step>> steps = {
        std::make_shared<AwaitConsentSetStep>(profile),
        std::make_shared<CrashlyticInitializationStep>(profile),
        std::make_shared<AdvertisementInitializer>(std::make_shared<FakeAds>(), profile)};
    std::vector<engine::Task<>> runs;
    for (const auto& step : steps) {
        runs.push_back(step->InitializeAsync(source.Token()));
    }
    // Lets the waits be evaluated while the consent is missing, so that the cancellation meets
    // steps that are really waiting.
    player.StepFrames(2);
    source.Cancel();
    for (const auto& run : runs) {
        // No frame is stepped after Cancel: the waits end within that call.
        EXPECT_TRUE(run.IsCanceled());
    }
    // A cancelled wait must not be taken for consent and go on to switch the reporting on.
    EXPECT_FALSE(engine::CrashReporterSdk::ReportsUncaughtExceptionsAsFatal());
}

TEST_F(StepsTest, AnalyticsShowsThePrivacyPopupOnlyWhenNotAcceptedAndDoesNotWaitForTheAcceptance) {
    // The accepted case runs first and must show nothing; the second goes through the popup.
    for (bool acceptedBefore : {true, false}) {
        SCOPED_TRACE(acceptedBefore);
        auto privacy = std::make_shared<FakePrivacy>();
        privacy->accepted = acceptedBefore;
        auto uiManager = std::make_shared<FakeUiManager>();
        auto service = std::make_shared<FakeAnalytics>();
        auto step = std::make_shared<AnalyticInitializationStep>(privacy, service, profile, uiManager);
        // Both passes reach the consent wait inside this call. In the second one the popup is on
        // show and unanswered by then, which proves that the step does not wait for it.
        engine::Task<> run = step->InitializeAsync({});
        EXPECT_FLOAT_EQ(step->Progress(), 0.25f) << "at the consent wait either way";
        EXPECT_FALSE(step->PossibleConnectionIssues());
        // Stops the test on a mismatch, since the lines below index into the recorded calls.
        ASSERT_EQ(uiManager->shown.size(), acceptedBefore ? 0u : 1u);
        if (!acceptedBefore) {
            EXPECT_EQ(uiManager->shown[0], std::type_index(typeid(analytics::PrivacyPolicyPopup)));
            // The step leaves the sort order to the UI manager.
            EXPECT_EQ(uiManager->sortOrders[0], std::nullopt);
            // Showing the popup must not count as accepting it.
            EXPECT_FALSE(privacy->accepted);
            // Presses the real popup's accept path, which has to reach the privacy service once
            // and then hide the popup by its type.
            uiManager->views[0]->Accept();
            EXPECT_EQ(privacy->accepts, 1);
            ASSERT_EQ(uiManager->hidden.size(), 1u);
            EXPECT_EQ(uiManager->hidden[0], std::type_index(typeid(analytics::PrivacyPolicyPopup)));
        }
        // The profile's consent is separate from the privacy acceptance above, and it is this flag
        // that the step waits for.
        profile->accepted = true;
        player.StepFrame();
        // It was false during the consent wait. Waiting for the player is not a sign of a bad
        // connection; waiting for the service may be.
        EXPECT_TRUE(step->PossibleConnectionIssues()) << "while the analytics service initializes";
        service->initialized.SetResult();
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        // The profile belongs to the fixture, so the next pass needs it back in its first state.
        profile->accepted = false;
    }
}

TEST_F(StepsTest, StepsPassTheFailureOfWhatTheyAwaitOn) {
    auto balance = std::make_shared<FakeBalance>();
    auto save = std::make_shared<FakeSaveLoad>();
    auto balanceRun = std::make_shared<BalanceLoadingStep>(balance)->InitializeAsync({});
    auto saveRun = std::make_shared<LoadProgressStep>(save)->InitializeAsync({});
    // Two different exception types, so the checks show that each step passes on the failure it
    // received and does not wrap it or replace it with a common one.
    balance->loaded.SetException(std::make_exception_ptr(engine::IOException("disk")));
    save->loaded.SetException(std::make_exception_ptr(engine::FormatException("record")));
    // Faulted as soon as the source fails, with no frame in between.
    EXPECT_TRUE(balanceRun.IsFaulted());
    EXPECT_THROW(balanceRun.GetResult(), engine::IOException);
    EXPECT_THROW(saveRun.GetResult(), engine::FormatException);
}

TEST_F(StepsTest, CrashReportingGetsTheUserIdAndIsSwitchedOnOnlyAfterConsent) {
    auto step = std::make_shared<CrashlyticInitializationStep>(profile);
    engine::Task<> run = step->InitializeAsync({});
    // Several checks without consent, during which nothing at all may reach the crash reporter.
    player.StepFrames(3);
    EXPECT_FALSE(engine::CrashReporterSdk::ReportsUncaughtExceptionsAsFatal());
    EXPECT_TRUE(engine::CrashReporterSdk::Recorder().Lines().empty());
    profile->accepted = true;
    player.StepFrame();
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(engine::CrashReporterSdk::UserId(), "player-42");
    EXPECT_TRUE(engine::CrashReporterSdk::ReportsUncaughtExceptionsAsFatal());
    // The recorded calls also fix their order: the user id is set before reporting is switched on.
    EXPECT_EQ(engine::CrashReporterSdk::Recorder().Lines(),
              (std::vector<std::string>{R"({"call":"setUserId","userId":"player-42"})",
                                        R"({"call":"setReportUncaughtExceptionsAsFatal","enabled":true})"}));
}

// The ten step classes as the application scope registers them, run by the real pipeline.
class StartTableTest : public StepsTest {
protected:
    // The list is in registration order, which the pipeline keeps for steps of equal order. The
    // doubles are members with initializers, so they exist by the time this runs.
    void SetUp() override {
        // With the consent already given, the steps that wait for it pass at their first check,
        // and no question to the player is involved.
        profile->accepted = true;
        steps = {std::make_shared<events::LocalNotificationInitializationStep>(),
                 std::make_shared<analytics::TarrelInitializationStep>(),
                 std::make_shared<AwaitConsentSetStep>(profile),
                 std::make_shared<AdvertisementInitializer>(ads, profile),
                 std::make_shared<BalanceLoadingStep>(balance),
                 std::make_shared<AnalyticInitializationStep>(privacy, analyticsService, profile, uiManager),
                 std::make_shared<RemoteConfigInitializationStep>(remote),
                 std::make_shared<CrashlyticInitializationStep>(profile),
                 std::make_shared<LoadGameSceneStep>(sceneLoader, stateMachine,
                                                     std::make_shared<LoadGameSceneSettings>()),
                 std::make_shared<LoadProgressStep>(save)};
        // Keeps the Analytic step from showing the popup.
        privacy->accepted = true;
    }
    void TearDown() override {
        // A test may end before it has made a pipeline.
        if (pipeline) {
            // Comes before the cancellations below, so that they reach a pipeline that has already
            // ended and are not handled as step results of a live run.
            pipeline->Dispose();
        }
        // What the steps still await ends, so no step is left suspended.
        ads->initialized.TrySetCanceled();
        // The Try form leaves alone a source that the test has already completed.
        analyticsService->initialized.TrySetCanceled();
        balance->loaded.TrySetCanceled();
        remote->initialized.TrySetCanceled();
        save->loaded.TrySetCanceled();
        sceneLoader->loaded.TrySetCanceled();
    }
    // Returns the matching lines without the prefix, so that a test compares just the names and
    // what follows them.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.message.rfind(prefix, 0) == 0) {
                lines.push_back(entry.message.substr(prefix.size()));
            }
        }
        return lines;
    }

    // Each double holds the sources its step awaits; a step moves on when the test completes them,
    // and TearDown cancels those still open.
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeBalance> balance = std::make_shared<FakeBalance>();
    std::shared_ptr<FakeSaveLoad> save = std::make_shared<FakeSaveLoad>();
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeAnalytics> analyticsService = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakePrivacy> privacy = std::make_shared<FakePrivacy>();
    std::shared_ptr<FakeUiManager> uiManager = std::make_shared<FakeUiManager>();
    std::shared_ptr<FakeSceneLoader> sceneLoader = std::make_shared<FakeSceneLoader>();
    std::shared_ptr<FakeStateMachine> stateMachine = std::make_shared<FakeStateMachine>();
    std::vector<std::shared_ptr<Step>> steps;
    // Declared last and so destroyed first, while the steps and the doubles are still there.
    std::unique_ptr<QuilloryInitializationPipeline> pipeline;
};

TEST_F(StartTableTest, StepsStartInTableOrderWithTheirDependenciesAndTheGameSceneAfterTheMandatoryOnes) {
    // The pipeline gets an analytics double of its own, so its step events do not land in the one
    // that the Analytic step initializes.
    pipeline = std::make_unique<QuilloryInitializationPipeline>(steps, std::make_shared<FakeAnalytics>());
    engine::Task<> run = pipeline->RunPipelineAsync();
    // Set after the run has begun, because the run refreshes the reachability from the machine.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    const std::string running = "[Initialization] Running step: ";
    // The five that wait for nothing start inside the call, before any frame. LoadProgress is last
    // because it has no order.
    EXPECT_EQ(Lines(running), (std::vector<std::string>{"Local Notification", "Consent", "Balance",
                                                        "RemoteConfig", "LoadProgress"}));
    // Enough frames for the chain of waits: Local Notification releases TarrelSdk, which releases
    // Advertisement, while Consent has to pass its own check before Analytic and Crashlytic can
    // start.
    player.StepFrames(3);
    balance->loaded.SetResult();
    remote->initialized.SetResult();
    player.StepFrame();
    // The first five plus the four with a dependency. Balance and RemoteConfig are done, so
    // LoadProgress is the one mandatory step still holding GameScene back.
    EXPECT_EQ(Lines(running).size(), 9u) << "GameScene still waits for LoadProgress";
    save->loaded.SetResult();
    player.StepFrame();
    // The five immediate starts come first, then the dependents as their waits are met. GameScene
    // has no "is done" note, because it waits for the marker and not for a named dependency. The
    // trailing spaces belong to the lines.
    EXPECT_EQ(Lines(running), (std::vector<std::string>{
                                  "Local Notification", "Consent", "Balance", "RemoteConfig", "LoadProgress",
                                  "TarrelSdk (LocalNotificationInitializationStep is done) ",
                                  "Advertisement (TarrelInitializationStep is done) ",
                                  "Analytic (AwaitConsentSetStep is done) ",
                                  "Crashlytic (AwaitConsentSetStep is done) ", "GameScene"}));
    // Every mandatory step but the game scene is done by now, and the k-th completion shows k tenths.
    const std::vector<std::string> completed = Lines("[Initialization] Step completed: ");
    // Advertisement and Analytic cannot complete, as their services are never released here, and
    // GameScene has only just started. That leaves seven of the ten.
    ASSERT_GE(completed.size(), 7u);
    for (std::size_t k = 0; k < completed.size(); ++k) {
        SCOPED_TRACE(completed[k]);
        // The index starts at 0, so the third line, with k = 2, must contain " (30.0%". The
        // leading bracket keeps the match from starting inside a longer number.
        EXPECT_NE(completed[k].find(" (" + std::to_string((k + 1) * 10) + ".0%"), std::string::npos);
    }
    std::vector<std::string> names;
    for (const auto& line : completed) {
        // Cuts the line before the bracket, so "Balance (20.0%, ...)" gives "Balance".
        names.push_back(line.substr(0, line.find(" (")));
    }
    // Looked up by name, because the sequence of the completions is not fixed by this test.
    for (const char* mandatory : {"Consent", "Balance", "RemoteConfig", "LoadProgress"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), mandatory), names.end()) << mandatory;
    }
    // GameScene is mandatory and its scene has not loaded, so the run must still be pending.
    EXPECT_FALSE(run.IsCompleted());
}

}  // namespace
}  // namespace app::test
