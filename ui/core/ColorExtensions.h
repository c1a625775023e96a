// Small colour helpers shared by the UI and the game.
#pragma once

#include "engine/core/Color.h"

namespace ui {

class ColorExtensions {
public:
    // The colour with red, green and blue unchanged and alpha replaced.
    static constexpr engine::Color SetAlpha(engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
};

}  // namespace ui
