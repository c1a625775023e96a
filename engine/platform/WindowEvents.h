// Turns the window system's events into the engine's: pointer, touch, wheel, key and text
// events queued for the input state (this is the window's input source), focus gained/lost as
// the application's focus notification, minimise/restore (and the mobile background/foreground
// events) as pause, and close as a quit request, which ends the run after the current frame so
// components hear the quit before teardown. Pointer positions become pixels of the drawable with
// the origin at the bottom-left.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Vector2Int.h"
#include "engine/input/InputSource.h"

union SDL_Event;

namespace engine {

class WindowEvents final : public InputSource {
public:
    // Window size in points (what SDL reports mouse positions in) and the drawable in pixels.
    void SetSizes(Vector2Int windowPoints, Vector2Int drawablePixels);
    Vector2Int DrawableSize() const { return drawable_; }

    // Applies one event. Returns true when the drawable may have changed size.
    bool Handle(const SDL_Event& event);
    void Poll(std::vector<InputEvent>& out) override;

private:
    Vector2 ToScreen(float x, float y) const;
    Vector2 FingerToScreen(float x, float y) const;
    int FingerId(std::int64_t sdlFinger, bool release);

    Vector2Int window_{1, 1};
    Vector2Int drawable_{1, 1};
    std::vector<InputEvent> queued_;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace engine
