// The settings popup on a headless player with its authored view, the real lobby state and game
// machine, the real settings service and level model: when the back-to-lobby button shows, the
// way back (quit message first, the popup closing while the lobby still enters, nothing on a
// second press during the hide, nothing but the close without a level), the switches written
// once per toggle and read back by a new player, and the popup drawn offscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/audio/SettingsService.h"
#include "app/settings/SettingButton.h"
#include "app/settings/SettingsPopup.h"
#include "app/settings/SettingsViews.h"
#include "app/settings/SettingsWidget.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "framework/commands/CommandInstaller.h"
#include "level/model/LevelModel.h"
#include "level/states/LobbyState.h"
#include "tests/level/support/LobbyFixture.h"
#include "ui/core/UIScreen.h"

namespace app {
namespace {

using leveltest::Trace;

// Counts every SetActive call, even one that repeats the current value, so a switch written twice
// for one toggle shows up in `writes`.
class CountingMusic : public IMusicService {
public:
    bool IsActive() const override { return active; }
    void SetActive(bool value) override {
        active = value;
        ++writes;
    }
    void StopAllMusic() override {}
    void StartGameplayMusic() override {}
    void StartLobbyMusic() override {}
    void StopGameplayMusic() override {}
    void StopLobbyMusic() override {}
    bool active = true;
    int writes = 0;
};

class CountingSound : public ISoundService {
public:
    void SetActive(bool value) override {
        active = value;
        ++writes;
    }
    bool active = true;
    int writes = 0;
};

// `mainCompleted` is public so that a test can change the answer between two shows of the same
// popup.
class TestTutorials : public tutorial::ITutorialService {
public:
    void Initialize(std::shared_ptr<tutorial::TutorialProgressData>) override {}
    bool IsMainTutorialCompleted() const override { return mainCompleted; }
    bool IsMainTutorialStarted() const override { return true; }
    bool IsTutorialEnabled() const override { return true; }
    bool IsTutorialCompleted(std::string_view) const override { return mainCompleted; }
    bool mainCompleted = true;
};

// `configure` has to be assigned before the scope is built: calling an empty std::function throws
// std::bad_function_call.
class LambdaInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(LambdaInstaller)
public:
    std::function<void(engine::ContainerBuilder&)> configure;
    void Configure(engine::ContainerBuilder& builder) override { configure(builder); }
};

// A screen carrying the settings button twice: without the way back (as the lobby) and with it
// (as the level's HUD).
class SettingsTestScreen : public ui::UIScreen {
    ENGINE_TYPE_NAME(SettingsTestScreen)
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// The names "Lobby" and "Hud" are what OpenFrom searches for, and the boolean decides whether that
// widget offers the way back.
engine::GameObject& BuildTestScreen() {
    auto& object = leveltest::PopupTemplate<SettingsTestScreen>("SettingsTestScreen");
    SettingsViews::BuildSettingsWidget(object, false, {0.0f, 1.0f}, {100, -100})
        .GetGameObject()
        .SetName("Lobby");
    SettingsViews::BuildSettingsWidget(object, true, {1.0f, 1.0f}, {-100, -100})
        .GetGameObject()
        .SetName("Hud");
    // Runs after both widgets are built, so that the container finds them among the children.
    object.GetComponent<ui::WidgetsContainer>()->FillFromChildren();
    return object;
}

// Builds a scope with the real popup, level model and settings service. Two music doubles are in
// play: `services.music` writes to the trace, while `music` sits under the settings service and
// counts switch writes.
class SettingsPopupTest : public leveltest::LobbyFixture {
protected:
    void SetUp() override {
        // Switches saved by an earlier test would otherwise decide the starting state. The Save
        // also clears the stored copy, which matters because one test reloads the preferences from
        // file.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        services.music = std::make_shared<leveltest::TestMusic>(trace);
        services.leaderboard = std::make_shared<leveltest::TestLeaderboard>(trace);
        services.missions = std::make_shared<leveltest::TestDailyMissions>(trace);
        // Has to exist before BuildScope, whose installer registers this very instance.
        settings = std::make_shared<SettingsService>(music, sound);
        settings->Initialize();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        // The template functions below capture this copy, so they write to the same trace as the
        // fixture without needing `this`.
        Trace t = trace;
        BuildScope(
            {{"LobbyScreen",
              [t]() -> engine::GameObject& {
                  // The lobby takes its time to come up, so a test sees whether anything waited for it.
                  auto& object = leveltest::PopupTemplate<level::LobbyScreen>("LobbyScreen");
                  // The half second leaves a gap between the lobby's entry and its "lobby screen
                  // end" trace entry, long enough for the popup to finish closing inside it.
                  object.GetComponent<level::LobbyScreen>()->SetShowAnimation(
                      &leveltest::TracedAnimation::Add(object, t, "lobby screen", 0.5));
                  return object;
              }},
             {"CurtainPopup",
              []() -> engine::GameObject& {
                  return leveltest::PopupTemplate<level::CurtainPopup>("CurtainPopup");
              }},
             {"TextPopup",
              []() -> engine::GameObject& {
                  return leveltest::PopupTemplate<level::TextPopup>("TextPopup");
              }},
             {"NextLevelPopup", [t]() -> engine::GameObject& { return NextLevelPopupTemplate(t); }},
             {"PetCollectionPopup",
              [t]() -> engine::GameObject& { return leveltest::PetCollectionPopupTemplate(t); }},
             {"SettingsPopup", []() -> engine::GameObject& { return SettingsViews::BuildSettingsPopup(); }},
             {"SettingsTestScreen", []() -> engine::GameObject& { return BuildTestScreen(); }}},
            [this](engine::GameObject& scope) {
                scope.AddComponent<framework::CommandInstaller>();
                scope.AddComponent<leveltest::LobbyTestInstaller>().services = &services;
                // Assigned right after the component is added, before the build calls it.
                scope.AddComponent<LambdaInstaller>().configure = [this](engine::ContainerBuilder& builder) {
                    // The test and the popup share this one service, so a switch set from either
                    // side is seen by the other.
                    builder.RegisterInstance<ISettingsService>(settings);
                    builder.RegisterInstance<tutorial::ITutorialService>(tutorials);
                    // A singleton, so the model that LoadLevel fills is the one the popup asks
                    // about the current level.
                    builder.Register<level::LevelModel>(engine::Lifetime::Singleton).As<level::ILevelModel>();
                    engine::RegisterMessageBrokers(builder);
                };
            });
        // Needs the finished container to resolve from. The quit goes into the same trace as the
        // lobby's music, so one list gives their order.
        quits = Resolve<engine::ISubscriber<meta::QuitLevelMsg>>()->Subscribe(
            [this](const meta::QuitLevelMsg& m) {
                trace->push_back(std::string("quit ") +
                                 (m.Type() == level::LevelType::Big ? "big" : "regular"));
                quitData = m.Data();
            });
    }
    void TearDown() override {
        // The subscription goes first, while the container it came from still exists. The settings
        // go last, after the base class has torn down, because the scope holds that service.
        quits.Dispose();
        LobbyFixture::TearDown();
        settings->Dispose();
    }

    // Shows the test screen and opens the popup from one of its widgets.
    SettingsPopup& OpenFrom(const char* widgetName) {
        // The screen is shown once per test. Later calls reuse it, so several openings go through
        // the same widgets and manager.
        if (screen == nullptr) {
            auto shown = Manager().ShowScreenAsync<SettingsTestScreen>();
            Await(shown);
            screen = shown.GetResult().Get();
        }
        for (auto* widget : screen->GetGameObject().GetComponentsInChildren<SettingsWidget>()) {
            if (widget->GetGameObject().Name() == widgetName) {
                std::function<void()> press;
                // Presses through the method name the view binds to, so a wrong or missing binding
                // fails here as well.
                EXPECT_TRUE(widget->TryGetMethodAction(SettingsWidget::SHOW_POPUP, press));
                press();
            }
        }
        SettingsPopup* popup = nullptr;
        // Gives the popup up to 60 frames, one second at 60 per second. It may be known to the
        // manager before it is active, so both are checked.
        for (int i = 0; i < 60 && !(Manager().TryGetPopup(popup) && popup->IsActive()); ++i) {
            player.StepFrame(1.0 / 60.0);
        }
        // The function returns a reference, so it cannot use ASSERT, which needs a void function.
        // Throwing stops the test before a null or inactive popup is used.
        if (popup == nullptr || !popup->IsActive()) {
            throw std::runtime_error(std::string("the settings popup did not open from ") + widgetName);
        }
        // Lets the show animation finish, so that tests start from a settled popup.
        AwaitFrames(popup->WaitForShow());
        return *popup;
    }
    void Close(SettingsPopup& popup) {
        popup.CloseSelf();
        AwaitFrames(popup.WaitForClose());
    }
    // Searches depth first, testing each child's name before going into that child. The root's own
    // name is not compared, and null means no match.
    static engine::GameObject* Child(engine::GameObject& root, const std::string& name) {
        for (engine::GameObject* child : root.Children()) {
            if (child->Name() == name) {
                return child;
            }
            if (engine::GameObject* found = Child(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // A regular level loaded in the model.
    void LoadLevel() {
        auto config = std::make_shared<level::LevelConfig>();
        config->PetsToFind = 2;
        // Kept in the fixture so that a test can compare it with the line carried by the quit
        // message.
        line = leveltest::TestLevelLines::MakeLine();
        line->ProgressData = std::make_shared<LevelProgressData>();
        Resolve<level::ILevelModel>()->Initialize(line, config);
    }
    // Counts whole entries that match exactly, so "lobby screen end" does not count any other
    // entry about the lobby screen.
    int Count(const std::string& entry) {
        int n = 0;
        for (const auto& line : *trace) {
            n += line == entry ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<CountingMusic> music = std::make_shared<CountingMusic>();
    std::shared_ptr<CountingSound> sound = std::make_shared<CountingSound>();
    std::shared_ptr<SettingsService> settings;
    std::shared_ptr<TestTutorials> tutorials = std::make_shared<TestTutorials>();
    SettingsTestScreen* screen = nullptr;
    engine::Disposable quits;
    std::shared_ptr<LevelData> line;
    std::shared_ptr<LevelData> quitData;
};

// The button shows only when the widget allows it and the main tutorial is done. The rows move
// between the answers in both directions, so a value left over from the previous show would be
// caught.
TEST_F(SettingsPopupTest, TheBackButtonFollowsTheScreensFlagAndTheMainTutorialAtEachShow) {
    struct Row {
        const char* widget;
        bool mainCompleted;
        bool shown;
    };
    // One popup for all rows: every show decides again.
    const Row rows[] = {{"Lobby", true, false},  {"Hud", true, true}, {"Hud", false, false},
                        {"Lobby", false, false}, {"Hud", true, true}, {"Lobby", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.widget) +
                     (row.mainCompleted ? ", main tutorial done" : ", main tutorial due"));
        // Set before opening, because the decision is made at the show.
        tutorials->mainCompleted = row.mainCompleted;
        SettingsPopup& popup = OpenFrom(row.widget);
        EXPECT_EQ(popup.IsBackToLobbyButtonActive().Value(), row.shown);
        engine::GameObject* back = Child(popup.GetGameObject(), "BackToLobbyButton");
        ASSERT_NE(back, nullptr);
        // Checks the object in the view as well as the property, so a broken binding between them
        // would fail.
        EXPECT_EQ(back->ActiveInHierarchy(), row.shown);
        // Without closing, the next row would find the popup already active and no new show would
        // decide anything.
        Close(popup);
    }
}

TEST_F(SettingsPopupTest, TheWayBackQuitsTheLevelBeforeTheLobbyEntersAndClosesWithoutWaitingForIt) {
    LoadLevel();
    SettingsPopup& popup = OpenFrom("Hud");
    // Drops whatever opening the popup traced, so that index 0 is the first effect of the press.
    trace->clear();
    std::function<void()> press;
    ASSERT_TRUE(popup.TryGetMethodAction(SettingsPopup::MOVE_TO_LOBBY, press));
    // No frame is stepped between this call and the checks below, so everything they see happened
    // inside the press itself.
    press();
    // Inside the press: the quit, then the lobby's entry under way, and the popup already hiding.
    ASSERT_GE(trace->size(), 2u);
    EXPECT_EQ((*trace)[0], "quit regular");
    EXPECT_EQ((*trace)[1], "music lobby start");
    // The message must carry the loaded line itself, compared by pointer.
    EXPECT_EQ(quitData, line);
    EXPECT_FALSE(popup.IsActive());
    EXPECT_EQ(Count("lobby screen end"), 0) << "the lobby is still coming up";
    AwaitFrames(popup.WaitForClose(), 30);
    // The popup is fully closed while the lobby's half-second animation is still running, so its
    // close cannot have waited for the lobby.
    EXPECT_EQ(Count("lobby screen end"), 0) << "the popup closed before the lobby was up";

    auto* lobby =
        dynamic_cast<level::LobbyState*>(Resolve<framework::IStateMachine>()->CurrentState().Value().get());
    // The cast gives null if the machine is in another state, so this also checks that the lobby
    // is the current one.
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->Payload().LoadType, level::LobbyLoadType::AnyLevelSettingReturn);
    // One second is more than the rest of the half-second show animation, so the lobby must now be
    // up.
    StepSeconds(1.0);
    EXPECT_EQ(Count("lobby screen end"), 1);
}

TEST_F(SettingsPopupTest, PressesDuringTheHideDoNothing) {
    LoadLevel();
    SettingsPopup& popup = OpenFrom("Hud");
    trace->clear();
    popup.MoveToLobby();
    // One frame puts the popup inside its hide animation. The assertion below guards the test: if
    // the hide were already over, the next presses would prove nothing.
    player.StepFrame(1.0 / 60.0);
    ASSERT_TRUE(popup.IsPlayingHideAnimation());
    // Tries both ways out again, the way back and the plain close, since either could restart the
    // hide or send a second quit.
    popup.MoveToLobby();
    popup.CloseSelf();
    StepSeconds(1.0);
    EXPECT_EQ(Count("quit regular"), 1);
    EXPECT_EQ(Count("music lobby start"), 1);
    EXPECT_FALSE(popup.IsActive());
}

// LoadLevel is not called here, so the model has nothing to quit although the button is offered.
TEST_F(SettingsPopupTest, WithoutALevelTheWayBackOnlyCloses) {
    SettingsPopup& popup = OpenFrom("Hud");
    trace->clear();
    {
        // Captures the log only around the press, so the warning must come from it.
        engine::LogCapture log;
        popup.MoveToLobby();
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no level is loaded"));
    }
    AwaitFrames(popup.WaitForClose(), 30);
    // The trace records quits and lobby music, so an empty one means that neither happened; the
    // null state below confirms that no lobby was entered.
    EXPECT_TRUE(trace->empty());
    EXPECT_EQ(Resolve<framework::IStateMachine>()->CurrentState().Value(), nullptr);
}

TEST_F(SettingsPopupTest, EachToggleWritesItsSwitchOnceAndANewPlayerReadsItBack) {
    SettingsPopup& popup = OpenFrom("Lobby");
    // The counts are taken after setup and opening, so the checks measure only what the toggles
    // add.
    const int musicWrites = music->writes;
    const int soundWrites = sound->writes;
    SettingButton& musicButton = *popup.musicSettingsButton;
    SettingButton& soundButton = *popup.soundSettingsButton;
    EXPECT_TRUE(musicButton.Active().Value());

    std::function<void()> invert;
    ASSERT_TRUE(musicButton.TryGetMethodAction(SettingButton::INVERT_ACTIVE, invert));
    invert();
    EXPECT_EQ(music->writes, musicWrites + 1);
    EXPECT_FALSE(music->active);
    EXPECT_FALSE(settings->IsMusicActive().Value());
    // The fallback is 1, so reading 0 proves that the value was really stored: a missing key would
    // read as on.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingsService::IS_MUSIC_ACTIVE_KEY, 1), 0);
    // Toggling the music must leave the sound switch unwritten.
    EXPECT_EQ(sound->writes, soundWrites);

    soundButton.InvertActive();
    soundButton.InvertActive();
    soundButton.InvertActive();
    // Three toggles from on go off, on, off: three writes, ending with the switch off.
    EXPECT_EQ(sound->writes, soundWrites + 3);
    EXPECT_FALSE(soundButton.Active().Value());
    // A change of the switch from elsewhere shows on the button.
    settings->IsMusicActive().SetValue(true);
    EXPECT_TRUE(musicButton.Active().Value());
    // One write from the first toggle and one from the change made on the service. The button
    // following that change must not write it a second time.
    EXPECT_EQ(music->writes, musicWrites + 2);
    // Turns the music off again, so that both switches are saved as off. Since music starts on
    // with empty preferences, reading off after the restart shows that the saved value was used.
    musicButton.InvertActive();

    // A restart: the preferences come from the file, the new service reads them.
    engine::PlayerPrefs::ReloadForTests();
    auto nextMusic = std::make_shared<CountingMusic>();
    auto nextSound = std::make_shared<CountingSound>();
    SettingsService next(nextMusic, nextSound);
    next.Initialize();
    EXPECT_FALSE(next.IsMusicActive().Value());
    EXPECT_FALSE(next.IsSoundActive().Value());
    // These doubles start active, so false here means that Initialize passed the stored values on
    // to the services.
    EXPECT_FALSE(nextMusic->active);
    EXPECT_FALSE(nextSound->active);
    next.Dispose();
}

TEST_F(SettingsPopupTest, ThePopupDrawsItsPanelSwitchesAndBackButton) {
    // Half the 1080 x 2400 reference screen in each direction, which is why the pixel lookup below
    // divides by two.
    constexpr int W = 540;
    constexpr int H = 1200;
    engine::OffscreenRenderer output{W, H};
    engine::FrameRenderer frame{output};
    // Attached before the popup opens, so that the frames stepped from here on are drawn into the
    // output.
    frame.AttachToLoop();
    // One switch off and one on, so that a single picture shows both colours.
    settings->IsSoundActive().SetValue(false);
    SettingsPopup& popup = OpenFrom("Hud");
    StepSeconds(0.3);
    ASSERT_TRUE(popup.IsActive());
    const auto pixels = output.ReadPixels();
    // `x`, `y` on the 1080 x 2400 reference screen, y from the top.
    auto shows = [&](int x, int y, engine::Color expected) {
        // Four bytes per pixel, rows from the top. For the point 630,1000 this is (500 * 540 +
        // 315) * 4 = 1081260, the position of its red byte.
        const std::size_t i = (static_cast<std::size_t>(y / 2) * W + static_cast<std::size_t>(x / 2)) * 4;
        const engine::Color got{pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
        // The tolerance of 0.06 allows a difference of up to 15 of the 255 steps in each channel,
        // enough for rounding but not for another colour.
        const bool near = std::abs(got.r - expected.r) < 0.06f && std::abs(got.g - expected.g) < 0.06f &&
                          std::abs(got.b - expected.b) < 0.06f;
        // Returns an assertion result instead of a bool, so that a failure prints the point and
        // the colour found there.
        return near ? ::testing::AssertionSuccess()
                    : ::testing::AssertionFailure()
                          << "at " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b;
    };
    // The panel (centred, 860 x 1000) around the title; music on, sound off in the right column;
    // the back button near the panel's bottom.
    EXPECT_TRUE(shows(540, 1200 - 300, SettingsViews::PanelColor));
    // The panel covers x 110 to 970 and y 700 to 1700 on the reference screen, so these points lie
    // inside it. The two switches share the column x = 630, with music above sound.
    EXPECT_TRUE(shows(630, 1000, SettingsViews::OnColor));
    EXPECT_TRUE(shows(630, 1190, SettingsViews::OffColor));
    // Passes only because the popup was opened from "Hud" with the main tutorial done; opened from
    // "Lobby" the button would be hidden.
    EXPECT_TRUE(shows(280, 1415, SettingsViews::BackColor));
    // Outside the panel the shade darkens what lies below.
    EXPECT_FALSE(shows(40, 40, SettingsViews::PanelColor));
}

}  // namespace
}  // namespace app
