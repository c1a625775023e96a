// The desktop window on SDL2: a resizable portrait window (540 x 1200 points by default) with a
// high-DPI drawable, its renderer (SDL's accelerated renderer, vsync as configured) and its
// event pump. While the window is open it is the input source, its pump runs at the start of
// every frame's input phase, and `Screen` follows the drawable's pixel size.
#pragma once

#include <memory>
#include <string>

#include "engine/core/PlayerLoop.h"
#include "engine/platform/WindowEvents.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Quillory";
    int width = 540;  // points
    int height = 1200;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    // Opens also where nobody can see the window (tests drawing through SDL's stand-in drivers).
    bool allowInvisible = false;
};

class Window {
public:
    // Null (with the reason logged) when there is no display to open a window on: no display
    // server is set, the window system refuses, or SDL would fall back to a driver that shows
    // nothing ("offscreen", "dummy") and `allowInvisible` is off.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SdlRenderer& GetRenderer();
    WindowEvents& Events() { return events_; }
    Vector2Int DrawableSize() const { return events_.DrawableSize(); }
    // Reads pending window-system events now (the frame hook does this every frame).
    void PumpEvents();
    // Hooks the pump into the frame loop again after the loop was reset.
    void EnsureHooked();

private:
    Window() = default;
    void RefreshSizes();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    WindowEvents events_;
    PlayerLoop::HookId hook_ = 0;
    std::uint64_t hookEpoch_ = 0;
};

}  // namespace engine
