/*
 * Holds the table of picture themes and turns a theme's data into things to draw. A caller takes a
 * theme from Themes or FindTheme, asks BandColour for the background colour of each row, and
 * passes the kind of a prop or occluder to PropShapes to get its coloured parts. PropFloats tells
 * which kinds belong in the upper band. Kinds are plain strings that link the table to the
 * branches of PropShapes, so a new kind needs a branch there. Apart from the constant table
 * nothing is shared, and sizes are worked out in integers.
 */
#include "tools/levelgen/Themes.h"

namespace levelgen {

const std::vector<Theme>& Themes() {
    // Built on the first call and kept until the program ends, which keeps references and pointers
    // into it valid. The values are positional: name, four band colours, horizon percent, props,
    // occluders. Reordering the fields of Theme or PropStyle would therefore change what they mean
    // here. A kind may appear twice in one list with other colours, as the forest's trees do.
    static const std::vector<Theme> themes = {
        {"park",
         {150, 205, 240},
         {205, 232, 250},
         {118, 180, 84},
         {82, 140, 60},
         35,
         {{"tree", {70, 140, 60}, {120, 85, 50}},
          {"bush", {90, 155, 70}, {60, 120, 50}},
          {"rock", {150, 150, 145}, {120, 120, 118}},
          {"lamp", {60, 60, 70}, {250, 230, 150}},
          {"cloud", {250, 250, 252}, {225, 232, 240}}},
         {{"bush", {80, 150, 64}, {56, 116, 48}},
          {"grass", {96, 166, 70}, {70, 130, 52}},
          {"fence", {200, 170, 120}, {160, 130, 90}}}},
        {"garden",
         {170, 215, 245},
         {215, 236, 250},
         {124, 172, 72},
         {96, 140, 56},
         30,
         {{"flowerbed", {150, 100, 70}, {235, 90, 120}},
          {"bush", {84, 150, 66}, {60, 118, 48}},
          {"tree", {80, 150, 70}, {125, 88, 52}},
          {"fence", {235, 235, 225}, {200, 200, 190}},
          {"cloud", {250, 250, 252}, {228, 234, 242}}},
         {{"bush", {90, 160, 70}, {64, 124, 52}},
          {"flowerbed", {140, 96, 66}, {245, 200, 70}},
          {"grass", {110, 176, 74}, {80, 140, 56}}}},
        {"beach",
         {120, 195, 240},
         {186, 226, 246},
         {242, 218, 162},
         {222, 192, 132},
         40,
         {{"umbrella", {230, 80, 70}, {245, 245, 240}},
          {"rock", {160, 150, 140}, {130, 122, 112}},
          {"palm", {80, 160, 80}, {150, 110, 70}},
          {"cloud", {250, 250, 252}, {225, 232, 240}}},
         {{"rock", {170, 160, 150}, {136, 126, 116}},
          {"grass", {180, 190, 100}, {140, 150, 80}},
          {"sandcastle", {232, 200, 140}, {200, 170, 112}}}},
        {"forest",
         {140, 190, 170},
         {172, 212, 192},
         {72, 122, 62},
         {50, 96, 46},
         25,
         {{"tree", {50, 110, 60}, {100, 70, 45}},
          {"tree", {70, 130, 50}, {90, 64, 40}},
          {"bush", {60, 120, 56}, {44, 96, 42}},
          {"rock", {120, 124, 118}, {96, 100, 96}}},
         {{"bush", {56, 116, 52}, {40, 92, 40}},
          {"grass", {70, 136, 58}, {50, 104, 44}},
          {"rock", {112, 118, 110}, {90, 94, 88}}}},
        {"kitchen",
         {242, 226, 190},
         {232, 212, 172},
         {192, 142, 96},
         {160, 116, 76},
         58,
         {{"cupboard", {210, 120, 80}, {240, 200, 150}},
          {"table", {170, 110, 70}, {130, 84, 54}},
          {"lamp", {90, 90, 100}, {250, 230, 160}},
          {"window", {240, 240, 235}, {160, 205, 240}}},
         {{"table", {176, 114, 72}, {134, 86, 56}},
          {"box", {200, 160, 110}, {170, 130, 86}},
          {"pot", {200, 200, 206}, {150, 150, 160}}}},
        {"living_room",
         {200, 186, 222},
         {186, 170, 206},
         {150, 106, 76},
         {124, 86, 60},
         60,
         {{"sofa", {90, 120, 170}, {70, 96, 140}},
          {"lamp", {80, 70, 60}, {250, 225, 160}},
          {"cupboard", {140, 96, 64}, {190, 150, 110}},
          {"window", {235, 230, 225}, {170, 210, 240}}},
         {{"sofa", {100, 130, 180}, {76, 100, 146}},
          {"table", {150, 100, 66}, {116, 78, 52}},
          {"box", {180, 140, 96}, {150, 112, 76}}}},
        {"street",
         {170, 200, 225},
         {206, 220, 236},
         {132, 132, 138},
         {106, 106, 112},
         45,
         {{"house", {220, 180, 140}, {170, 80, 60}},
          {"house", {180, 200, 220}, {90, 90, 110}},
          {"lamp", {50, 50, 60}, {250, 230, 150}},
          {"tree", {80, 140, 70}, {110, 80, 50}},
          {"cloud", {250, 250, 252}, {225, 232, 240}}},
         {{"fence", {90, 90, 96}, {66, 66, 72}},
          {"bush", {84, 144, 70}, {60, 112, 52}},
          {"box", {170, 130, 90}, {140, 104, 70}}}},
        {"snowy_village",
         {186, 206, 232},
         {222, 232, 246},
         {240, 245, 252},
         {214, 224, 240},
         40,
         {{"house", {170, 100, 80}, {245, 248, 252}},
          {"tree", {50, 100, 80}, {110, 80, 60}},
          {"snowman", {250, 252, 255}, {230, 120, 50}},
          {"cloud", {245, 247, 252}, {220, 228, 240}}},
         {{"snowdrift", {236, 242, 250}, {206, 218, 236}},
          {"fence", {150, 110, 80}, {120, 86, 60}},
          {"bush", {60, 110, 90}, {46, 88, 72}}}},
    };
    return themes;
}

// The match is exact, including case. The result points into the static table, so the caller must
// not delete it, and must check for null when the name is unknown.
const Theme* FindTheme(const std::string& name) {
    for (const auto& theme : Themes()) {
        if (theme.name == name) {
            return &theme;
        }
    }
    return nullptr;
}

// For a height of 1000 and a horizon of 35 %, the horizon is row 350. Row 175 lies above it and
// mixes at 175 * 100 / 350 = 50; row 350 itself already starts the lower band at 0. Within the
// picture the mix value stays between 0 and 99, so a band's end colour is approached but not quite
// reached. The std::max calls keep the divisors above zero.
Rgb BandColour(const Theme& theme, int y, int height) {
    int horizon = height * theme.horizonPercent / 100;
    if (y < horizon) {
        return theme.upperTop.Mix(theme.upperBottom, y * 100 / std::max(horizon, 1));
    }
    return theme.lowerTop.Mix(theme.lowerBottom, (y - horizon) * 100 / std::max(height - horizon, 1));
}

// Windows count as floating as well as clouds, since they hang on the wall. A new kind that should
// not stand on the ground has to be added here too.
bool PropFloats(const std::string& kind) {
    return kind == "cloud" || kind == "window";
}

// Rows grow downwards, so the top is y - h and percentages of h are taken either down from t or up
// from y. Later parts cover earlier ones, which makes the push order part of the drawing. The seed
// varies blobs, flowers and grass; equal arguments are meant to give the same prop again.
std::vector<PropPart> PropShapes(const std::string& kind, int x, int y, int w, int h, std::uint32_t seed) {
    std::vector<PropPart> parts;
    auto rect = [](int l, int t, int r, int b) {
        return Primitive::Polygon({{l, t}, {r, t}, {r, b}, {l, b}});
    };
    // Halving drops the remainder, so an odd width loses a pixel: w = 5 at x = 10 gives 8 to 12.
    int l = x - w / 2, r = x + w / 2, t = y - h;
    if (kind == "tree" || kind == "palm") {
        // The trunk goes in first and reaches 55 % of the height, so that the crown or leaves
        // drawn later hide its upper end.
        parts.push_back({rect(x - w / 10, y - h * 55 / 100, x + w / 10, y), 1});
        if (kind == "palm") {
            for (int i = 0; i < 5; ++i) {
                // For w = 100 the five leaves sit at -40, -20, 0, 20 and 40 from the centre, with
                // the second and fourth lowered by h / 12.
                int dx = (i - 2) * w / 5;
                parts.push_back({Primitive::Ellipse(x + dx, t + h / 5 + (i % 2) * h / 12, w / 4, h / 10), 0});
            }
        } else {
            parts.push_back({Primitive::Blob(x, t + h * 33 / 100, w / 2, h * 36 / 100, 12, seed), 0});
            parts.push_back({Primitive::Blob(x - w / 6, t + h * 25 / 100, w / 4, h / 5, 15, seed + 1), 3});
        }
    } else if (kind == "bush" || kind == "snowdrift") {
        // The two side lobes come first in the second colour, so the main lobe stands in front.
        // Each lobe gets its own seed to avoid repeating one outline.
        parts.push_back(
            {Primitive::Blob(x - w / 4, y - h * 40 / 100, w * 30 / 100, h * 40 / 100, 14, seed), 1});
        parts.push_back(
            {Primitive::Blob(x + w / 4, y - h * 40 / 100, w * 30 / 100, h * 40 / 100, 14, seed + 1), 1});
        parts.push_back({Primitive::Blob(x, y - h * 55 / 100, w * 34 / 100, h * 45 / 100, 12, seed + 2), 0});
        // Fills the space between the rounded lobes at the bottom and gives a flat base on y.
        parts.push_back({rect(l + w / 20, y - h * 30 / 100, r - w / 20, y), 0});
    } else if (kind == "rock") {
        parts.push_back({Primitive::Blob(x, y - h / 2, w / 2, h / 2, 16, seed, 10), 0});
        parts.push_back({Primitive::Blob(x + w / 8, y - h * 35 / 100, w / 4, h / 4, 18, seed + 3, 8), 1});
    } else if (kind == "house") {
        parts.push_back({rect(l, t + h * 40 / 100, r, y), 0});
        // The roof ends at 42 % while the wall starts at 40 %, so no gap shows between them. Its
        // eaves reach w / 12 beyond the box on both sides, 10 pixels for w = 120.
        parts.push_back(
            {Primitive::Polygon({{l - w / 12, t + h * 42 / 100}, {x, t}, {r + w / 12, t + h * 42 / 100}}),
             1});
        parts.push_back({rect(l + w / 8, t + h * 55 / 100, l + w * 3 / 8, t + h * 75 / 100), 2});
        parts.push_back({rect(r - w * 3 / 8, t + h * 55 / 100, r - w / 8, t + h * 75 / 100), 2});
        parts.push_back({rect(x - w / 10, t + h * 70 / 100, x + w / 10, y), 1});
    } else if (kind == "table") {
        // The legs start 20 % below the top and the table top reaches down to 22 %, so drawing it
        // last covers the joint.
        parts.push_back({rect(l + w / 10, y - h * 80 / 100, l + w / 10 + w / 12, y), 1});
        parts.push_back({rect(r - w / 10 - w / 12, y - h * 80 / 100, r - w / 10, y), 1});
        parts.push_back({rect(l, t, r, t + h * 22 / 100), 0});
    } else if (kind == "cloud") {
        parts.push_back({Primitive::Ellipse(x - w / 4, y - h * 40 / 100, w / 4, h * 35 / 100), 0});
        parts.push_back({Primitive::Ellipse(x + w / 4, y - h * 40 / 100, w / 4, h * 30 / 100), 0});
        parts.push_back({Primitive::Ellipse(x, y - h * 55 / 100, w * 30 / 100, h * 45 / 100), 0});
    } else if (kind == "flowerbed") {
        parts.push_back({Primitive::Ellipse(x, y - h / 4, w / 2, h / 4), 0});
        for (int i = 0; i < 5; ++i) {
            // For w = 160 the flowers stand 20, 50, 80, 110 and 140 pixels from the left edge.
            int fx = l + w / 8 + i * w * 3 / 16;
            // Flower heads lie between half and about five sixths of the height. The std::max
            // keeps the modulus from being zero when h is below 3.
            int fy =
                y - h / 2 - static_cast<int>(Hash(seed, i) % static_cast<std::uint32_t>(std::max(h / 3, 1)));
            // The added pixel on each side keeps the stem visible on narrow beds, where w / 60 is
            // 0.
            parts.push_back({rect(fx - w / 60 - 1, fy, fx + w / 60 + 1, y - h / 4), 2});
            parts.push_back({Primitive::Ellipse(fx, fy, w / 14 + 1, w / 14 + 1), 1});
        }
    } else if (kind == "lamp") {
        // The post starts at h / 5 and the shade, drawn after it, ends at h / 4, which hides the
        // post's top.
        parts.push_back({rect(x - w / 12 - 1, t + h / 5, x + w / 12 + 1, y), 0});
        parts.push_back(
            {Primitive::Polygon(
                 {{x - w / 2, t + h / 4}, {x - w / 5, t}, {x + w / 5, t}, {x + w / 2, t + h / 4}}),
             1});
    } else if (kind == "snowman") {
        // The balls overlap slightly: with h = 100 they span about 0 to 40, 38 to 72 and 69 to 95
        // above the ground.
        parts.push_back({Primitive::Ellipse(x, y - h / 5, w / 2, h / 5), 0});
        parts.push_back({Primitive::Ellipse(x, y - h * 55 / 100, w * 36 / 100, h * 17 / 100), 0});
        parts.push_back({Primitive::Ellipse(x, y - h * 82 / 100, w / 4, h * 13 / 100), 0});
        // The nose points right, its tip at w / 3 passing the head's edge at w / 4.
        parts.push_back({Primitive::Polygon(
                             {{x, y - h * 84 / 100}, {x + w / 3, y - h * 80 / 100}, {x, y - h * 78 / 100}}),
                         1});
    } else if (kind == "umbrella") {
        parts.push_back({rect(x - w / 40 - 1, t + h / 5, x + w / 40 + 1, y), 2});
        parts.push_back({Primitive::Polygon({{l, t + h * 35 / 100},
                                             {x - w / 4, t + h / 10},
                                             {x, t},
                                             {x + w / 4, t + h / 10},
                                             {r, t + h * 35 / 100}}),
                         0});
        // A middle panel laid over the canopy, sharing its tip and lower edge.
        parts.push_back(
            {Primitive::Polygon({{x - w / 6, t + h * 35 / 100}, {x, t}, {x + w / 6, t + h * 35 / 100}}), 1});
    } else if (kind == "sofa") {
        parts.push_back({rect(l + w / 10, t, r - w / 10, y - h / 3), 1});
        parts.push_back({rect(l, t + h * 35 / 100, l + w / 6, y), 0});
        parts.push_back({rect(r - w / 6, t + h * 35 / 100, r, y), 0});
        // The seat fills the width between the arms and rises to 45 % of the height, above the
        // back's lower edge at a third, so the two overlap.
        parts.push_back({rect(l + w / 6, y - h * 45 / 100, r - w / 6, y - h / 10), 0});
    } else if (kind == "cupboard" || kind == "box") {
        parts.push_back({rect(l, t, r, y), 0});
        // The body stays visible as a frame and a middle bar: for w = 100 the panels cover 10 to
        // 45 and 55 to 90 from the left.
        parts.push_back({rect(l + w / 10, t + h / 10, x - w / 20, y - h / 10), 1});
        parts.push_back({rect(x + w / 20, t + h / 10, r - w / 10, y - h / 10), 1});
    } else if (kind == "window") {
        parts.push_back({rect(l, t, r, y), 0});
        parts.push_back({rect(l + w / 12, t + h / 12, x - w / 30, y - h / 12), 1});
        parts.push_back({rect(x + w / 30, t + h / 12, r - w / 12, y - h / 12), 1});
    } else if (kind == "fence") {
        for (int i = 0; i < 5; ++i) {
            // The first and last pickets are centred on the box's edges, so they stick out by w /
            // 20.
            int px = l + i * w / 4;
            parts.push_back({Primitive::Polygon({{px - w / 20, t + h / 8},
                                                 {px, t},
                                                 {px + w / 20, t + h / 8},
                                                 {px + w / 20, y},
                                                 {px - w / 20, y}}),
                             0});
        }
        // The rails come after the pickets to run across their front.
        parts.push_back({rect(l, t + h / 3, r, t + h / 3 + h / 8), 1});
        parts.push_back({rect(l, t + h * 2 / 3, r, t + h * 2 / 3 + h / 8), 1});
    } else if (kind == "grass") {
        for (int i = 0; i < 7; ++i) {
            // Blades are w / 6 apart and w / 12 wide to each side, so their feet meet, and the
            // outer two pass the box's edges.
            int bx = l + i * w / 6;
            int tip = t + static_cast<int>(Hash(seed, i) % static_cast<std::uint32_t>(std::max(h / 3, 1)));
            // Ranges from -20 to 20, which moves the tip by at most w / 10. The extra 7 gives the
            // lean a hash separate from the one for the tip's height.
            int lean = static_cast<int>(Hash(seed, i, 7) % 41u) - 20;
            parts.push_back(
                {Primitive::Polygon({{bx - w / 12, y}, {bx + lean * w / 200, tip}, {bx + w / 12, y}}),
                 i % 2});
        }
    } else if (kind == "sandcastle") {
        parts.push_back({rect(l, y - h / 2, r, y), 0});
        // The tower ends exactly where the base begins, at half height; its roof is a little wider
        // than the tower.
        parts.push_back({rect(x - w / 6, t + h / 6, x + w / 6, y - h / 2), 0});
        parts.push_back({Primitive::Polygon({{x - w / 5, t + h / 6}, {x, t}, {x + w / 5, t + h / 6}}), 1});
    } else if (kind == "pot") {
        parts.push_back({Primitive::Ellipse(x, y - h * 45 / 100, w / 2, h * 45 / 100), 0});
        // The rim is wider than the box by w / 10 on each side and covers the top of the body.
        parts.push_back({rect(l - w / 10, t + h / 12, r + w / 10, t + h / 5), 1});
    } else {
        parts.push_back({Primitive::Blob(x, y - h / 2, w / 2, h / 2, 15, seed), 0});
    }
    return parts;
}

}  // namespace levelgen
