// CPU blits between textures and render targets: a plain scaled copy, or a pass of a
// material's shader run for every target pixel, or once for the whole target when the pass is a
// whole-target function (pass by index or by name). Also the helpers the
// found-item effects need: a standalone texture from a sprite's rectangle and a sprite from a
// texture.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/Material.h"

namespace engine {

class RenderTexture;
class Sprite;
class Texture2D;

class Graphics {
public:
    // Copies `source` into the whole target; target uv maps to source uv * scale + offset.
    static void Blit(const MaterialTexture& source, RenderTexture& target, Vector2 scale = {1, 1},
                     Vector2 offset = {0, 0});
    // Runs one pass of the material with `source` as "_MainTex" for every pixel of the target (a
    // whole-target pass once).
    // Throws ArgumentOutOfRangeException for a pass the shader lacks.
    static void Blit(const MaterialTexture& source, RenderTexture& target, const Material& material,
                     int pass = 0);
    static void Blit(const MaterialTexture& source, RenderTexture& target, const Material& material,
                     const std::string& passName);

    // The pixels of a sprite's rectangle as a new texture (the sprite's own when it covers it).
    static std::shared_ptr<const Texture2D> TextureFromSprite(const Sprite& sprite);
    // A sprite over the whole texture with the given pixels per unit and pivot.
    static std::shared_ptr<Sprite> SpriteFromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit,
                                                     Vector2 pivot = {0.5f, 0.5f});
};

}  // namespace engine
