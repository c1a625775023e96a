/*
 * Draws the shared sprites and the level icons, then records them as PNG files with matching
 * sprite entries. Add draws each piece into its own Image and collects the pieces in an effects
 * atlas and a UI atlas. Build then yields the sheet and the slots from which the sprite entries
 * are made. Praise words pass through twice, first as sprites and later as label templates that
 * name those sprites, so both passes must form the same keys. AddBigLevelIcons runs separately,
 * for one level picture at a time.
 */
#include "tools/levelgen/SharedArt.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontFace.h"
#include "tools/levelgen/Atlas.h"

namespace levelgen {
namespace {

constexpr int kUiPixelsPerUnit = 100;

// Each corner contributes five points on a quarter circle, 22.5 degrees apart, and the straight
// sides come from joining one corner's last point to the next corner's first. Starting at -90
// degrees with y pointing down, the outline runs clockwise from the top right. For (2, 2, 93, 93)
// with radius 22 the first centre is (71, 24), its first point (71, 2) and its fifth (93, 24).
Primitive RoundedRect(int l, int t, int r, int b, int radius) {
    std::vector<IntPoint> points;
    const int corners[4][2] = {{r - radius, t + radius},
                               {r - radius, b - radius},
                               {l + radius, b - radius},
                               {l + radius, t + radius}};
    for (int c = 0; c < 4; ++c) {
        for (int step = 0; step <= 4; ++step) {
            double angle = (-90.0 + c * 90.0 + step * 22.5) * 3.14159265358979 / 180.0;
            points.push_back({corners[c][0] + static_cast<int>(std::lround(radius * std::cos(angle))),
                              corners[c][1] + static_cast<int>(std::lround(radius * std::sin(angle)))});
        }
    }
    return Primitive::Polygon(points);
}

// Even points take the outer radius and odd ones the inner, beginning straight up. Four tips give
// 45-degree steps: Star(32, 32, 30, 7, 4) starts at (32, 2), then goes to (37, 27).
Primitive Star(int cx, int cy, int outer, int inner, int tips) {
    std::vector<IntPoint> points;
    for (int i = 0; i < tips * 2; ++i) {
        double angle = (-90.0 + i * 180.0 / tips) * 3.14159265358979 / 180.0;
        int radius = i % 2 == 0 ? outer : inner;
        points.push_back({cx + static_cast<int>(std::lround(radius * std::cos(angle))),
                          cy + static_cast<int>(std::lround(radius * std::sin(angle)))});
    }
    return Primitive::Polygon(points);
}

// u is half the length along the bar and v half the width across it; the corners are the centre
// plus or minus both. Rounding waits until the corners are complete, so errors don't add up.
// Positive angles turn clockwise on screen.
Primitive Bar(double cx, double cy, double length, double width, double degrees) {
    double a = degrees * 3.14159265358979 / 180.0;
    double ux = std::cos(a) * length / 2, uy = std::sin(a) * length / 2;
    double vx = -std::sin(a) * width / 2, vy = std::cos(a) * width / 2;
    auto p = [](double x, double y) {
        return IntPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    };
    return Primitive::Polygon({p(cx - ux - vx, cy - uy - vy), p(cx + ux - vx, cy + uy - vy),
                               p(cx + ux + vx, cy + uy + vy), p(cx - ux + vx, cy - uy + vy)});
}

Image Heart(int size, const Rgb& fill) {
    Image image(size, size);
    // All proportions are integer percentages of size. At 64 the lobes have radius 16 around (20,
    // 24) and (43, 24), and the triangle runs through (5, 29), (58, 29) and (32, 57), so the three
    // parts overlap into one silhouette.
    int r = size * 26 / 100;
    Primitive left = Primitive::Ellipse(size * 32 / 100, size * 38 / 100, r, r);
    Primitive right = Primitive::Ellipse(size * 68 / 100, size * 38 / 100, r, r);
    Primitive point = Primitive::Polygon(
        {{size * 9 / 100, size * 46 / 100}, {size * 91 / 100, size * 46 / 100}, {size / 2, size * 90 / 100}});
    Rgb outline = fill.Scaled(45), shade = fill.Scaled(80);
    // Outlines for all three parts come before any fill. Drawing part by part would leave the
    // outline of a later part across the fill of an earlier one.
    for (const auto* part : {&left, &right, &point}) {
        image.FillShape(*part, outline, 3);
    }
    for (const auto* part : {&left, &right, &point}) {
        image.FillShape(*part, fill, 0, &shade);
    }
    return image;
}

// Each byte is treated as one character, so the text must be ASCII. The first loop measures and
// the second draws; both must add the same advances and kerning, or the letters would no longer
// fit the measured width.
Image Word(const std::string& text, float pixelSize, const Rgb& fill) {
    auto face = engine::FontFace::Default();
    auto metrics = face->Metrics(pixelSize);
    const int outline = 4;
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += face->Advance(static_cast<char32_t>(text[i]), pixelSize);
        if (i + 1 < text.size()) {
            width +=
                face->Kerning(static_cast<char32_t>(text[i]), static_cast<char32_t>(text[i + 1]), pixelSize);
        }
    }
    // Each side gets six pixels: four for the outline and two spare. The pen and the baseline
    // start from the same margin.
    int w = static_cast<int>(std::ceil(width)) + 2 * outline + 4;
    int h = static_cast<int>(std::ceil(metrics.ascent + metrics.descent)) + 2 * outline + 4;
    std::vector<float> coverage(static_cast<std::size_t>(w * h), 0.0f);
    float pen = outline + 2.0f;
    int baseline = outline + 2 + static_cast<int>(std::ceil(metrics.ascent));
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto glyph = face->Rasterize(static_cast<char32_t>(text[i]), pixelSize);
        int gx = static_cast<int>(std::lround(pen)) + glyph.offsetX, gy = baseline + glyph.offsetY;
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                int px = gx + x, py = gy + y;
                if (px >= 0 && py >= 0 && px < w && py < h) {
                    float& c = coverage[static_cast<std::size_t>(py * w + px)];
                    // Where neighbouring glyphs overlap the stronger coverage wins; a sum could
                    // exceed 1.
                    c = std::max(c, glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)] / 255.0f);
                }
            }
        }
        pen += face->Advance(static_cast<char32_t>(text[i]), pixelSize);
        if (i + 1 < text.size()) {
            pen +=
                face->Kerning(static_cast<char32_t>(text[i]), static_cast<char32_t>(text[i + 1]), pixelSize);
        }
    }
    Image image(w, h);
    Rgb dark = fill.Scaled(35);
    // Outline: the glyph coverage dilated by a disc of `outline` pixels.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -outline; dy <= outline; ++dy) {
                for (int dx = -outline; dx <= outline; ++dx) {
                    int px = x + dx, py = y + dy;
                    // Offsets outside the disc are skipped: (2, 3) has squared length 13 and
                    // counts, (3, 3) has 18 and does not. The search reads the coverage buffer
                    // rather than the image, so pixels already blended cannot widen the outline.
                    if (dx * dx + dy * dy > outline * outline || px < 0 || py < 0 || px >= w || py >= h) {
                        continue;
                    }
                    best = std::max(best, coverage[static_cast<std::size_t>(py * w + px)]);
                }
            }
            image.Blend(x, y, dark, best);
            float c = coverage[static_cast<std::size_t>(y * w + x)];
            // A highlight of 40 percent white at the top fades to none at half height. In a word
            // 100 pixels high, row 25 gets 20 percent, and rows from 50 down keep the plain fill.
            // It is blended after the dark outline so that the letters lie on top.
            Rgb tone = fill.Mix({255, 255, 255}, std::clamp(40 - y * 80 / std::max(h, 1), 0, 40));
            image.Blend(x, y, tone, c);
        }
    }
    return image;
}

}  // namespace

const std::vector<std::string>& SharedArt::PraiseWords() {
    static const std::vector<std::string> words = {"Great!", "Super!", "Nice!", "Wow!"};
    return words;
}

const std::vector<std::string>& SharedArt::HardPraiseWords() {
    static const std::vector<std::string> words = {"Amazing!", "Sharp eyes!"};
    return words;
}

// Only ASCII letters survive, so "Sharp eyes!" becomes "RewardLabel_Sharpeyes". Words that differ
// only in spaces or punctuation would share a key. The prefix is 12 characters long, which Add
// relies on when it cuts it off with substr(12).
std::string SharedArt::LabelKey(const std::string& word) {
    std::string key = "RewardLabel_";
    for (char c : word) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            key += c;
        }
    }
    return key;
}

Image SharedArt::Downscaled(const Image& picture, int size) {
    Image out(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Neighbouring boxes share their integer edges, so no source pixel is counted twice or
            // missed when shrinking. A width of 1000 reduced to 64 gives boxes 0..15 and 15..31,
            // hence the separate count. Both axes scale independently, which squeezes a picture
            // that isn't square.
            int x0 = x * picture.Width() / size, x1 = (x + 1) * picture.Width() / size;
            int y0 = y * picture.Height() / size, y1 = (y + 1) * picture.Height() / size;
            long sum[4] = {0, 0, 0, 0};
            long count = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = picture.Pixel(sx, sy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                    ++count;
                }
            }
            std::uint8_t* o = out.Pixel(x, y);
            for (int c = 0; c < 4; ++c) {
                // Half the count is added to round to nearest. A box is empty when the source is
                // smaller than the target, and its pixel then gets zero in all four channels.
                o[c] = static_cast<std::uint8_t>(count > 0 ? (sum[c] + count / 2) / count : 0);
            }
        }
    }
    return out;
}

void SharedArt::AddBigLevelIcons(ContentSet& content, const std::string& levelKey, const Image& picture) {
    for (auto [suffix, size] : {std::pair<const char*, int>{"Small", 64}, {"Large", 256}}) {
        Image icon = Downscaled(picture, size);
        // A rounded frame, so the icon reads as a button in the lobby.
        Image framed(size, size);
        framed.FillShape(RoundedRect(0, 0, size - 1, size - 1, size / 6), {60, 44, 30});
        // Crop and Paste use the same offset, so the picture keeps its place and only its margin
        // gives way to the frame. At 64 the margin is 4 and the corner radius 10; the picture's
        // corner at (4, 4) is about 8.5 from the arc centre (10, 10), so it stays within the
        // rounded shape.
        Image inner = icon.Crop(size / 16, size / 16, size - size / 8, size - size / 8);
        framed.Paste(inner, size / 16, size / 16);
        std::string file = "sprites/levels/" + levelKey + "_Icon_" + suffix + ".png";
        content.AddFile("", file, framed.EncodePng());
        content.AddEntry("",
                         SpriteEntry(levelKey + "_Icon_" + suffix, file, 0, 0, size, size, kUiPixelsPerUnit));
    }
}

void SharedArt::Add(ContentSet& content) {
    Atlas effects(1024);
    {
        Image ring(128, 128);
        Primitive outer = Primitive::Ellipse(64, 64, 58, 58);
        Primitive inner = Primitive::Ellipse(64, 64, 44, 44);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // The larger of the outer distance and the negated inner distance is negative only
                // between the two circles. Half-pixel offsets sample at pixel centres, and 0.5 - d
                // turns the distance into coverage: half on the edge, full from half a pixel
                // inside.
                double d =
                    std::max(outer.SignedDistance(x + 0.5, y + 0.5), -inner.SignedDistance(x + 0.5, y + 0.5));
                ring.Blend(x, y, {255, 236, 150}, std::clamp(0.5 - d, 0.0, 1.0));
            }
        }
        effects.Add("HighlightRing", ring);
    }
    {
        Image sparkle(64, 64);
        sparkle.FillShape(Star(32, 32, 30, 7, 4), {255, 250, 220});
        effects.Add("FoundSparkle", sparkle);
        Image star(96, 96);
        Rgb shade{230, 170, 40};
        star.FillShape(Star(48, 50, 44, 19, 5), {150, 96, 20}, 3);
        star.FillShape(Star(48, 50, 44, 19, 5), {255, 214, 70}, 0, &shade);
        effects.Add("FoundStar", star);
        Image miss(96, 96);
        // Both strokes are outlined before either is filled, so no dark line cuts through the
        // crossing.
        for (double angle : {45.0, -45.0}) {
            miss.FillShape(Bar(48, 48, 84, 18, angle), {110, 20, 20}, 3);
        }
        for (double angle : {45.0, -45.0}) {
            miss.FillShape(Bar(48, 48, 84, 18, angle), {230, 60, 50});
        }
        effects.Add("MissMark", miss);
    }
    std::vector<std::string> words = PraiseWords();
    words.insert(words.end(), HardPraiseWords().begin(), HardPraiseWords().end());
    for (const auto& word : words) {
        bool hard =
            std::find(HardPraiseWords().begin(), HardPraiseWords().end(), word) != HardPraiseWords().end();
        // Dropping the label prefix gives keys such as "PraiseWord_Great". The template entries
        // below build their sprite setting with the same expression, so change both together.
        effects.Add("PraiseWord_" + LabelKey(word).substr(12),
                    Word(word, 64.0f, hard ? Rgb{255, 150, 60} : Rgb{255, 210, 60}));
    }
    std::vector<AtlasSlot> slots;
    Image atlas = effects.Build(slots);
    content.AddFile("", "sprites/shared/effects.png", atlas.EncodePng());
    // These entries must be written before the UI atlas reuses the slots vector.
    for (const auto& slot : slots) {
        content.AddEntry("", SpriteEntry(slot.key, "sprites/shared/effects.png", slot.x, slot.y, slot.width,
                                         slot.height, kUiPixelsPerUnit));
    }
    for (const auto& word : words) {
        OrderedJson entry;
        entry["key"] = LabelKey(word);
        entry["type"] = "Template";
        entry["builder"] = "RewardLabel";
        entry["settings"] = {{"sprite", "PraiseWord_" + LabelKey(word).substr(12)}};
        content.AddEntry("", entry);
    }

    Atlas ui(1024);
    std::vector<std::pair<std::string, int>> borders;  // nine-sliced pieces and their border
    {
        Image panel(96, 96);
        Rgb shade{232, 214, 186};
        panel.FillShape(RoundedRect(2, 2, 93, 93, 22), {120, 84, 52}, 2);
        panel.FillShape(RoundedRect(2, 2, 93, 93, 22), {250, 238, 214}, 0, &shade);
        ui.Add("Ui_Panel", panel);
        // The border must be wider than the rounded corner, or stretching would distort the curve.
        // Here the corner ends at 2 + 22 = 24, inside 28; on the buttons it ends at 2 + 18 = 20,
        // inside 22.
        borders.push_back({"Ui_Panel", 28});
        for (auto [name, colour] : {std::pair<const char*, Rgb>{"Ui_Button", {96, 190, 80}},
                                    {"Ui_ButtonBlue", {70, 150, 230}},
                                    {"Ui_ButtonRed", {225, 90, 70}}}) {
            Image button(96, 64);
            Rgb dark = colour.Scaled(70);
            button.FillShape(RoundedRect(2, 2, 93, 61, 18), colour.Scaled(40), 2);
            button.FillShape(RoundedRect(2, 2, 93, 61, 18), colour, 0, &dark);
            ui.Add(name, button);
            borders.push_back({name, 22});
        }
        ui.Add("Ui_Heart", Heart(64, {230, 60, 80}));
        ui.Add("Ui_HeartEmpty", Heart(64, {150, 140, 140}));
        Image clock(64, 64);
        clock.FillShape(Primitive::Ellipse(32, 32, 28, 28), {60, 50, 40}, 3);
        clock.FillShape(Primitive::Ellipse(32, 32, 28, 28), {250, 248, 240});
        // The long hand covers y 11 to 33 and the short one x 31 to 47, so they meet at the
        // clock's centre (32, 32).
        clock.FillShape(Bar(32, 22, 22, 5, 90), {60, 50, 40});
        clock.FillShape(Bar(39, 32, 16, 5, 0), {60, 50, 40});
        ui.Add("Ui_Clock", clock);
        Image curtain(128, 256);
        for (int x = 0; x < 128; ++x) {
            // Folds: a light and a dark stripe every 32 pixels.
            double fold = 0.5 + 0.5 * std::cos(x * 2 * 3.14159265358979 / 32.0);
            // fold is 1 at x = 0 and 0 at x = 16, so the dye there is mixed 60 and 0 percent
            // towards the dark tone: red is 122 and then 170. Four whole periods fit the 128
            // pixels, so the pattern would continue without a jump if repeated sideways.
            Rgb colour = Rgb{170, 30, 50}.Mix({90, 10, 25}, static_cast<int>(std::lround(fold * 60)));
            for (int y = 0; y < 256; ++y) {
                curtain.Blend(x, y, colour, 1.0);
            }
        }
        ui.Add("Ui_Curtain", curtain);
        const Rgb confetti[4] = {{240, 80, 80}, {80, 180, 240}, {250, 210, 60}, {120, 210, 100}};
        for (int i = 0; i < 4; ++i) {
            Image piece(16, 24);
            piece.FillShape(Bar(8, 12, 18, 9, 70.0 + i * 15), confetti[i]);
            ui.Add("Ui_Confetti_" + std::to_string(i), piece);
        }
    }
    Image uiAtlas = ui.Build(slots);
    content.AddFile("", "sprites/shared/ui.png", uiAtlas.EncodePng());
    for (const auto& slot : slots) {
        OrderedJson entry = SpriteEntry(slot.key, "sprites/shared/ui.png", slot.x, slot.y, slot.width,
                                        slot.height, kUiPixelsPerUnit);
        // Matched by name, so a piece absent from borders gets no border setting from this loop.
        for (const auto& [name, border] : borders) {
            if (name == slot.key) {
                entry["settings"]["border"] = {border, border, border, border};
            }
        }
        content.AddEntry("", entry);
    }
}

}  // namespace levelgen
