/*
 * Keeps the application's facts in one shared state object and passes pause, focus and quit
 * notices on. A Raise call updates its flag where it has one, tells the components through
 * Lifecycle, then raises the global event and finally saves preferences if the application may be
 * going away. Quit only sets a flag for the runner to poll; it notifies nobody.
 */
#include "engine/core/Application.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Host.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

struct ApplicationState {
    int targetFrameRate = -1;
    // Evaluated whenever a state is built, so Reset asks the host again and drops a platform set
    // by hand.
    RuntimePlatform platform =
        Host::InBrowser() ? RuntimePlatform::WebGLPlayer : RuntimePlatform::LinuxPlayer;
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
};

ApplicationState& State() {
    // Built on first use, so it is ready even for a call made during static initialization.
    static ApplicationState state;
    return state;
}

}  // namespace

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

std::string Application::PersistentDataPath() {
    return DataPaths::PersistentDataPath();
}

RuntimePlatform Application::Platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

NetworkReachability Application::InternetReachability() {
    return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    State().reachability = reachability;
}

bool Application::IsFocused() {
    return State().focused;
}
bool Application::IsPaused() {
    return State().paused;
}

// Preferences are written when saves are: the application may not come back from a pause, a
// focus loss or a quit. After the listeners, so changes they make are written too.
void Application::RaisePause(bool paused) {
    // Stored before the broadcast so that listeners calling IsPaused see the new value.
    State().paused = paused;
    detail::Lifecycle::BroadcastPause(paused);
    PauseChanged.Raise(paused);
    if (paused) {
        PlayerPrefs::Save();
    }
}

void Application::RaiseFocus(bool focused) {
    State().focused = focused;
    detail::Lifecycle::BroadcastFocus(focused);
    FocusChanged.Raise(focused);
    if (!focused) {
        PlayerPrefs::Save();
    }
}

void Application::RaiseQuit() {
    detail::Lifecycle::BroadcastQuit();
    Quitting.Raise();
    PlayerPrefs::Save();
}

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return State().quitRequested;
}

void Application::Reset() {
    // Replaces the state directly, so no pause or focus listener hears of the change.
    State() = ApplicationState{};
    PauseChanged.Clear();
    FocusChanged.Clear();
    Quitting.Clear();
}

}  // namespace engine
