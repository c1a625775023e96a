/*
 * Tests the application-wide state around a running player: pause, focus and quit notifications,
 * saving of preferences, settings and real-time pacing. A notification goes first to the
 * components, which append to a shared list, and then to the handlers of the matching global
 * event, so the list shows the order of delivery. Application and PlayerPrefs are reached through
 * static calls, so what one test changes has to be undone by a shutdown or by the test itself.
 * Pacing runs against a fake clock that moves without waiting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/DataPaths.h"
#include "engine/base/Host.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Shared by the listeners and the event handlers, so that their relative order is kept. SetUp
// empties it, because it outlives each test.
std::vector<std::string> received;

class Listener : public Behaviour {
public:
    explicit Listener(std::string label) : label_(std::move(label)) {}

protected:
    void OnApplicationPause(bool paused) override {
        received.push_back(label_ + (paused ? ".pause" : ".resume"));
    }
    void OnApplicationFocus(bool focused) override {
        received.push_back(label_ + (focused ? ".focus" : ".blur"));
    }
    void OnApplicationQuit() override { received.push_back(label_ + ".quit"); }

private:
    std::string label_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { received.clear(); }
    Player player;
};

TEST_F(ApplicationTest, MessagesReachEnabledComponentsOfActiveObjectsThenTheGlobalEvent) {
    auto& active = GameObject::Create("Active");
    active.AddComponent<Listener>("on");
    active.AddComponent<Listener>("disabled").SetEnabled(false);
    auto& inactive = GameObject::Create("Inactive");
    inactive.AddComponent<Listener>("asleep");
    inactive.SetActive(false);
    auto& kept = GameObject::Create("Kept");
    kept.AddComponent<Listener>("kept");
    kept.DontDestroyOnLoad();

    auto focusId =
        Application::FocusChanged.Add([](bool f) { received.push_back(f ? "event.focus" : "event.blur"); });
    // A handler that removes itself on its first call.
    ApplicationEvent<bool>::HandlerId once = 0;
    // The id is known only once Add has returned, so the handler captures the variable by
    // reference and reads it when called. The second RaisePause then finds the handler gone, and
    // kept.resume is followed by no pause event.
    once = Application::PauseChanged.Add([&once](bool) {
        received.push_back("event.pause-once");
        Application::PauseChanged.Remove(once);
    });

    Application::RaiseFocus(false);
    Application::RaisePause(true);
    Application::RaisePause(false);
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    Application::FocusChanged.Remove(focusId);
    Application::RaiseFocus(true);
    // The disabled and the inactive listener are absent. The focus handler was removed before the
    // last call, so that one reaches components only.
    EXPECT_EQ(received, (std::vector<std::string>{"on.blur", "kept.blur", "event.blur", "on.pause",
                                                  "kept.pause", "event.pause-once", "on.resume",
                                                  "kept.resume", "on.focus", "kept.focus"}));
    received.clear();
    Application::Quitting.Add([] { received.push_back("event.quit"); });
    // Shutdown raises the quit messages itself, to the components first and then to the event.
    player.Shutdown();
    EXPECT_EQ(received, (std::vector<std::string>{"on.quit", "kept.quit", "event.quit"}));
}

// Preferences are saved when progress is: on a pause, a focus loss and a quit (and not on a
// resume or a regained focus, which have nothing new to keep).
TEST_F(ApplicationTest, PauseFocusLossAndQuitSaveThePreferences) {
    const std::string folder = DataPaths::PersistentDataPath() + "/prefs-on-notifications";
    // Leftovers of an earlier run would otherwise supply a stored volume.
    std::filesystem::remove_all(folder);
    DataPaths::SetPersistentDataPath(folder);
    // Drops the values held in memory, so that reads come from the new folder.
    PlayerPrefs::ReloadForTests();
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool saves;
    };
    const std::vector<Case> cases = {
        {"pause", [] { Application::RaisePause(true); }, true},
        {"resume", [] { Application::RaisePause(false); }, false},
        {"focus loss", [] { Application::RaiseFocus(false); }, true},
        {"focus", [] { Application::RaiseFocus(true); }, false},
        {"quit", [] { Application::RaiseQuit(); }, true},
    };
    int value = 0;
    // The value grows by one per case, so a read tells which write was stored: pause stores 1;
    // resume sets 2, but the reload gives back 1, which is value - 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("volume", ++value);
        c.raise();
        PlayerPrefs::ReloadForTests();  // as a restart would
        EXPECT_EQ(PlayerPrefs::GetInt("volume"), c.saves ? value : value - 1);
        // Stores the value the case left unsaved, so that value - 1 also holds for a following
        // case that does not save.
        if (!c.saves) {
            PlayerPrefs::SetInt("volume", value);
            ASSERT_TRUE(PlayerPrefs::Save());
        }
    }
    PlayerPrefs::ReloadForTests();
    DataPaths::SetPersistentDataPath({});
    std::filesystem::remove_all(folder);
}

TEST_F(ApplicationTest, SettingsHaveTheirDefaultsAndComeBackAfterShutdown) {
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ViaLocalArea);
    EXPECT_FALSE(Application::IsEditor());
    Application::SetTargetFrameRate(30);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetPlatform(RuntimePlatform::Editor);
    EXPECT_TRUE(Application::IsEditor());
    // The settings are changed through static calls, and it is the shutdown that puts them back,
    // so a later player does not inherit them.
    player.Shutdown();
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    // The build's own platform: the browser build reports itself as the web player.
    EXPECT_EQ(Application::Platform(),
              engine::Host::InBrowser() ? RuntimePlatform::WebGLPlayer : RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ViaLocalArea);
    EXPECT_FALSE(Application::PersistentDataPath().empty());
}

// Real time that moves only when the runner sleeps.
class FakeRealtime final : public RealtimeSource {
public:
    // Starts away from zero, so elapsed time has to be taken as a difference: a run from 100 to
    // 101 must report 1.0 seconds.
    double now = 100;
    double NowSeconds() override { return now; }
    void Sleep(double seconds) override { now += seconds; }
};

class Counter : public Behaviour {
public:
    int updates = 0;
    // -1 cannot match, since updates is at least 1 when the two are compared.
    int quitAt = -1;

protected:
    void Update() override {
        if (++updates == quitAt) {
            Application::Quit();
        }
    }
};

TEST_F(ApplicationTest, RealTimeRunPacesFramesAtTheTargetRateAndStopsOnQuit) {
    FakeRealtime clock;
    player.SetRealtimeSource(&clock);
    auto& counter = GameObject::Create("Counter").AddComponent<Counter>();

    RunResult run = player.RunRealTime(1.0);
    // No target rate is set yet, and the default of -1 gives 60 frames in one second.
    EXPECT_EQ(run.frames, 60);
    EXPECT_NEAR(run.seconds, 1.0, 1e-9);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);

    Application::SetTargetFrameRate(30);
    // 30 frames per second for two seconds is 60 frames. The run after it is ended by its frame
    // limit of 5, long before its ten seconds are over.
    EXPECT_EQ(player.RunRealTime(2.0).frames, 60);
    EXPECT_EQ(player.RunRealTime(10.0, 5).frames, 5);

    // The counter stands at 60 + 60 + 5 = 125, so the request comes in update 128. The frame that
    // asks to quit is still counted, which makes 3.
    counter.quitAt = counter.updates + 3;
    EXPECT_EQ(player.RunRealTime(10.0).frames, 3);
    EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace engine
