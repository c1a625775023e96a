// Draws a layout: the level picture (bands, background props, fine noise), each pet's sprite
// (outline, two tones, face, noise, the transparent margin around it) and each foreground
// occluder's sprite. Deterministic: the same layout always gives the same pixels.
#pragma once

#include "tools/levelgen/Image.h"
#include "tools/levelgen/Layout.h"

namespace levelgen {

struct OccluderSprite {
    Image image;
    int left = 0, top = 0;  // picture position of the sprite's top-left pixel
};

class LevelArt {
public:
    static Image Picture(const Layout& layout);
    // The pet's sprite, sized to its sprite box.
    static Image Pet(const PetPlacement& pet);
    static OccluderSprite Occluder(const PropPlacement& occluder);
    // Draws a prop's parts into `image` offset by (dx, dy): outlines first, then two-tone fills.
    static void DrawProp(Image& image, const PropPlacement& prop, int dx, int dy);
};

}  // namespace levelgen
