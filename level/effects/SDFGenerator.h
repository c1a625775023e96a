// Turns a sprite into a signed-distance-field sprite at run time, once per tournament pet when its
// found effect is prepared. The work runs on the engine's render targets through the generator
// material's passes: a seed pass marks the shape's pixels in the chosen channel, one exact pass
// turns the seeds into signed Euclidean distances, and "FinalPass" writes the field (alpha one half
// on the edge) with the source's colours; the result is read back into a new texture. Every
// intermediate target is a pooled temporary, and the render target that was active before a
// generation is active again after it.
//
// JSON ("SDFGenerator"): "Mode" (1 R, 2 G, 4 B, 8 A; 7 and 15 for several), "GradientSizePX",
// "SetImportSettings", "GeneratorMaterial" (a material description, see EffectMaterials.h),
// "Targets" (content keys); a field the file lacks keeps its default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ContentObject.h"
#include "engine/base/TypeName.h"
#include "engine/render/Material.h"

namespace level {

class SDFGenerator : public engine::ContentObject {
    ENGINE_TYPE_NAME(SDFGenerator)
public:
    static constexpr const char* CONTENT_TYPE = "SDFGenerator";

    enum class TextureModes : std::int32_t { R = 1, G = 2, B = 4, A = 8, RGB = 7, RGBA = 15 };

    static void RegisterContentType();

    // The distance-field sprite of `original`, with its pixels per unit and a centred pivot;
    // `extrudedTex` receives the original's pixels as a standalone texture. Throws
    // InvalidOperationException without a generator material.
    std::shared_ptr<engine::Sprite> CreateSpriteSdf(
        const engine::Sprite& original, std::shared_ptr<const engine::Texture2D>& extrudedTex) const;
    std::shared_ptr<engine::Material> CreateGeneratorMaterial() const;

    // Every texture here is readable on the CPU, so this is SpriteToTexture2D.
    static std::shared_ptr<const engine::Texture2D> GetTextureFromSprite(const engine::Sprite& sprite);
    // The pixels of the sprite's rectangle as a new texture whenever either side of the rectangle
    // differs from its texture's; the sprite's own texture otherwise.
    static std::shared_ptr<const engine::Texture2D> SpriteToTexture2D(const engine::Sprite& sprite);
    static std::shared_ptr<engine::Texture2D> GenerateOnePass(const engine::MaterialTexture& texture,
                                                              engine::Material& material, std::int32_t mode);
    static std::shared_ptr<engine::Texture2D> GenerateFromChannel(const engine::MaterialTexture& texture,
                                                                  engine::Material& material,
                                                                  std::int32_t channel);
    // Width and height of -1 mean the source's size.
    static std::shared_ptr<engine::Texture2D> Generate(const engine::MaterialTexture& texture,
                                                       engine::Material& material, std::int32_t width,
                                                       std::int32_t height);
    // One field per channel set in `mode`, merged channel by channel into one texture.
    static std::shared_ptr<engine::Texture2D> Generate_Original(const engine::MaterialTexture& texture,
                                                                engine::Material& material, std::int32_t mode,
                                                                std::int32_t width, std::int32_t height);
    static std::shared_ptr<engine::Sprite> SpriteFromTexture(std::shared_ptr<engine::Texture2D> texture,
                                                             float pixelsPerUnit);
    template <class T>
    static void Swap(T& a, T& b) {
        std::swap(a, b);
    }

    TextureModes Mode = TextureModes::A;
    float GradientSizePX = 20.0f;
    bool SetImportSettings = true;
    std::shared_ptr<const engine::Material> GeneratorMaterial;
    std::vector<engine::AssetReference> Targets;
};

// An asset holding only a generator material; nothing reads it at run time.
class SDFSettings : public engine::ContentObject {
    ENGINE_TYPE_NAME(SDFSettings)
public:
    std::shared_ptr<const engine::Material> GeneratorMaterial;
};

void from_json(const nlohmann::json& json, SDFGenerator& generator);

}  // namespace level
