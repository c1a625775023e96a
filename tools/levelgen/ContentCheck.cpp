/*
 * Tests rendered level content against the shipping rules and gathers the breaches as a list of
 * faults. All runs the set-wide rules, then Level on the regular and the big levels; Level tests
 * the settings and id lists, then passes each pet to CheckPet for the pixel rules. CheckPet works
 * in picture pixels with y down and turns to the camera helpers for zoom and reach, which use
 * world units with y up and the level centred on zero. No state is kept between calls.
 */
#include "tools/levelgen/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "engine/assets/Sha256.h"
#include "level/camera/CameraBehaviour.h"
#include "level/camera/OrthoCameraConstraint.h"
#include "tools/levelgen/SceneGeometry.h"

namespace levelgen {
namespace {

constexpr int kOpaqueAlpha = 128;
constexpr float kScreenWidth = 540, kScreenHeight = 1200;
// The reference phone's notch and banner.
constexpr level::PixelInsets kReferenceInsets{0, 0, 100, 150};
constexpr double kMinZoom = 1;  // the input settings' minimum zoom
constexpr double kStartZoomFactor = 0.9;
// Both factors multiply half the diagonal of a sprite's image: the first applies at the smallest
// zoom, the second at the largest, and zooms between them are interpolated.
constexpr double kMinClickFactor = 1.5, kMaxClickFactor = 2.0;

// Coordinates outside the image count as transparent, so callers may probe past its edges without
// a bounds check of their own.
bool Opaque(const CheckedSprite& sprite, int x, int y) {
    return x >= 0 && y >= 0 && x < sprite.image.Width() && y < sprite.image.Height() &&
           sprite.image.Pixel(x, y)[3] >= kOpaqueAlpha;
}

// Takes a picture position and shifts it into each occluder's own pixels; one opaque hit is
// enough.
bool Occluded(const std::vector<CheckedSprite>& occluders, int px, int py) {
    for (const auto& occluder : occluders) {
        if (Opaque(occluder, px - occluder.left, py - occluder.top)) {
            return true;
        }
    }
    return false;
}

// Pixels within `radius` (3-4 chamfer distance) of an opaque pixel of the sprite.
std::vector<std::uint8_t> WithinOfOpaque(const CheckedSprite& sprite, int radius) {
    // Distances are kept in thirds of a pixel: a straight step costs 3, a diagonal one 4. The
    // forward pass carries them from the left and above, the backward pass from the right and
    // below, and both are needed to reach pixels on every side of the shape. The grid is the
    // sprite's own image, so nothing beyond its rectangle is marked.
    const int w = sprite.image.Width(), h = sprite.image.Height();
    std::vector<int> d(static_cast<std::size_t>(w * h));
    auto at = [&](int x, int y) -> int& { return d[static_cast<std::size_t>(y * w + x)]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The start value is larger than a real distance in a sprite, yet small enough that
            // adding 3 or 4 cannot overflow.
            at(x, y) = Opaque(sprite, x, y) ? 0 : 1 << 20;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int& v = at(x, y);
            if (x > 0)
                v = std::min(v, at(x - 1, y) + 3);
            if (y > 0)
                v = std::min(v, at(x, y - 1) + 3);
            if (x > 0 && y > 0)
                v = std::min(v, at(x - 1, y - 1) + 4);
            if (x + 1 < w && y > 0)
                v = std::min(v, at(x + 1, y - 1) + 4);
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            int& v = at(x, y);
            if (x + 1 < w)
                v = std::min(v, at(x + 1, y) + 3);
            if (y + 1 < h)
                v = std::min(v, at(x, y + 1) + 3);
            if (x + 1 < w && y + 1 < h)
                v = std::min(v, at(x + 1, y + 1) + 4);
            if (x > 0 && y + 1 < h)
                v = std::min(v, at(x - 1, y + 1) + 4);
        }
    }
    std::vector<std::uint8_t> near(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        // Opaque pixels, at distance 0, are left out. With radius 6 the limit is 18, so six
        // straight steps (18) are in, four diagonal ones (16) are in and five (20) are not.
        near[i] = d[i] > 0 && d[i] <= 3 * radius ? 1 : 0;
    }
    return near;
}

// Circle of a sprite at the given click-area factor, in picture pixels.
double CircleRadius(const CheckedSprite& sprite, double factor) {
    double hx = sprite.image.Width() / 2.0, hy = sprite.image.Height() / 2.0;
    return std::sqrt(hx * hx + hy * hy) * factor;
}

// Averages each channel from its sum, dropping fractions; a count of zero gives the default colour
// instead of a division by zero.
Rgb Average(long r, long g, long b, long n) {
    if (n == 0) {
        return {};
    }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// Appends the faults of one pet. The index picks both the sprite and its tap point, so the two
// lists must be of equal length, which Level makes sure of before calling.
void CheckPet(const CheckedLevel& level, std::size_t index, std::vector<ContentFault>& faults) {
    const CheckedSprite& pet = level.pets[index];
    const int id = static_cast<int>(index);
    auto fault = [&](const char* rule, std::string detail) {
        faults.push_back({level.key, id, rule, std::move(detail)});
    };
    const int w = pet.image.Width(), h = pet.image.Height();
    // 0.3 units in whole pixels, multiplied before dividing to stay in integers: 200 pixels per
    // unit give 60.
    const int edge = level.pixelsPerUnit * 3 / 10;
    const double ppu = level.pixelsPerUnit;
    const double width = level.picture.Width() / ppu, height = level.picture.Height() / ppu;
    // Reach is tried only when the edge rule holds, so a pet gets at most one of these two faults.
    // The box is moved to centred units with y flipped: in a picture 2000 px wide at 200 px per
    // unit, a left of 400 becomes 2 - 5 = -3.
    if (pet.left < edge || pet.top < edge || pet.left + w > level.picture.Width() - edge ||
        pet.top + h > level.picture.Height() - edge) {
        fault("reachable", "its sprite comes closer than 0.3 units to the picture's edge");
    } else if (!ContentCheck::Reachable(width, height, pet.left / ppu - width / 2,
                                        height / 2 - (pet.top + h) / ppu, (pet.left + w) / ppu - width / 2,
                                        height / 2 - pet.top / ppu)) {
        fault("reachable", "no zoom and position bring its whole sprite into the usable area");
    }
    // The bounds start inverted so that the first opaque pixel sets all four. The fourth element
    // of outline and ring counts the pixels summed in the first three.
    int opaque = 0, visible = 0, minX = w, maxX = -1, minY = h, maxY = -1;
    long outline[4] = {0, 0, 0, 0}, ring[4] = {0, 0, 0, 0};
    const std::vector<std::uint8_t> nearPet = WithinOfOpaque(pet, 6);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!Opaque(pet, x, y)) {
                int px = pet.left + x, py = pet.top + y;
                // The sprite may hang over the picture, so the position is tested before the
                // picture is read.
                if (nearPet[static_cast<std::size_t>(y * w + x)] && px >= 0 && py >= 0 &&
                    px < level.picture.Width() && py < level.picture.Height()) {
                    const std::uint8_t* p = level.picture.Pixel(px, py);
                    ring[0] += p[0];
                    ring[1] += p[1];
                    ring[2] += p[2];
                    ++ring[3];
                }
                continue;
            }
            ++opaque;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            if (!Occluded(level.occluders, pet.left + x, pet.top + y)) {
                ++visible;
            }
            // Looking two pixels away in four directions makes the outline a rim about two pixels
            // thick; opaque pixels at the image's edge belong to it too.
            bool boundary = !Opaque(pet, x - 2, y) || !Opaque(pet, x + 2, y) || !Opaque(pet, x, y - 2) ||
                            !Opaque(pet, x, y + 2);
            if (boundary) {
                const std::uint8_t* p = pet.image.Pixel(x, y);
                outline[0] += p[0];
                outline[1] += p[1];
                outline[2] += p[2];
                ++outline[3];
            }
        }
    }
    // Leaving here keeps the percentage below from dividing by zero and the inverted bounds from
    // being measured.
    if (opaque == 0) {
        fault("visible", "the sprite has no opaque pixel");
        return;
    }
    // Cross-multiplying avoids rounding: 69 visible of 100 fails as 690 < 700, while exactly 70
    // passes.
    if (visible * 10 < opaque * 7) {
        fault("visible", fmt::format("only {}% of it is not under an occluder", visible * 100 / opaque));
    }
    // Screen pixels per picture pixel at the start zoom. With a largest zoom of 10 that is 1200 /
    // 18 = 66.7 px per unit, or 0.333 at 200 picture pixels per unit, so 28 px on screen take 84
    // in the picture.
    const double scale =
        ContentCheck::StartZoomPixelsPerUnit(level.picture.Width() / double(level.pixelsPerUnit),
                                             level.picture.Height() / double(level.pixelsPerUnit)) /
        level.pixelsPerUnit;
    // Measures the longer side of the opaque area, so transparent margins do not help a pet pass.
    const double across = std::max(maxX - minX + 1, maxY - minY + 1) * scale;
    if (across < 28) {
        fault("visible", fmt::format("it is {:.1f} px across at the level-start zoom", across));
    }
    // The click-area factor at the start zoom, between the smallest and the largest zoom.
    const double maxZoom = ContentCheck::MaxZoom(width, height);
    // With a largest zoom of 10 the start zoom is 9, t is 8 / 9 and the factor is about 1.94. The
    // clamp matters when the largest zoom is near 1, where 0.9 of it falls below the minimum and t
    // would turn negative.
    const double t = std::clamp((kStartZoomFactor * maxZoom - kMinZoom) / (maxZoom - kMinZoom), 0.0, 1.0);
    const double startFactor = kMinClickFactor + t * (kMaxClickFactor - kMinClickFactor);
    if (CircleRadius(pet, startFactor) * scale < 22) {
        fault("visible", "its tap circle is under 22 px at the level-start zoom");
    }
    // The ratio comes in hundredths, so 130 means 1.3. A sprite with no transparent pixel near its
    // shape has no ring, and its contrast is not judged.
    if (ring[3] > 0 && ContrastRatio100(Average(outline[0], outline[1], outline[2], outline[3]),
                                        Average(ring[0], ring[1], ring[2], ring[3])) < 130) {
        fault("visible", "its outline does not stand out from the picture around it");
    }

    // Tap point: visible, its own, inside its circle.
    auto [tapX, tapY] = level.tapPoints.at(index);
    const double cx = pet.left + w / 2.0, cy = pet.top + h / 2.0;
    const double radius = CircleRadius(pet, kMaxClickFactor);
    // The half pixel measures from the pixel's centre, matching the sprite centre, which lies on
    // pixel borders or midpoints.
    if (!Opaque(pet, tapX - pet.left, tapY - pet.top) || Occluded(level.occluders, tapX, tapY) ||
        std::hypot(tapX + 0.5 - cx, tapY + 0.5 - cy) > radius) {
        fault("tappable", "its tap point is not a visible pixel of it inside its circle");
    }
    for (std::size_t other = 0; other < level.pets.size(); ++other) {
        if (other == index) {
            continue;
        }
        const CheckedSprite& o = level.pets[other];
        const double ox = o.left + o.image.Width() / 2.0, oy = o.top + o.image.Height() / 2.0;
        const double r = CircleRadius(o, kMaxClickFactor);
        // A cheap way to skip distant pets before the pixel scan. No pixel lies further from this
        // pet's centre than half its diagonal, so allowing the full diagonal cannot skip a circle
        // that reaches it.
        if (std::hypot(ox - cx, oy - cy) > r + std::hypot(w, h)) {
            continue;
        }
        bool reached = false;
        for (int y = 0; y < h && !reached; ++y) {
            for (int x = 0; x < w && !reached; ++x) {
                // Pixels under an occluder count here as well; the scan ends at the first one
                // reached.
                reached =
                    Opaque(pet, x, y) && std::hypot(pet.left + x + 0.5 - ox, pet.top + y + 0.5 - oy) <= r;
            }
        }
        if (reached) {
            fault("tappable", fmt::format("the tap circle of pet {} reaches it", other));
        }
    }
}

}  // namespace

// A negative pet marks a fault of the level or set, and the pet part is then left out, as in
// "Level_3: health: ...".
std::string ContentFault::Text() const {
    return pet >= 0 ? fmt::format("{} pet {}: {}: {}", level, pet, rule, detail)
                    : fmt::format("{}: {}: {}", level, rule, detail);
}

// Only the height decides the fit, passed on as half the picture's height; the width has no effect
// on the result.
double ContentCheck::MaxZoom(double width, double height) {
    (void)width;
    return level::CameraBehaviour::FitMaxZoom(static_cast<float>(height / 2), kScreenWidth, kScreenHeight,
                                              kReferenceInsets);
}

// Zoom is half the visible height in units, hence the 2: a start zoom of 9 shows 18 units over
// 1200 px.
double ContentCheck::StartZoomPixelsPerUnit(double width, double height) {
    return kScreenHeight / (2.0 * kStartZoomFactor * MaxZoom(width, height));
}

bool ContentCheck::Reachable(double width, double height, double left, double bottom, double right,
                             double top) {
    // Some zoom between the least and the largest, and some camera position the constraint
    // allows there, must put the box inside the usable area (the screen less its insets).
    const float aspect = kScreenWidth / kScreenHeight;
    const level::RectOffsetFloat pad = level::CameraBehaviour::InsetPaddings(kReferenceInsets, kScreenHeight);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const double maxZoom = MaxZoom(width, height);
    // Tells whether the centres the constraint allows overlap those the box needs: allowed -2 to 2
    // and needed 1 to 3 share 1 to 2. The small tolerance absorbs rounding where the ranges just
    // touch.
    auto fits = [](level::OrthoCameraConstraint::CentreRange allowed, double neededLo, double neededHi) {
        // An inverted range would never overlap anything, so it becomes its midpoint: 1 to -1
        // turns into the single centre 0.
        if (allowed.lo > allowed.hi) {
            allowed.lo = allowed.hi = (allowed.lo + allowed.hi) / 2;
        }
        return std::max<double>(allowed.lo, neededLo) <= std::min<double>(allowed.hi, neededHi) + 1e-6;
    };
    // Tries 33 evenly spaced zooms, both ends included; with a largest zoom of 10, step 16 is 5.5.
    for (int step = 0; step <= 32; ++step) {
        const auto z = static_cast<float>(kMinZoom + (maxZoom - kMinZoom) * step / 32.0);
        // The needed centres keep the box between the padded screen edges, with paddings growing
        // with the zoom. At zoom 5 the half width is 2.25, so without side padding a box from -1
        // to 1 needs a centre from -1.25 to 1.25.
        const bool x = fits(
            level::OrthoCameraConstraint::AllowedCentres(-w / 2, w / 2, z * aspect, z, pad.left, pad.right),
            right - z * aspect + z * pad.right, left + z * aspect - z * pad.left);
        const bool y =
            fits(level::OrthoCameraConstraint::AllowedCentres(-h / 2, h / 2, z, z, pad.bottom, pad.top),
                 top - z + z * pad.top, bottom + z - z * pad.bottom);
        // Both axes must fit at the same zoom; a fit in x at one zoom and in y at another does not
        // count.
        if (x && y) {
            return true;
        }
    }
    return false;
}

std::vector<ContentFault> ContentCheck::Level(const CheckedLevel& level) {
    std::vector<ContentFault> faults;
    auto fault = [&](const char* rule, std::string detail) {
        faults.push_back({level.key, -1, rule, std::move(detail)});
    };
    // Of the values below 1, only -1 is accepted.
    if (level.health == 0 || level.health < -1) {
        fault("health", fmt::format("health {} would lose the level as it loads", level.health));
    }
    if (static_cast<int>(level.pets.size()) != level.petsToFind) {
        fault("items", fmt::format("PetsToFind is {} but the template holds {} item views", level.petsToFind,
                                   level.pets.size()));
    }
    // One set serves both lists, so an id found in the first and again in the last is a repeat.
    // With 5 pets to find, the valid ids are 0 to 4.
    std::set<int> seen;
    for (const auto* ids : {&level.firstIds, &level.lastIds}) {
        for (int id : *ids) {
            if (id < 0 || id >= level.petsToFind || !seen.insert(id).second) {
                fault("ids", fmt::format("id {} of the first or last list is out of range or repeated", id));
            }
        }
    }
    if (!level.big && level.package.empty() == false) {
        // Level 0 and 1 must be playable without any download.
        int index = std::atoi(level.key.c_str() + level.key.find('_') + 1);
        if (index < 2) {
            fault("package", "level 0 and 1 ship with the game, never in a package");
        }
    }
    // CheckPet looks up a tap point for each pet, so the pet checks are skipped when the counts
    // differ; the faults found so far are still returned.
    if (level.tapPoints.size() != level.pets.size()) {
        fault("tappable", "the tap points do not match the pets");
        return faults;
    }
    for (std::size_t i = 0; i < level.pets.size(); ++i) {
        CheckPet(level, i, faults);
    }
    return faults;
}

std::vector<ContentFault> ContentCheck::Set(const CheckedSet& set) {
    std::vector<ContentFault> faults;
    auto fault = [&](const std::string& where, const char* rule, std::string detail) {
        faults.push_back({where, -1, rule, std::move(detail)});
    };
    for (const auto& [levels, prefix] :
         {std::pair<const std::vector<CheckedLevel>*, std::string>{&set.levels, "Level_"},
          {&set.bigLevels, "BigLevel_"}}) {
        for (std::size_t i = 0; i < levels->size(); ++i) {
            if ((*levels)[i].key != prefix + std::to_string(i)) {
                fault((*levels)[i].key, "keys",
                      fmt::format("expected {}{}: the keys must run from 0 without a gap", prefix, i));
                // One gap shifts every later key, so only the first mismatch is reported: after
                // Level_0, a Level_2 is reported with Level_1 expected.
                break;
            }
        }
    }
    // The key loop has nothing to compare in an empty list, so that case needs its own test.
    if (set.levels.empty()) {
        fault("Level_0", "keys", "there is no regular level");
    }
    for (const char* type : {"Regular", "Special", "Event"}) {
        auto count = std::count_if(set.effects.begin(), set.effects.end(),
                                   [type](const TemplateFormats::Effect& e) { return e.itemType == type; });
        if (count != 1) {
            fault("EffectConfig", "effects",
                  fmt::format("item type {} has {} entries, not one", type, count));
        }
    }
    for (const auto& effect : set.effects) {
        if (effect.sound.empty() || effect.rewardLabelVfx.empty() || effect.generalVfx.empty()) {
            fault("EffectConfig", "effects",
                  fmt::format("the {} entry lacks a sound or particles", effect.itemType));
        }
    }
    if (set.bigLevels.size() != set.bigLevelRequiredLevels.size()) {
        fault("GlobalGameConfig", "big-levels",
              fmt::format("{} big levels but {} entries in CoreBigLevelRequiredLevel", set.bigLevels.size(),
                          set.bigLevelRequiredLevels.size()));
    }
    if (set.ordinaryPraiseLabels < 1) {
        fault("RewardLabelSettings", "praise", "no ordinary praise label");
    }
    // Sprites of each level in its package (or shipped with the game).
    std::set<std::string> shipped;
    // Entries that name no package are available to every level.
    for (const auto& entry : set.catalog.at("entries")) {
        if (!entry.contains("package")) {
            shipped.insert(entry.at("key").get<std::string>());
        }
    }
    for (const auto* levels : {&set.levels, &set.bigLevels}) {
        for (const auto& level : *levels) {
            // A fresh copy for each level keeps one package's keys from counting for another. A
            // package name with no key list adds nothing, so sprites that are not shipped then
            // show up as faults.
            std::set<std::string> available = shipped;
            if (!level.package.empty()) {
                auto keys = set.packageKeys.find(level.package);
                if (keys != set.packageKeys.end()) {
                    available.insert(keys->second.begin(), keys->second.end());
                }
            }
            for (const auto& key : level.spriteKeys) {
                if (!available.contains(key)) {
                    fault(level.key, "sprites", fmt::format("sprite '{}' is not in its package", key));
                }
            }
        }
    }
    for (const auto& package : set.catalog.at("packages")) {
        std::string name = package.at("name").get<std::string>();
        auto archive = set.archives.find(name);
        if (archive == set.archives.end()) {
            fault(name, "catalog", "the package has no archive");
            continue;
        }
        // The sizes are compared first, so the archive is hashed only when they agree.
        if (package.at("size").get<std::size_t>() != archive->second.size() ||
            package.at("sha256").get<std::string>() != engine::Sha256::HexOf(archive->second)) {
            fault(name, "catalog", "the catalog's size or SHA-256 does not match the archive");
        }
    }
    return faults;
}

// Set faults come first, then those of the regular levels and the big ones, each in list order.
std::vector<ContentFault> ContentCheck::All(const CheckedSet& set) {
    auto faults = Set(set);
    for (const auto* levels : {&set.levels, &set.bigLevels}) {
        for (const auto& level : *levels) {
            auto more = Level(level);
            faults.insert(faults.end(), more.begin(), more.end());
        }
    }
    return faults;
}

}  // namespace levelgen
