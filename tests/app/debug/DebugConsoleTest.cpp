// The debug console without any scope: the options' table by category, the command form's
// refusals, the launch check, every option that needs a scope doing nothing without it, the
// mediation and frame-rate options, and the panel toggled by F12 on the headless player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/debug/DebugConsole.h"
#include "app/debug/DebugConsolePanel.h"
#include "app/debug/DebugOptions.h"
#include "app/debug/DebugOptionsInstaller.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/sdk/mediation/MediationDebuggerSdk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

// Drives the debug options through the console that lists and runs them, and through the panel
// that shows them on screen. Before each test the fixture registers its options with its console,
// so a command run by name changes the options object the test then inspects. A malformed command
// comes back as a refusal text, while an option that cannot act reports through the log, and the
// tests check both routes. The panel test makes its own console and options, because the panel
// takes a shared console.
class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { options.Register(console); }
    // The input and screen state is static and outlives the fixture, so it is reset here.
    // Otherwise the resolution or a key from the panel test would carry over into the next one.
    void TearDown() override {
        player.Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    engine::Player player;
    DebugOptions options;
    DebugConsole console;
};

TEST_F(DebugConsoleTest, ListsTheOptionsByCategoryWithTheUncategorisedLast) {
    // The empty category would come first in plain alphabetical order, so its place at the end is
    // a rule of its own.
    EXPECT_EQ(console.Categories(),
              (std::vector<std::string>{"Ads", "Application", "Debug", "Playgama", ""}));
    std::vector<std::string> debug;
    for (const DebugOption* option : console.InCategory("Debug")) {
        debug.push_back(option->name);
    }
    EXPECT_EQ(debug, (std::vector<std::string>{"DrawClickableArea", "LevelType", "LevelNumber", "LoadLevel",
                                               "CompleteLevel", "CompleteLevelSlow", "BoosterId",
                                               "BoosterCount", "AddBooster"}));
    ASSERT_EQ(console.InCategory("").size(), 1u);
    EXPECT_EQ(console.InCategory("")[0]->name, "RestartLevel");
    // Commands carry no arguments for operations, so this method is left out of the table and can
    // only be called from code, as the test without scopes does.
    EXPECT_EQ(console.Find("AddPassedLevelsCount"), nullptr) << "it takes an argument";
}

TEST_F(DebugConsoleTest, CommandsSetPropertiesAndRefuseWhatTheyCannotDoNamingIt) {
    struct Row {
        const char* command;
        const char* refusal;  // empty: accepted
    };
    // Rows run in order against the same options. LevelNumber goes to 12 and then to -4, and every
    // row after that which names it is refused, so -4 must remain. A bare "LevelNumber" and
    // "LevelNumber=" get different refusals, and 3000000000 fails because it is above 2147483647,
    // the largest 32-bit signed number.
    const Row rows[] = {
        {"LevelNumber=12", ""},
        {"LevelNumber=-4", ""},
        {"LevelType=big", ""},
        {"BoosterId=Whistle", ""},
        {"DrawClickableArea=off", ""},
        {"Nope", "Unknown debug option 'Nope'"},
        {"Nope=1", "Unknown debug option 'Nope'"},
        {"LevelNumber", "The debug option 'LevelNumber' needs a value: LevelNumber=VALUE"},
        {"LevelNumber=", "Invalid value '' for the debug option 'LevelNumber': expected a whole number"},
        {"LevelNumber=2x", "Invalid value '2x' for the debug option 'LevelNumber': expected a whole number"},
        {"LevelNumber=3000000000",
         "Invalid value '3000000000' for the debug option 'LevelNumber': expected a whole number"},
        {"LevelType=Huge",
         "Invalid value 'Huge' for the debug option 'LevelType': expected one of its names"},
        {"DrawClickableArea=maybe",
         "Invalid value 'maybe' for the debug option 'DrawClickableArea': expected true or false"},
        {"OpenTest=1", "The debug operation 'OpenTest' takes no value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        // Check runs before Execute and must give the same answer, since the launch relies on it
        // to refuse a command before anything has been run.
        const std::optional<std::string> checked = console.Check(row.command);
        const std::optional<std::string> refused = console.Execute(row.command);
        EXPECT_EQ(checked, refused);
        EXPECT_EQ(refused.value_or(""), row.refusal);
    }
    EXPECT_EQ(options.LevelNumber, -4) << "refused values changed nothing";
    EXPECT_EQ(options.LevelType, level::LevelType::Big);
    EXPECT_EQ(options.BoosterId, meta::BoosterId::Whistle);
    // The value was set as "big" and is shown as "Big": names are matched without regard to case,
    // and the text comes from the value rather than from what was typed.
    EXPECT_EQ(console.Find("LevelType")->ValueText(), "Big");
}

TEST_F(DebugConsoleTest, TheLaunchRefusesCommandsWithoutDebugOptionsAndBadCommandsBeforeTheRun) {
    const DebugLaunch plain;
    const DebugLaunch enabled{true, {}};
    const DebugLaunch commands{true, {"LevelNumber=2", "LoadLevel"}};
    EXPECT_EQ(plain.Check(), std::nullopt);
    EXPECT_EQ(enabled.Check(), std::nullopt);
    EXPECT_EQ(commands.Check(), std::nullopt);
    // A correct command is still refused while debug options are off. In the next case the first
    // command is fine, and the message names the misspelt second one.
    EXPECT_EQ(DebugLaunch({false, {"LoadLevel"}}).Check().value_or(""),
              "The option '--debug' needs '--debug-options'");
    EXPECT_EQ(DebugLaunch({true, {"LevelNumber=2", "LoadLevl"}}).Check().value_or(""),
              "Failed to use '--debug LoadLevl': Unknown debug option 'LoadLevl'");
}

TEST_F(DebugConsoleTest, WithoutScopesTheOptionsLogAndDoNothing) {
    options.LevelNumber = 2;
    for (const char* name :
         {"LoadLevel", "CompleteLevel", "CompleteLevelSlow", "AddBooster", "RestartLevel"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        // Having no scope is not a refusal. The command is well formed, so Execute returns no text
        // and the failure appears only as a logged error. The log capture is made anew for each
        // name, so an earlier command's error cannot satisfy the check.
        EXPECT_EQ(console.Execute(name), std::nullopt);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, DebugOptions::NO_GAMEPLAY_SCOPE));
    }
    {
        engine::LogCapture log;
        options.AddPassedLevelsCount(3);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, DebugOptions::NO_GAMEPLAY_SCOPE));
    }
    // The two advertising options look for a different scope from the level options above, hence
    // the other message.
    for (const char* name : {"ShowInter", "ShowRewarded"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_EQ(console.Execute(name), std::nullopt);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "ApplicationScope not found"));
    }
}

TEST_F(DebugConsoleTest, TheFrameRateIsReadAndSetAndTheMediationScreensAreRecorded) {
    // The frame rate belongs to the whole process, so the old value is kept and put back below.
    // The checks in between do not end the test on failure, so the restoring line is still
    // reached.
    const int before = engine::Application::TargetFrameRate();
    engine::Application::SetTargetFrameRate(60);
    EXPECT_EQ(console.Find("TargetFPS")->ValueText(), "60");
    EXPECT_EQ(console.Execute("TargetFPS=30"), std::nullopt);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
    EXPECT_EQ(options.TargetFPS(), 30);
    engine::Application::SetTargetFrameRate(before);

    // The recorder is static too. Clearing it first lets the test demand exactly two lines, one
    // per command and in the order they were run.
    engine::MediationDebuggerSdk::Recorder().ClearForTests();
    engine::LogCapture log;
    console.Execute("ShowMediationDebugger");
    console.Execute("ShowCreativeDebugger");
    const auto& lines = engine::MediationDebuggerSdk::Recorder().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("ShowMediationDebugger"), std::string::npos);
    EXPECT_NE(lines[1].find("ShowCreativeDebugger"), std::string::npos);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "no mediation debugger screen"));
}

// Searches direct children only and returns the first with the name. A miss is recorded as a
// failure with both names and gives null, so callers have to stop before using the result.
engine::GameObject* FindChild(const engine::GameObject& parent, const std::string& name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        if (parent.GetChild(i).Name() == name) {
            return &parent.GetChild(i);
        }
    }
    ADD_FAILURE() << "no child '" << name << "' under '" << parent.Name() << "'";
    return nullptr;
}

TEST_F(DebugConsoleTest, F12ShowsAndHidesThePanelWhosePressesAndEditsChangeTheOptions) {
    engine::Screen::SetResolution(540, 1200);
    engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto shared = std::make_shared<DebugConsole>();
    auto owner = std::make_shared<DebugOptions>();
    owner->Register(*shared);
    DebugConsolePanel& panel = DebugConsolePanel::Create(shared, nullptr);
    auto* canvas = panel.GetGameObject().GetComponent<engine::Canvas>();
    player.StepFrame();
    EXPECT_FALSE(panel.IsActive());
    EXPECT_FALSE(canvas->Enabled());

    // The press and the release each get a frame of their own. The key has to be up again before
    // the second F12 further down can count as a new press.
    engine::Input::Injected().KeyDown(engine::KeyCode::F12);
    player.StepFrame();
    engine::Input::Injected().KeyUp(engine::KeyCode::F12);
    player.StepFrame();
    EXPECT_TRUE(panel.IsActive());
    EXPECT_TRUE(canvas->Enabled());
    // Lines() is copied here, so this list does not follow later edits and is fetched again after
    // them. The unnamed category appears under the heading "# Other".
    const std::vector<std::string> lines = panel.Lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "# Ads");
    EXPECT_EQ(lines[1], "ShowMediationDebugger");
    EXPECT_EQ(lines.back(), "RestartLevel");
    EXPECT_EQ(lines[lines.size() - 2], "# Other");
    {
        // The list opens at its top and stays there: the first heading shows below the title,
        // inside the list.
        for (int i = 0; i < 60; ++i) {
            player.StepFrame();
        }
        engine::GameObject* list = FindChild(panel.GetGameObject(), "List");
        ASSERT_NE(list, nullptr);
        engine::GameObject* content = FindChild(*list, "Content");
        ASSERT_NE(content, nullptr);
        // The panel has a heading per category, and the first match is the one at the top of the
        // list.
        engine::GameObject* heading = FindChild(*content, "Heading");
        ASSERT_NE(heading, nullptr);
        const engine::Rect view = engine::RectTransform::Of(*list).WorldRect();
        const engine::Rect first = engine::RectTransform::Of(*heading).WorldRect();
        // The y axis points up, so YMax is the upper edge. The heading may stick out above the
        // list by at most half a unit and may not reach below its bottom.
        EXPECT_LE(first.YMax(), view.YMax() + 0.5f);
        EXPECT_GE(first.YMin(), view.YMin());
    }

    // One press flips the switch, and one press moves LevelType on to Big. BoosterId takes two
    // presses to arrive at Whistle, so a button steps through the values one at a time.
    panel.ButtonOf("DrawClickableArea")->OnClick().Invoke();
    panel.ButtonOf("LevelType")->OnClick().Invoke();
    panel.ButtonOf("BoosterId")->OnClick().Invoke();
    panel.ButtonOf("BoosterId")->OnClick().Invoke();
    engine::InputField* number = panel.FieldOf("LevelNumber");
    ASSERT_NE(number, nullptr);
    // A finished edit is imitated in two steps: the text is put into the field, then the
    // end-of-edit event is raised with the same text.
    number->SetText("7");
    number->OnEndEdit().Invoke("7");
    EXPECT_TRUE(owner->DrawClickableArea());
    EXPECT_EQ(owner->LevelType, level::LevelType::Big);
    EXPECT_EQ(owner->BoosterId, meta::BoosterId::Whistle);
    EXPECT_EQ(owner->LevelNumber, 7);
    {
        engine::LogCapture log;
        // Text that is not a number must leave three traces: an error in the log, the option still
        // at 7, and the field back at "7" instead of the rejected word.
        number->SetText("seven");
        number->OnEndEdit().Invoke("seven");
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Invalid value 'seven'"));
    }
    EXPECT_EQ(owner->LevelNumber, 7);
    EXPECT_EQ(number->GetText(), "7") << "the field shows the value again";
    const std::vector<std::string> after = panel.Lines();
    EXPECT_NE(std::find(after.begin(), after.end(), "DrawClickableArea: On"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "LevelType: Big"), after.end());

    engine::Input::Injected().KeyDown(engine::KeyCode::F12);
    player.StepFrame();
    engine::Input::Injected().KeyUp(engine::KeyCode::F12);
    player.StepFrame();
    EXPECT_FALSE(panel.IsActive());
    EXPECT_FALSE(canvas->Enabled());
}

}  // namespace
}  // namespace app
