// The boot of the application on the headless player: the boot scene builds the application
// scope and starts the pipeline, the game-scene step hands over to the game scene, the loading
// screen follows the pipeline, and a failed mandatory step offers a retry that boots again.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/AppStartGameState.h"
#include "app/shell/ApplicationScope.h"
#include "app/shell/Bootstrapper.h"
#include "app/shell/FpsServiceInstaller.h"
#include "app/shell/InitializationScreen.h"
#include "app/startup/InitializationOrder.h"
#include "app/startup/QuilloryInitializationPipeline.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/Lifetime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "framework/commands/IHaveInitializeOrder.h"
#include "framework/statemachine/IStateMachine.h"
#include "tests/app/shell/BootHarness.h"

namespace app::test {
namespace {

using engine::Color;
using engine::Player;

// The screen, the offscreen output, the saved PNG and the index in At() share this size, and the
// pixel positions written into the tests hold only for it.
constexpr int W = 540;
constexpr int H = 1200;
constexpr Color kLoadingBackground{0.11f, 0.16f, 0.24f, 1.0f};
constexpr Color kGameUi{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kPanel{0.98f, 0.95f, 0.88f, 1.0f};
constexpr Color kRetry{0.25f, 0.6f, 0.35f, 1.0f};

::testing::AssertionResult Near(std::array<int, 3> actual, Color expected) {
    // Adding 0.5 before the cast rounds to the nearest integer: the red of kRetry is 0.25 * 255 =
    // 63.75, which becomes 64 where plain truncation would give 63.
    const int e[3] = {static_cast<int>(expected.r * 255 + 0.5f), static_cast<int>(expected.g * 255 + 0.5f),
                      static_cast<int>(expected.b * 255 + 0.5f)};
    for (int i = 0; i < 3; ++i) {
        // Each channel may differ by up to 6 either way, so an expected 64 accepts 58 to 70. Alpha
        // is not compared.
        if (std::abs(actual[static_cast<std::size_t>(i)] - e[i]) > 6) {
            return ::testing::AssertionFailure() << actual[0] << "," << actual[1] << "," << actual[2]
                                                 << " is not " << e[0] << "," << e[1] << "," << e[2];
        }
    }
    return ::testing::AssertionSuccess();
}

// Runs the boot on a headless player that draws into memory. Each test gets a new fixture, but the
// screen size, the text measurer, the scene registrations and the slots of TestGameplayScope are
// static state, so SetUp fills them and TearDown clears them to keep one test from leaking into
// the next.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(W, H);
        engine::FrameRenderer::InstallTextMeasurer();
        frame.AttachToLoop();
        // Both slots are filled before Boot, so a test can change the flags or hooks of these
        // objects first and the game scope then registers the same instances.
        TestGameplayScope::Tutorial() = std::make_shared<ScriptedTutorial>();
        TestGameplayScope::Entry() = std::make_shared<RecordingEntry>();
    }
    void TearDown() override {
        player.Shutdown();
        engine::Text::SetMeasurer(nullptr);
        engine::Screen::Reset();
        engine::Scenes::ClearRegistrations();
        TestGameplayScope::Tutorial().reset();
        TestGameplayScope::Entry().reset();
    }

    // Only requests the load and drops the returned task. The scene comes up while the test steps
    // the player, so nothing of it can be looked up straight after this call.
    void Boot(std::function<void(engine::ContainerBuilder&)> steps = {}) {
        RegisterTestScenes(std::move(steps));
        (void)engine::Scenes::LoadSceneAsync(SceneLoader::BOOTSTRAP_SCENE, engine::LoadSceneMode::Single);
    }
    static bool BootSceneOpen() {
        return engine::SceneManager::GetSceneByName(SceneLoader::BOOTSTRAP_SCENE) != nullptr;
    }
    // Null until an application scope is live, which takes a few frames after Boot.
    static std::shared_ptr<engine::Container> AppContainer() {
        auto* scope = engine::LifetimeScope::Find<ApplicationScope>();
        return scope != nullptr ? scope->GetContainer() : nullptr;
    }
    // Picks the step by its name out of those registered in the application container. Call it
    // only once the application scope is up, because the container is used without a null check.
    static std::shared_ptr<framework::IApplicationInitializationStep> GameSceneStep() {
        for (const auto& step : AppContainer()->ResolveAll<framework::IApplicationInitializationStep>()) {
            if (step->Name() == "GameScene") {
                return step;
            }
        }
        return nullptr;
    }
    // Returns the first object with that name, or null. Inactive objects have to be found too: the
    // tests look up "Boot Camera" after it has been switched off.
    static engine::GameObject* Find(const std::string& name) {
        for (auto* object : engine::Scenes::AllObjects()) {
            if (object->Name() == name) {
                return object;
            }
        }
        return nullptr;
    }
    bool Logged(const std::string& text) const { return log.Contains(engine::LogType::Info, text); }

    // Renders one more frame and keeps its pixels; also saves it for a look by hand.
    void Shoot(const std::string& name) {
        // The request has to come before the step, since it is the frame drawn by that step which
        // TakeCapture then hands over.
        output.RequestCapture();
        player.StepFrame();
        pixels = output.TakeCapture();
        const char* data = std::getenv("QUILLORY_DATA_DIR");
        std::string folder = data != nullptr ? data : std::filesystem::temp_directory_path().string();
        std::filesystem::create_directories(folder);
        engine::WritePng(folder + "/" + name, W, H, pixels);
    }
    // x, y in screen pixels from the bottom-left.
    std::array<int, 3> At(int x, int y) const {
        // Rows are stored from the top and take four bytes per pixel, so y is flipped. At(270,
        // 1000) reads row 1200 - 1 - 1000 = 199, pixel 199 * 540 + 270 = 107730, and so starts at
        // byte 430920. The pixels are those of the last Shoot, which must have run before.
        const std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    void Click(engine::Vector2 position) {
        engine::Input::Injected().Press(position);
        // A frame runs between press and release so that the input is seen in both states. The two
        // frames after the release leave time for the click to take effect.
        player.StepFrame();
        engine::Input::Injected().Release(position);
        player.StepFrames(2);
    }

    // The order of these members matters. The frame renderer is built on the output, so the output
    // is declared before it, and destruction in reverse order removes the renderer before the
    // output and the player.
    Player player;
    engine::OffscreenRenderer output{W, H};
    engine::FrameRenderer frame{output};
    engine::LogCapture log;
    std::vector<std::uint8_t> pixels;
};

TEST_F(BootTest, TheTargetFrameRateIsSetWhenTheScopeStartsAndIs40WithoutAValue) {
    for (const auto& [settings, expected] : {std::pair{FpsSettings{}, 40}, std::pair{FpsSettings{60}, 60}}) {
        auto& object = engine::GameObject::Create("Scope");
        object.AddComponent<FpsServiceInstaller>(settings);
        object.AddComponent<ApplicationScope>();
        // Adding the components does not set the rate yet; it changes in the first frame, when the
        // scope starts.
        EXPECT_EQ(engine::Application::TargetFrameRate(), -1);
        player.StepFrame();
        EXPECT_EQ(engine::Application::TargetFrameRate(), expected);
        // The scope goes at once and the rate returns to -1, because the next pass of the loop,
        // with 60, begins by expecting -1 again.
        engine::Object::DestroyImmediate(object);
        engine::Application::SetTargetFrameRate(-1);
    }
}

struct HandOver {
    bool mainTutorialCompleted;
    const char* expected;
};

class HandOverTest : public BootTest, public ::testing::WithParamInterface<HandOver> {};

TEST_P(HandOverTest, GoesToTheLobbyAfterTheMainTutorialElseStraightIntoPlay) {
    // Only the completed flag varies. The tutorial stays disabled, so the boot scene closes even
    // in the "gameplay" case, where the main tutorial is neither completed nor started.
    TestGameplayScope::Tutorial()->completed = GetParam().mainTutorialCompleted;
    Boot();
    player.StepFrames(20);
    // Comparing the whole list also shows that the entry was called exactly once.
    EXPECT_EQ(TestGameplayScope::Entry()->calls, std::vector<std::string>{GetParam().expected});
    EXPECT_FALSE(BootSceneOpen());
    EXPECT_TRUE(Logged("[Initialization] Mandatory load completed: (100.0%"));
    ASSERT_EQ(engine::SceneManager::LoadedScenes().size(), 1u);
    EXPECT_EQ(&engine::SceneManager::GetActiveScene(),
              engine::SceneManager::GetSceneByName(SceneLoader::GAME_SCENE));
}

INSTANTIATE_TEST_SUITE_P(Tutorial, HandOverTest,
                         ::testing::Values(HandOver{true, "lobby"}, HandOver{false, "gameplay"}));

TEST_F(BootTest, TheBootCameraAndEventSystemGoOffBeforeTheStartGameStateAndTheStepReadsHalfDuringIt) {
    auto entry = TestGameplayScope::Entry();
    // With the switch held, the entry returns the pending task of its gate, which keeps the
    // start-game state entering until the test sets the result.
    entry->holdSwitch = true;
    Boot();
    player.StepFrames(2);  // the scene loads, then the bootstrapper starts
    auto appMachine = AppContainer()->Resolve<framework::IStateMachine>();
    auto step = GameSceneStep();
    std::vector<std::string> seen;
    // Subscribed after the application scope exists but before the game scene is handed over, so
    // the change to the start-game state is not missed.
    auto watch =
        appMachine->CurrentState().Subscribe([&seen](const std::shared_ptr<framework::IExitState>& state) {
            // The cast gives null for a null state as well as for another type, so both are passed
            // over.
            if (dynamic_cast<AppStartGameState*>(state.get()) != nullptr) {
                seen.push_back(std::string("camera ") + (Find("Boot Camera")->ActiveSelf() ? "on" : "off") +
                               ", events " + (Find("EventSystem")->ActiveSelf() ? "on" : "off"));
            }
        });
    // Runs inside the entry's call, halfway through the step. std::to_string prints six decimals,
    // hence "0.500000" in the expected list.
    entry->onCall = [&seen, step] { seen.push_back("progress " + std::to_string(step->Progress())); };
    player.StepFrames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"camera off, events off", "progress 0.500000"}));
    // The game scope's machine is its own, not the application's.
    auto* scope = engine::Scenes::FindLive<GameplayScope>();
    ASSERT_NE(scope, nullptr);
    EXPECT_NE(scope->GetContainer()->Resolve<framework::IStateMachine>(), appMachine);

    // The start-game state is still entering: the boot scene and the mandatory load wait for it.
    player.StepFrames(10);
    EXPECT_TRUE(BootSceneOpen());
    EXPECT_FALSE(Logged("[Initialization] Mandatory load completed"));
    // Completes the task the entry returned, which lets the state finish entering, the boot scene
    // close and the step reach 1.
    entry->gate.SetResult();
    player.StepFrames(3);
    EXPECT_FALSE(BootSceneOpen());
    EXPECT_TRUE(Logged("[Initialization] Mandatory load completed"));
    EXPECT_FLOAT_EQ(step->Progress(), 1.0f);
    // The callback refers to the local list, so the subscription ends before that list goes out of
    // scope.
    watch.Dispose();
}

TEST_F(BootTest, TheLoadingScreenStaysAboveTheGameUntilTheDueMainTutorialHasStarted) {
    auto tutorial = TestGameplayScope::Tutorial();
    // Enabled and not completed together make the tutorial due, which is what holds the boot scene
    // back.
    tutorial->enabled = true;
    tutorial->completed = false;
    Boot();
    // Thirty frames of 0.1 s make about 3 s, well inside the ten-second limit, so the wait is
    // still running here.
    player.StepFrames(30, 0.1);
    EXPECT_EQ(TestGameplayScope::Entry()->calls, std::vector<std::string>{"gameplay"});
    EXPECT_TRUE(BootSceneOpen());
    EXPECT_FALSE(Find("Boot Camera")->ActiveSelf());
    Shoot("boot-waiting-for-tutorial.png");
    // The same pixel is read again once the tutorial has started: the loading background covers it
    // now, and the game's green shows there afterwards.
    EXPECT_TRUE(Near(At(270, 1000), kLoadingBackground));

    tutorial->started = true;
    player.StepFrames(2);
    EXPECT_FALSE(BootSceneOpen());
    Shoot("boot-tutorial-started.png");
    EXPECT_TRUE(Near(At(270, 1000), kGameUi));
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "Main tutorial did not start"));
}

TEST_F(BootTest, AMainTutorialThatNeverStartsHoldsTheBootSceneForTenSecondsAtMost) {
    auto tutorial = TestGameplayScope::Tutorial();
    tutorial->enabled = true;
    tutorial->completed = false;
    // A negative value means the entry has not been called yet; the wait is measured from the
    // moment of that call.
    double calledAt = -1;
    TestGameplayScope::Entry()->onCall = [&calledAt] { calledAt = engine::Time::RealtimeSinceStartup(); };
    Boot();
    // The frame cap ends the loop if the boot never reaches the entry, and the assertion below
    // then fails instead of the test hanging.
    for (int frame = 0; frame < 100 && calledAt < 0; ++frame) {
        player.StepFrame(0.25);
    }
    ASSERT_GE(calledAt, 0);
    // Stops at the first frame at least 9.5 s after the call, which with steps of 0.25 s is still
    // before 10 s. The six frames that follow add 1.5 s and carry the clock past the limit.
    while (engine::Time::RealtimeSinceStartup() < calledAt + 9.5) {
        player.StepFrame(0.25);
    }
    EXPECT_TRUE(BootSceneOpen());
    player.StepFrames(6, 0.25);
    EXPECT_FALSE(BootSceneOpen());
    // The full list is compared, so the timeout must be the only warning. Running out of time
    // still lets the mandatory load complete.
    EXPECT_EQ(log.Messages(engine::LogType::Warning),
              std::vector<std::string>{"[Initialization] Main tutorial did not start within 10 s"});
    EXPECT_TRUE(Logged("[Initialization] Mandatory load completed"));
}

TEST_F(BootTest, AGameScopeThatGoesAwayDuringTheSwitchSkipsTheTutorialWait) {
    auto tutorial = TestGameplayScope::Tutorial();
    tutorial->enabled = true;
    tutorial->completed = false;
    // Destroys the game scope from inside the entry's own call, while the switch is under way. The
    // tutorial is due and never starts, so the boot scene can close this early only if the wait is
    // skipped.
    TestGameplayScope::Entry()->onCall = [] {
        engine::Object::DestroyImmediate(engine::Scenes::FindLive<GameplayScope>()->GetGameObject());
    };
    Boot();
    player.StepFrames(10);
    EXPECT_FALSE(BootSceneOpen());
    EXPECT_TRUE(Logged("[Initialization] Mandatory load completed"));
}

TEST_F(BootTest, TheBarFollowsTheProgressAndTheIndicatorStartsHidden) {
    // Reports whatever progress the test writes into it, so the bar can be checked without running
    // real steps.
    struct FixedPipeline : framework::IApplicationInitializationPipeline {
        float progress = 0.25f;
        float Progress() const override { return progress; }
        engine::Task<> RunPipelineAsync() override { return {}; }
    };
    Boot();
    // One frame loads the scene, and the bootstrapper would start in the next, so it can be
    // removed before it hands over a pipeline of its own.
    player.StepFrame();
    // Without its bootstrapper the screen waits for the pipeline the test hands it.
    engine::Object::DestroyImmediate(Find("Bootstrapper"));
    auto* screen = engine::Scenes::FindLive<InitializationScreen>();
    ASSERT_NE(screen, nullptr);
    // The indicator of another kind of pipeline is left alone; only the bar follows it.
    screen->ConnectionProblemIndicator()->SetActive(true);
    auto fixed = std::make_shared<FixedPipeline>();
    screen->Construct(fixed);
    player.StepFrame();
    EXPECT_FLOAT_EQ(screen->ProgressBar()->NormalizedValue(), 0.25f);
    fixed->progress = 0.75f;
    player.StepFrame();
    EXPECT_FLOAT_EQ(screen->ProgressBar()->NormalizedValue(), 0.75f);
    EXPECT_TRUE(screen->ConnectionProblemIndicator()->ActiveSelf());

    auto pipeline = std::make_shared<QuilloryInitializationPipeline>(
        std::vector<std::shared_ptr<framework::IApplicationInitializationStep>>{}, nullptr);
    // This kind of pipeline does control the indicator: the one switched on above is hidden within
    // Construct, with no frame stepped in between.
    screen->Construct(pipeline);
    EXPECT_FALSE(screen->ConnectionProblemIndicator()->ActiveSelf());
}

// Fails on its first run in the test, succeeds afterwards.
class FlakyBalanceStep : public framework::IApplicationInitializationStep,
                         public framework::IHaveInitializeOrder {
public:
    // Static, so the count carries over from the failed boot to the retry even if that creates a
    // new step. It also outlives the test, which therefore resets it first.
    static int& Attempts() {
        static int attempts = 0;
        return attempts;
    }
    std::string Name() const override { return "Balance"; }
    float Progress() const override { return 0; }
    int Order() const override { return InitializationOrder::BALANCE_INITIALIZATION; }
    engine::Task<> InitializeAsync(engine::CancellationToken) override {
        // The count goes up before the comparison: the first run sees 1 and fails, the second sees
        // 2 and succeeds.
        if (++Attempts() == 1) {
            return engine::Task<>::FromException(engine::Exception("Failed to read 'Balance': disk full"));
        }
        return engine::Task<>::CompletedTask();
    }
};

TEST_F(BootTest, AFailedMandatoryStepShowsTheErrorPanelAndRetryBootsAgain) {
    FlakyBalanceStep::Attempts() = 0;
    Boot([](engine::ContainerBuilder& builder) {
        builder.Register<FlakyBalanceStep>(engine::Lifetime::Singleton)
            .As<framework::IApplicationInitializationStep>();
    });
    player.StepFrames(10);
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              std::vector<std::string>{
                  "[Initialization] Step failed: Balance: Failed to read 'Balance': disk full"});
    auto* screen = engine::Scenes::FindLive<InitializationScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->ErrorPanel()->ActiveSelf());
    EXPECT_FALSE(screen->ProgressBar()->GetGameObject().ActiveSelf());
    auto* message = Find("Message")->GetComponentInChildren<engine::Text>();
    EXPECT_NE(message->GetText().find("Balance"), std::string::npos);
    EXPECT_NE(message->GetText().find("disk full"), std::string::npos);

    Shoot("boot-step-failed.png");
    EXPECT_TRUE(Near(At(50, 650), kPanel));
    EXPECT_TRUE(Near(At(270, 1100), kLoadingBackground));
    // Positions on the canvas serve directly as screen pixels, both for sampling and for clicking.
    // They are copied here because the retry boots again and replaces the screen.
    const engine::Vector3 retry = Find("Retry Button")->GetTransform().Position();
    const engine::Vector3 quit = Find("Quit Button")->GetTransform().Position();
    EXPECT_TRUE(Near(At(static_cast<int>(retry.x) - 70, static_cast<int>(retry.y)), kRetry));

    // Quit comes first, while the panel is still open. On this player it only records the request,
    // so frames can still be stepped and Retry tried afterwards.
    Click({quit.x, quit.y});
    EXPECT_TRUE(engine::Application::IsQuitRequested());

    Click({retry.x, retry.y});
    player.StepFrames(20);
    EXPECT_EQ(FlakyBalanceStep::Attempts(), 2);
    // A single call across both boots: the failed one stopped before it reached the game scene.
    EXPECT_EQ(TestGameplayScope::Entry()->calls, std::vector<std::string>{"lobby"});
    EXPECT_FALSE(BootSceneOpen());
    // The scope of the failed boot must be gone, leaving just the one the retry built.
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<ApplicationScope>(true).size(), 1u);
    EXPECT_TRUE(Logged("[Initialization] Mandatory load completed: (100.0%"));
}

TEST_F(BootTest, AGameSceneWithoutTutorialServiceFailsTheGameSceneStepAndKeepsTheBootScene) {
    // With the slot empty, the gameplay scope skips registering the tutorial service, while the
    // entry is still registered.
    TestGameplayScope::Tutorial().reset();
    Boot();
    player.StepFrames(10);
    EXPECT_TRUE(BootSceneOpen());
    // Asserted rather than expected, because the next check reads the first element.
    ASSERT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with this text, whatever reason follows it.
    EXPECT_EQ(log.Messages(engine::LogType::Error)[0].rfind("[Initialization] Step failed: GameScene: ", 0),
              0u);
    EXPECT_TRUE(engine::Scenes::FindLive<InitializationScreen>()->ErrorPanel()->ActiveSelf());
}

}  // namespace
}  // namespace app::test
