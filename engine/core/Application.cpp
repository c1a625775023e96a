#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

struct ApplicationState {
    int targetFrameRate = -1;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
};

ApplicationState& State() {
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
    // Stand-in until the base services' data folder lands: the test and command-line override
    // first, then the per-user data folder.
    if (const char* dir = std::getenv("QUILLORY_DATA_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/quillory";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/quillory";
    }
    return "quillory-data";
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

void Application::RaisePause(bool paused) {
    State().paused = paused;
    detail::Lifecycle::BroadcastPause(paused);
    PauseChanged.Raise(paused);
}

void Application::RaiseFocus(bool focused) {
    State().focused = focused;
    detail::Lifecycle::BroadcastFocus(focused);
    FocusChanged.Raise(focused);
}

void Application::RaiseQuit() {
    detail::Lifecycle::BroadcastQuit();
    Quitting.Raise();
}

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return State().quitRequested;
}

void Application::Reset() {
    State() = ApplicationState{};
    PauseChanged.Clear();
    FocusChanged.Clear();
    Quitting.Clear();
}

}  // namespace engine
