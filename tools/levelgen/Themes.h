// The eight picture themes: the colours of the two background bands (sky or wall above the
// horizon, ground or floor below), the background props drawn into the picture and the foreground
// occluders drawn over the pets, each with its two colours.
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/Shapes.h"

namespace levelgen {

struct PropStyle {
    std::string kind;  // "tree", "bush", "house", ... (see PropShapes)
    Rgb main;
    Rgb second;
};

struct Theme {
    std::string name;
    Rgb upperTop, upperBottom;  // sky or wall, top to horizon
    Rgb lowerTop, lowerBottom;  // ground or floor, horizon to bottom
    int horizonPercent = 40;    // of the picture height
    std::vector<PropStyle> props;
    std::vector<PropStyle> occluders;
};

const std::vector<Theme>& Themes();
const Theme* FindTheme(const std::string& name);

// The band colour at row `y` of a picture `height` pixels high (integer gradient).
Rgb BandColour(const Theme& theme, int y, int height);

struct PropPart {
    Primitive shape;
    int colour = 0;  // 0 main, 1 second, 2 dark (the main colour at 45 %), 3 light (white mix)
};

// The parts of a prop of `kind` whose box is w × h pixels with its bottom centre at (x, y), in
// drawing order. Unknown kinds give a blob.
std::vector<PropPart> PropShapes(const std::string& kind, int x, int y, int w, int h, std::uint32_t seed);
// Whether a prop kind floats in the upper band (clouds) instead of standing on the ground.
bool PropFloats(const std::string& kind);

}  // namespace levelgen
