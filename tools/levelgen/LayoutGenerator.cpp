/*
 * Builds a level's layout from its table row by seeded random trial. Props and occluders come
 * first, then the occluders' cover is computed, and pets are placed one by one against that cover
 * and the pets already there. The draws share one random sequence, so adding, removing or
 * reordering a draw changes what follows it for the same seed. If a pet finds no place, generation
 * throws instead of returning a shorter list.
 */
#include "tools/levelgen/LayoutGenerator.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

#include "engine/base/Random.h"
#include "tools/levelgen/SceneGeometry.h"
#include "tools/levelgen/Themes.h"

namespace levelgen {
namespace {

using engine::Random;

struct Plan {
    int props, occluders;
    int minScale, maxScale;   // thousandths of a unit
    int mixPercent;           // how much of the surrounding colour a pet takes
    int nearOccluderPercent;  // pets tried against an occluder first
};

// The order of the tests matters: the first level that is not big gets its own plan whatever its
// difficulty, and a big level ignores difficulty altogether. An Easy row with index 2 gets 3 + 2 =
// 5 props.
Plan PlanFor(const LevelRow& row) {
    if (!row.big && row.index == 0) {
        return {0, 0, 720, 800, 10, 0};
    }
    if (row.big) {
        return {18, 16, 660, 800, 50, 40};
    }
    if (row.difficulty == "Easy") {
        return {3 + row.index, 2, 560, 800, 30, 10};
    }
    if (row.IsHard()) {
        return {11, 11, 350, 560, 62, 60};
    }
    return {8, 6, 460, 760, 45, 30};
}

// Ceiling for the growth loop in Generate; it equals the largest maxScale of the plans.
constexpr int kMaxScale = 800;

// The larger side of the opaque pixels' box.
int Extent(const PetMask& mask) {
    return std::max(mask.width, mask.height) - 2 * kSpriteMargin;
}

int Pick(int min, int max) {
    return Random::Range(min, max + 1);
}  // inclusive

PropPlacement MakeProp(const PropStyle& style, int width, int height, int horizon, int ppu, bool foreground) {
    PropPlacement prop;
    prop.kind = style.kind;
    prop.main = style.main.Mix({0, 0, 0}, Pick(0, 12));
    prop.second = style.second;
    prop.shapeSeed = static_cast<std::uint32_t>(Random::Range(0, 1 << 30));
    // At 200 pixels per unit a foreground prop is 90 to 160 pixels high and a background one 140
    // to 380.
    int size = foreground ? Pick(ppu * 45 / 100, ppu * 80 / 100) : Pick(ppu * 70 / 100, ppu * 190 / 100);
    prop.width = size * Pick(90, 150) / 100;
    prop.height = size;
    if (PropFloats(style.kind) && !foreground) {
        prop.x = Pick(prop.width / 2, width - prop.width / 2);
        // y is the base line, so this keeps the top at least 10 pixels inside the picture and,
        // where the height allows, the base 20 pixels above the horizon. The max keeps the range
        // from turning empty for a tall prop.
        prop.y = Pick(prop.height + 10, std::max(prop.height + 10, horizon - 20));
    } else {
        prop.x = Pick(prop.width / 2, width - prop.width / 2);
        // Standing props have their base a third of their height below the horizon or lower,
        // ending 4 pixels above the bottom edge. The min keeps the range valid when the horizon is
        // low.
        prop.y = Pick(std::min(horizon + prop.height / 3, height - 4), height - 4);
    }
    return prop;
}

// Square root rounded down, so 10 gives 3; whole-number arithmetic keeps the result free of
// floating-point differences.
int ISqrt(int value) {
    int r = 0;
    while ((r + 1) * (r + 1) <= value) {
        ++r;
    }
    return r;
}

PetColours ColoursFor(int kind, const Rgb& around, int mixPercent) {
    const PetKind& info = PetKindAt(kind);
    PetColours colours;
    colours.base = info.base.Mix(around, mixPercent);
    colours.shade = colours.base.Scaled(78);
    // The accent takes half the mix, so it keeps more of its own colour than the base: a mix of 45
    // gives 22.
    colours.accent = info.accent.Mix(around, mixPercent / 2);
    colours.outline = colours.base.Scaled(42);
    // Keep the outline apart from the picture: darker still where the picture is dark.
    if (ContrastRatio100(colours.outline, around) < 150) {
        colours.outline = colours.base.Scaled(22);
    }
    colours.eye = {34, 26, 22};
    return colours;
}

}  // namespace

Layout LayoutGenerator::Generate(const LevelRow& row) {
    const Theme* theme = FindTheme(row.theme);
    if (theme == nullptr) {
        throw std::runtime_error(
            fmt::format("Failed to lay out '{}': unknown theme '{}'", row.key, row.theme));
    }
    // Must come before the first draw, since the whole layout follows from this seed.
    Random::InitState(row.seed);
    Layout layout;
    layout.key = row.key;
    layout.templateName = row.TemplateName();
    layout.theme = row.theme;
    layout.seed = row.seed;
    layout.width = layout.height = row.PicturePixels();
    layout.pixelsPerUnit = row.pixelsPerUnit;
    const int horizon = layout.height * theme->horizonPercent / 100;
    const Plan plan = PlanFor(row);

    for (int i = 0; i < plan.props; ++i) {
        const auto& style =
            theme->props[static_cast<std::size_t>(Random::Range(0, static_cast<int>(theme->props.size())))];
        layout.props.push_back(
            MakeProp(style, layout.width, layout.height, horizon, row.pixelsPerUnit, false));
    }
    // Props further down stand in front: draw them in order of their base line.
    std::stable_sort(layout.props.begin(), layout.props.end(),
                     [](const PropPlacement& a, const PropPlacement& b) {
                         // Floating props sort before standing ones whatever their y, so they are
                         // drawn behind them.
                         return PropFloats(a.kind) != PropFloats(b.kind) ? PropFloats(a.kind) : a.y < b.y;
                     });
    for (int i = 0; i < plan.occluders; ++i) {
        const auto& style = theme->occluders[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(theme->occluders.size())))];
        layout.occluders.push_back(
            MakeProp(style, layout.width, layout.height, horizon, row.pixelsPerUnit, true));
    }
    std::stable_sort(layout.occluders.begin(), layout.occluders.end(),
                     [](const PropPlacement& a, const PropPlacement& b) { return a.y < b.y; });
    // Taken once the occluders are final; an occluder added later would not count in the pets'
    // visibility.
    const CoverMask cover = OccluderCover(layout);

    // Masks are cached by the four shape values in the key. Elements of a std::map stay where they
    // are when others are added, which the references and the pointers in placedMasks rely on. A
    // further shape value that affects the mask would have to join the key.
    std::map<std::tuple<int, int, int, int>, PetMask> masks;
    auto maskOf = [&masks](const PetShape& shape) -> const PetMask& {
        auto key = std::make_tuple(shape.kind, static_cast<int>(shape.pose), shape.sizePx, shape.rotation);
        auto found = masks.find(key);
        if (found == masks.end()) {
            found = masks.emplace(key, ComputeMask(shape)).first;
        }
        return found->second;
    };
    const int edge = row.pixelsPerUnit * 3 / 10;  // the sprite stays 0.3 units inside the picture
    // Runs parallel to layout.pets: entry n is the mask of pet n, so both must be pushed together.
    std::vector<const PetMask*> placedMasks;
    for (int id = 0; id < row.pets; ++id) {
        bool placed = false;
        for (int tries = 0; tries < 8 && !placed; ++tries) {
            // Tries use 100, 88, 76 and then 64 percent of the drawn scale. A scale of 700 on the
            // third try becomes 532, or 106 pixels at 200 pixels per unit.
            const int shrink = std::min(tries, 3);
            PetPlacement pet;
            pet.id = id;
            pet.shape.kind = Random::Range(0, kPetKindCount);
            pet.shape.pose = static_cast<PetPose>(Random::Range(0, kPoseCount));
            pet.shape.rotation = Random::Range(-2, 3) * kRotationStep;
            pet.scale = Pick(plan.minScale, plan.maxScale) * (100 - shrink * 12) / 100;  // smaller on a retry
            pet.shape.sizePx = pet.scale * row.pixelsPerUnit / 1000;
            // Large enough to see at the level-start zoom: 30 screen px across at the start zoom's
            // 9500 / (9 × picture height) screen px per picture px (the reference phone's usable
            // 950 px over 0.9 of the largest zoom).
            while (pet.scale < kMaxScale && Extent(maskOf(pet.shape)) * 9500 < 30 * 9 * layout.height) {
                pet.scale = std::min(pet.scale + 20, kMaxScale);
                pet.shape.sizePx = pet.scale * row.pixelsPerUnit / 1000;
            }
            // Fetched after the loop because growing changes sizePx and with it the mask.
            const PetMask& mask = maskOf(pet.shape);
            if (Extent(mask) * 9500 < 30 * 9 * layout.height) {
                continue;  // this kind and pose stay too small here; draw another
            }
            for (int attempt = 0; attempt < 300 && !placed; ++attempt) {
                bool nearOccluder = !layout.occluders.empty() && Pick(1, 100) <= plan.nearOccluderPercent;
                // Limits for the centre that keep the whole sprite box inside the edge. With an
                // edge of 60, a mask from -50 and 100 wide, and a picture 2000 wide, x runs from
                // 110 to 1890.
                int minX = edge - mask.left, maxX = layout.width - edge - (mask.left + mask.width);
                int minY = edge - mask.top, maxY = layout.height - edge - (mask.top + mask.height);
                if (minX > maxX || minY > maxY) {
                    // No position can fit this size, so go on to the next try.
                    break;
                }
                if (nearOccluder) {
                    const auto& occluder = layout.occluders[static_cast<std::size_t>(
                        Random::Range(0, static_cast<int>(layout.occluders.size())))];
                    pet.x =
                        std::clamp(occluder.x + Pick(-occluder.width / 2, occluder.width / 2), minX, maxX);
                    // An occluder's y is its base, so y minus height is its top. The pet's centre
                    // lands from half its size above that line to a sixth below, where it tends to
                    // be partly covered.
                    pet.y = std::clamp(
                        occluder.y - occluder.height + Pick(-pet.shape.sizePx / 2, pet.shape.sizePx / 6),
                        minY, maxY);
                } else {
                    pet.x = Pick(minX, maxX);
                    pet.y = Pick(minY, maxY);
                }
                // The sprite box has to be set before the checks below, as the tap circle's centre
                // is computed from it.
                pet.spriteLeft = pet.x + mask.left;
                pet.spriteTop = pet.y + mask.top;
                pet.spriteWidth = mask.width;
                pet.spriteHeight = mask.height;
                bool clear = true;
                for (std::size_t other = 0; other < layout.pets.size() && clear; ++other) {
                    // Checked both ways: neither pet's circle may reach the other's mask, and the
                    // two circles can differ.
                    clear = !CircleReaches(pet, layout.pets[other], *placedMasks[other]) &&
                            !CircleReaches(layout.pets[other], pet, mask);
                }
                if (!clear) {
                    continue;
                }
                PetVisibility visibility = Visibility(pet, mask, cover);
                // At least 76 percent of the opaque pixels must show: 760 of 1000. Multiplying
                // both sides avoids rounding.
                if (visibility.visible * 100 < visibility.opaque * 76) {
                    continue;
                }
                const Rgb around = BackgroundAt(layout, *theme, pet.x, pet.y);
                int mix = std::clamp(plan.mixPercent + Pick(-6, 6), 0, 90);
                pet.colours = ColoursFor(pet.shape.kind, around, mix);
                pet.tapX = visibility.tapX;
                pet.tapY = visibility.tapY;
                // Closeness falls from 100 for equal colours to 0 at a distance of 220; a distance
                // of 110 gives 50.
                int closeness =
                    100 - std::min(100, ISqrt(ColourDistanceSquared(pet.colours.base, around)) * 100 / 220);
                int hiddenPercent = 100 - visibility.visible * 100 / std::max(visibility.opaque, 1);
                // Closeness 80 with 20 percent hidden gives 60 + 20 = 80.
                pet.camouflage = std::clamp(closeness * 3 / 4 + hiddenPercent, 0, 100);
                layout.pets.push_back(pet);
                placedMasks.push_back(&mask);
                placed = true;
            }
        }
        if (!placed) {
            throw std::runtime_error(fmt::format("Failed to lay out '{}': no room for pet {}", row.key, id));
        }
    }

    if (row.big || row.index >= 3) {
        std::vector<int> order(layout.pets.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = static_cast<int>(i);
        }
        // The best hidden pets come first, and ties keep the lower index first.
        std::stable_sort(order.begin(), order.end(), [&layout](int a, int b) {
            return layout.pets[static_cast<std::size_t>(a)].camouflage >
                   layout.pets[static_cast<std::size_t>(b)].camouflage;
        });
        // Two or three pets, or fewer if the level has fewer.
        std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(Pick(2, 3)), order.size());
        layout.petIndexesToBeFoundLast.assign(order.begin(),
                                              order.begin() + static_cast<std::ptrdiff_t>(count));
        // Back to ascending index, since the list says which pets come last and not how well they
        // are hidden.
        std::sort(layout.petIndexesToBeFoundLast.begin(), layout.petIndexesToBeFoundLast.end());
    }
    return layout;
}

}  // namespace levelgen
