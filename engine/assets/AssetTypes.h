// The asset kinds the engine itself knows: decoded textures, sprites (a rectangle of a texture with
// pixels per unit, a pivot and a nine-slice border), and assets kept as raw bytes until their subsystem
// decodes them (audio clips, fonts). Data assets of the game are its own structs derived from ContentObject.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/ContentObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

namespace engine {

class Texture2D : public ContentObject {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row-major, top row first, 4 bytes per pixel
};

class Sprite : public ContentObject {
public:
    std::shared_ptr<Texture2D> texture;
    Rect rect;  // in texture pixels, origin at the top-left
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};  // normalized within the rectangle
    // Pixels of the rectangle's edges kept unstretched by sliced and tiled images: x = left,
    // y = bottom, z = right, w = top.
    Vector4 border;

    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    Vector2 SizeInUnits() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

// Audio clips ("AudioClip", OGG or WAV) and fonts ("Font", TTF) are kept encoded here.
class BinaryAsset : public ContentObject {
public:
    std::vector<std::uint8_t> bytes;
};

class AudioClip : public BinaryAsset {};
class Font : public BinaryAsset {};

}  // namespace engine
