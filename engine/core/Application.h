// Facts about the running application and its notifications. The window layer (and tests) report
// pause, focus and quit through the Raise calls; each reaches, in search order, every awake
// component that is effectively enabled (object active in the hierarchy, behaviour enabled), and
// then the matching global event; a pause, a focus loss and a quit then save the preferences.
// Main thread only.
#pragma once

#include <string>

#include "engine/core/ApplicationEvent.h"

namespace engine {

enum class RuntimePlatform { Android, Editor, LinuxPlayer, WebGLPlayer };

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

class Application {
public:
    // Frames per second the real-time runner aims for; -1 (the default) means the platform's
    // default, which the headless runner takes as 60.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // The folder for save files and preferences (see DataPaths for how it is chosen).
    static std::string PersistentDataPath();

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsEditor() { return Platform() == RuntimePlatform::Editor; }
    static bool IsMobilePlatform() { return Platform() == RuntimePlatform::Android; }

    // ViaLocalArea unless overridden.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static bool IsFocused();
    static bool IsPaused();
    static void RaisePause(bool paused);
    static void RaiseFocus(bool focused);
    static void RaiseQuit();

    // Asks the runner to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    static inline ApplicationEvent<bool> PauseChanged;
    static inline ApplicationEvent<bool> FocusChanged;
    static inline ApplicationEvent<> Quitting;

    // Back to the start-up state: focused, not paused, no quit request, default frame rate,
    // platform and reachability, no global handlers.
    static void Reset();
};

}  // namespace engine
