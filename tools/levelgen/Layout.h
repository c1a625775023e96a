// One level's layout, as the layout stage writes it to content/levels/<key>.layout.json: the
// background props drawn into the picture, the foreground occluders drawn over the pets and every
// pet. All positions are whole pixels of the level picture (x right, y down). A pet's id is its
// position in `pets`; saved games store found ids, so a shipped layout never changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/PetGeometry.h"
#include "tools/levelgen/Shapes.h"

namespace levelgen {

struct PropPlacement {
    std::string kind;
    int x = 0, y = 0;  // bottom centre
    int width = 0, height = 0;
    Rgb main, second;
    std::uint32_t shapeSeed = 0;
};

struct PetColours {
    Rgb base, shade, accent, outline, eye;
};

struct PetPlacement {
    int id = 0;
    PetShape shape;
    int scale = 500;  // thousandths of a world unit across the local frame
    PetColours colours;
    int x = 0, y = 0;        // the centre pixel
    int tapX = 0, tapY = 0;  // the visible pixel deepest inside the pet
    int camouflage = 0;      // 0 (stands out) .. 100 (blends in)
    // Sprite box in picture pixels, margin included.
    int spriteLeft = 0, spriteTop = 0, spriteWidth = 0, spriteHeight = 0;

    // Centre of the sprite box in doubled pixels (the tap circle's centre).
    std::int64_t CentreX2() const { return 2 * spriteLeft + spriteWidth; }
    std::int64_t CentreY2() const { return 2 * spriteTop + spriteHeight; }
};

struct Layout {
    std::string key;
    std::string templateName;
    std::string theme;
    std::int32_t seed = 0;
    int width = 0, height = 0;
    int pixelsPerUnit = 200;
    std::vector<PropPlacement> props;
    std::vector<PropPlacement> occluders;
    std::vector<PetPlacement> pets;
    std::vector<int> petIndexesToBeFoundLast;
};

}  // namespace levelgen
