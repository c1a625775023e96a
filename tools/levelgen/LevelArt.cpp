/*
 * Paints the level picture, the pets and the occluders as separate images. Picture lays down the
 * mottled bands, then the background props in layout order, then noise over all of it. Occluder
 * reuses the same DrawProp, offset so that the prop lands in an image cut to its bounds. Pet
 * instead works pixel by pixel, turning each sprite pixel back into the pet's local units and
 * reading coverage from signed distances. Nothing is kept between calls and the noise seeds come
 * from the layout's own data, so the calls may run in any order.
 */
#include "tools/levelgen/LevelArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/levelgen/PetKinds.h"
#include "tools/levelgen/SceneGeometry.h"
#include "tools/levelgen/Themes.h"

namespace levelgen {
namespace {

Primitive Shifted(const Primitive& shape, int dx, int dy) {
    Primitive moved = shape;
    moved.cx += dx;
    moved.cy += dy;
    for (auto& p : moved.points) {
        p.x += dx;
        p.y += dy;
    }
    return moved;
}

Rgb RoleColour(const PetColours& colours, PetRole role) {
    switch (role) {
        case PetRole::Accent:
            return colours.accent;
        case PetRole::Dark:
            return colours.eye;
        case PetRole::White:
            return {250, 250, 246};
        case PetRole::Base:
        default:
            return colours.base;
    }
}

}  // namespace

// All outlines go down before the first fill, so where parts overlap the fills hide the inner
// outlines and only the rim around the whole prop stays.
void LevelArt::DrawProp(Image& image, const PropPlacement& prop, int dx, int dy) {
    auto parts = PartsOf(prop);
    const Rgb outline = prop.main.Scaled(40);
    for (const auto& part : parts) {
        image.FillShape(Shifted(part.shape, dx, dy), outline, kPropOutline);
    }
    for (const auto& part : parts) {
        Rgb colour = PartColour(prop, part.colour);
        Rgb shade = colour.Scaled(80);
        image.FillShape(Shifted(part.shape, dx, dy), colour, 0, &shade);
    }
}

Image LevelArt::Picture(const Layout& layout) {
    const Theme& theme = *FindTheme(layout.theme);
    Image picture(layout.width, layout.height);
    for (int y = 0; y < layout.height; ++y) {
        Rgb band = BandColour(theme, y, layout.height);
        for (int x = 0; x < layout.width; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            // Soft large-scale mottling so the bands are not flat: value noise on a 128-px grid,
            // blended bilinearly in integers.
            const int cell = 128;
            // The remainder, 0 to 12, is cast to int before 6 is taken off, giving -6 to 6 without
            // unsigned wrap. Cells that share a corner hash the same gx and gy, so no seam shows
            // between them.
            auto corner = [&](int gx, int gy) {
                return static_cast<int>(Hash(static_cast<std::uint32_t>(layout.seed),
                                             static_cast<std::uint32_t>(gx), static_cast<std::uint32_t>(gy)) %
                                        13u) -
                       6;
            };
            int gx = x / cell, gy = y / cell, fx = x % cell, fy = y % cell;
            // The weights add up to cell * cell, so the mottle stays within the corners' range.
            // With fx = 32 and corners of 4 and -4, top is 4 * 96 - 4 * 32 = 256; with an equal
            // bottom the mottle is 256 * 128 / 16384 = 2.
            int top = corner(gx, gy) * (cell - fx) + corner(gx + 1, gy) * fx;
            int bottom = corner(gx, gy + 1) * (cell - fx) + corner(gx + 1, gy + 1) * fx;
            int mottle = (top * (cell - fy) + bottom * fy) / (cell * cell);
            p[0] = static_cast<std::uint8_t>(std::clamp(band.r + mottle, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(band.g + mottle, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(band.b + mottle, 0, 255));
            p[3] = 255;
        }
    }
    for (const auto& prop : layout.props) {
        DrawProp(picture, prop, 0, 0);
    }
    picture.AddNoise(static_cast<std::uint32_t>(layout.seed), 3);
    return picture;
}

Image LevelArt::Pet(const PetPlacement& pet) {
    const auto& parts = PetParts(pet.shape.kind, pet.shape.pose);
    std::vector<ShadeFrame> frames;
    std::vector<std::array<double, 4>> reach;  // part bounds grown by the outline and a pixel
    for (const auto& part : parts) {
        frames.push_back(ShadeFrame::Of(part.shape));
        int l = 0, t = 0, r = 0, b = 0;
        part.shape.Bounds(kOutlineWidth, l, t, r, b);
        // One and a half pixels in local units: at sizePx 100 a pixel is 10 units and pad is 15.
        // The soft edge reaches half a pixel past the shape, so the box test drops no partly
        // covered pixel.
        double pad = 1500.0 / pet.shape.sizePx;
        reach.push_back({l - pad, t - pad, r + pad, b + pad});
    }
    Image sprite(pet.spriteWidth, pet.spriteHeight);
    int c = 0, s = 0;
    RotationCosSin(pet.shape.rotation, c, s);
    const double cosv = c / 1024.0, sinv = s / 1024.0;
    const double unitsPerPixel = 1000.0 / pet.shape.sizePx;
    const int left = pet.spriteLeft - pet.x, top = pet.spriteTop - pet.y;
    for (int y = 0; y < sprite.Height(); ++y) {
        for (int x = 0; x < sprite.Width(); ++x) {
            double dx = left + x + 0.5, dy = top + y + 0.5;
            double lx = (dx * cosv + dy * sinv) * unitsPerPixel;
            double ly = (-dx * sinv + dy * cosv) * unitsPerPixel;
            if (std::abs(lx) > kLocalReach + unitsPerPixel || std::abs(ly) > kLocalReach + unitsPerPixel) {
                continue;
            }
            double outline = 0;
            bool near[64] = {};
            for (std::size_t i = 0; i < parts.size() && i < 64; ++i) {
                near[i] = lx >= reach[i][0] && ly >= reach[i][1] && lx <= reach[i][2] && ly <= reach[i][3];
            }
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const auto& part = parts[i];
                if (part.outlined && near[i]) {
                    // d is in pixels, so coverage is 1 from half a pixel inside the edge, 0.5 on
                    // it and 0 from half a pixel outside. Taking the largest over the parts gives
                    // one joined silhouette instead of an outline per part.
                    double d = (part.shape.SignedDistance(lx, ly) - kOutlineWidth) / unitsPerPixel;
                    outline = std::max(outline, std::clamp(0.5 - d, 0.0, 1.0));
                }
            }
            if (outline <= 0) {
                continue;
            }
            sprite.Blend(x, y, pet.colours.outline, outline);
            // Later parts paint over earlier ones, so the order of PetParts decides what hides
            // what. These fills are not grown by kOutlineWidth, which leaves the outline showing
            // as a rim.
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const auto& part = parts[i];
                if (!near[i]) {
                    continue;
                }
                double coverage =
                    std::clamp(0.5 - part.shape.SignedDistance(lx, ly) / unitsPerPixel, 0.0, 1.0);
                if (coverage <= 0) {
                    continue;
                }
                Rgb colour = RoleColour(pet.colours, part.role);
                if (part.outlined) {
                    double shade = frames[i].Amount(lx, ly, unitsPerPixel);
                    colour = colour.Mix(pet.colours.shade, static_cast<int>(std::lround(shade * 100)));
                }
                sprite.Blend(x, y, colour, coverage);
            }
        }
    }
    sprite.AddNoise(static_cast<std::uint32_t>(pet.id * 7919 + pet.x), 3);
    return sprite;
}

OccluderSprite LevelArt::Occluder(const PropPlacement& occluder) {
    int l = 1 << 30, t = 1 << 30, r = -(1 << 30), b = -(1 << 30);
    for (const auto& part : PartsOf(occluder)) {
        int pl = 0, pt = 0, pr = 0, pb = 0;
        // Two more than the outline that DrawProp adds, so the image does not cut it off.
        part.shape.Bounds(kPropOutline + 2, pl, pt, pr, pb);
        l = std::min(l, pl);
        t = std::min(t, pt);
        r = std::max(r, pr);
        b = std::max(b, pb);
    }
    OccluderSprite sprite;
    sprite.left = l;
    sprite.top = t;
    // The bounds are inclusive: 10 to 14 is 5 pixels. Drawing with -l and -t then puts picture
    // position (l, t) at the image's origin.
    sprite.image = Image(r - l + 1, b - t + 1);
    DrawProp(sprite.image, occluder, -l, -t);
    sprite.image.AddNoise(occluder.shapeSeed, 3);
    return sprite;
}

}  // namespace levelgen
