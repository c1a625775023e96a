/*
 * Opens an SDL window with its renderer and connects both to the engine's input, screen and frame
 * loop. Open builds everything in order and undoes the earlier steps when a later one fails. From
 * then on the frame hook runs PumpEvents, which feeds SDL events to events_ and refreshes the
 * sizes when one of them reports a change. The hook and the input source hold pointers into the
 * Window, so the destructor disconnects them before it tears down SDL.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <fmt/format.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Host.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {

// The window's renderer: the shared SDL backend presenting to the window.
class WindowRenderer final : public SdlRenderer {
public:
    explicit WindowRenderer(SDL_Renderer* renderer) { Attach(renderer); }

protected:
    void Present() override { SDL_RenderPresent(Native()); }
};

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as not set.
    return value != nullptr && *value != '\0';
}

// SDL's stand-in drivers open windows that nobody sees: a run on them is a run without a display.
bool ShowsAnything(const char* driver) {
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    // A driver named here skips the display check below, since it may need neither variable;
    // whether it shows anything is checked once SDL has started.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A web page always has its canvas.
    if (!settings.allowInvisible && !Host::InBrowser() && (chosen == nullptr || *chosen == '\0') &&
        !HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY")) {
        // Probing the display drivers here would only print their complaints.
        Log::Debug(fmt::format("Failed to open window '{}': no display server is set", settings.title));
        return nullptr;
    }
    // SDL counts subsystem starts, so after this succeeds each failing return has to call
    // SDL_QuitSubSystem once, as the destructor does for an opened window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(fmt::format("Failed to open window '{}': {}", settings.title, SDL_GetError()));
        return nullptr;
    }
    // SDL picks its driver during initialisation, so the name can be asked for only now.
    if (!settings.allowInvisible && !ShowsAnything(SDL_GetCurrentVideoDriver())) {
        Log::Debug(fmt::format("Failed to open window '{}': the '{}' video driver shows nothing",
                               settings.title, SDL_GetCurrentVideoDriver()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    SDL_Window* sdlWindow = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (sdlWindow == nullptr) {
        Log::Warning(fmt::format("Failed to open window '{}': {}", settings.title, SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 rendererFlags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Index -1 takes the first render driver that supports the requested flags.
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, rendererFlags);
    if (sdlRenderer == nullptr) {
        // No accelerated renderer (a virtual display): SDL's software renderer on the window.
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer == nullptr) {
        Log::Warning(fmt::format("Failed to create renderer '{}': {}", settings.title, SDL_GetError()));
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> window(new Window());
    window->window_ = sdlWindow;
    window->renderer_ = std::make_unique<WindowRenderer>(sdlRenderer);
    // Needs window_ and renderer_ set, as it asks both for their size.
    window->RefreshSizes();
    // The input keeps a raw pointer to a member. The Window lives on the heap and cannot be
    // copied, so the address holds while the unique_ptr is passed on.
    Input::SetSource(&window->events_);
    Input::EnsureSampling();
    window->EnsureHooked();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    Vector2Int size = window->DrawableSize();
    Log::Info(fmt::format("Opened window {}x{} pixels with the '{}' renderer", size.x, size.y,
                          info.name != nullptr ? info.name : "unknown"));
    return window;
}

Window::~Window() {
    // The hook captures this, so it goes first. The renderer is released while its window still
    // exists, and the video subsystem is shut down last.
    PlayerLoop::Remove(hook_);
    Input::SetSource(nullptr);
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlRenderer& Window::GetRenderer() {
    return *renderer_;
}

void Window::EnsureHooked() {
    // An id from an older epoch belongs to a loop that has been reset, so it does not count as
    // hooked. Within one epoch a second call does nothing, which keeps the pump at one run per
    // frame.
    if (hook_ != 0 && hookEpoch_ == PlayerLoop::Epoch()) {
        return;
    }
    hookEpoch_ = PlayerLoop::Epoch();
    // Ahead of the input state's sampling, so this frame sees the events.
    hook_ = PlayerLoop::Add(LoopPhase::Input, LoopSlot::InputSampling - 10, [this] { PumpEvents(); });
}

void Window::RefreshSizes() {
    int pointsW = 0;
    int pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    Vector2Int pixels = renderer_->OutputSize();
    events_.SetSizes({pointsW, pointsH}, pixels);
    Screen::SetResolution(pixels.x, pixels.y);
    // Guards the division. A window 540 points wide with 1080 pixels has a scale of 2 and gets 320
    // dpi.
    if (pointsW > 0) {
        // 160 dpi at a scale of 1, the usual reference for phone layouts.
        Screen::SetDpi(160.0f * static_cast<float>(pixels.x) / static_cast<float>(pointsW));
    }
}

void Window::PumpEvents() {
    SDL_Event event;
    bool resized = false;
    while (SDL_PollEvent(&event) != 0) {
        // Handle has to run for every event, whatever resized already holds; several size changes
        // in one pump lead to a single refresh.
        resized |= events_.Handle(event);
    }
    if (resized) {
        RefreshSizes();
    }
}

}  // namespace engine
