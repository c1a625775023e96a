// Facts about the display: size in pixels and the safe area (the part not covered by notches or
// rounded corners), both in screen pixels with the origin bottom-left. The window layer sets them
// from the window system; tests set them directly. The size change is seen by canvases and
// cameras at their next use.
#pragma once

#include "engine/core/Rect.h"

namespace engine {

class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 2400;

    static int Width();
    static int Height();
    // Sizes below 1 are taken as 1. The safe area follows the full screen until it is set.
    static void SetResolution(int width, int height);
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    static float Dpi();
    static void SetDpi(float dpi);
    // Back to 1080 x 2400, full safe area.
    static void Reset();
};

}  // namespace engine
