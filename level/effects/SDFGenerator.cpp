/*
 * Runs the chain from a sprite to its distance-field sprite. CreateSpriteSdf copies the generator
 * material, gets the sprite's pixels as a texture and sends both through GenerateOnePass, which
 * turns the mode into one channel, to Generate, which does the drawing. The steps talk to the
 * shader through material properties and a keyword, so each must be set before the blit that reads
 * it. Generate_Original is a separate way in that runs Generate once for each channel in the mode.
 */
#include "level/effects/SDFGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ContentTypes.h"
#include "engine/base/Exceptions.h"
#include "engine/base/JsonFields.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "level/effects/EffectMaterials.h"

namespace level {

namespace {

using engine::RenderTexture;
using engine::RenderTextureFormat;

// Plain textures count as not sRGB; a render target answers for itself. Generate passes the answer
// on when it creates the final target.
bool IsSRGB(const engine::MaterialTexture& texture) {
    const auto* target = texture.AsRenderTexture();
    return target != nullptr && *target != nullptr && (*target)->IsSRGB();
}

// Puts the previous active render target back however the generation ends.
class ActiveTargetGuard {
public:
    // Must be built before the first blit or SetActive, as it restores the target it saw on
    // creation.
    ActiveTargetGuard() : previous_(RenderTexture::Active()) {}
    ~ActiveTargetGuard() { RenderTexture::SetActive(previous_); }
    ActiveTargetGuard(const ActiveTargetGuard&) = delete;
    ActiveTargetGuard& operator=(const ActiveTargetGuard&) = delete;

private:
    RenderTexture* previous_;
};

// Releases the temporaries it holds when the generation ends, thrown out or not.
struct Temporaries {
    std::shared_ptr<RenderTexture> a;
    std::shared_ptr<RenderTexture> b;
    std::shared_ptr<RenderTexture> c;
    ~Temporaries() {
        RenderTexture::ReleaseTemporary(std::move(c));
        RenderTexture::ReleaseTemporary(std::move(a));
        RenderTexture::ReleaseTemporary(std::move(b));
    }
};

}  // namespace

void SDFGenerator::RegisterContentType() {
    engine::ContentTypes::RegisterData<SDFGenerator>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, SDFGenerator& generator) {
    // Starts from the current mode, so a file without "Mode" keeps it. The range check comes
    // before the cast and admits combinations without a name of their own, such as 5 for red and
    // blue.
    std::int32_t mode = static_cast<std::int32_t>(generator.Mode);
    engine::ReadField(json, "Mode", mode);
    if (mode < 1 || mode > 15) {
        throw engine::FormatException("Failed to read SDF generator: \"Mode\" must be 1 to 15");
    }
    generator.Mode = static_cast<SDFGenerator::TextureModes>(mode);
    engine::ReadField(json, "GradientSizePX", generator.GradientSizePX);
    engine::ReadField(json, "SetImportSettings", generator.SetImportSettings);
    if (auto material = json.find("GeneratorMaterial"); material != json.end()) {
        generator.GeneratorMaterial = EffectMaterials::Read(*material);
    }
    if (auto targets = json.find("Targets"); targets != json.end()) {
        generator.Targets = targets->get<std::vector<engine::AssetReference>>();
    }
}

std::shared_ptr<engine::Material> SDFGenerator::CreateGeneratorMaterial() const {
    if (GeneratorMaterial == nullptr) {
        throw engine::InvalidOperationException("Failed to create generator material of '" + Name() +
                                                "': it has no GeneratorMaterial");
    }
    // A copy, because generation sets properties and keywords on the material while the shared
    // GeneratorMaterial must stay as loaded.
    return std::make_shared<engine::Material>(*GeneratorMaterial);
}

std::shared_ptr<engine::Sprite> SDFGenerator::CreateSpriteSdf(
    const engine::Sprite& original, std::shared_ptr<const engine::Texture2D>& extrudedTex) const {
    std::shared_ptr<engine::Material> material = CreateGeneratorMaterial();
    extrudedTex = GetTextureFromSprite(original);
    const int larger = std::max(extrudedTex->width, extrudedTex->height);
    // The feather is stored as a share of the larger side, and FinalPass multiplies it back: 20
    // pixels on a 200 by 100 texture become 0.1, then 20 pixels again. The inner max avoids
    // dividing by zero for an empty texture, which Generate then rejects.
    material->SetFloat("_Feather", GradientSizePX / static_cast<float>(std::max(larger, 1)));
    std::shared_ptr<engine::Texture2D> field =
        GenerateOnePass(engine::MaterialTexture(extrudedTex), *material, static_cast<std::int32_t>(Mode));
    // Textures here need no upload step: the field and the mask are final as they are.
    field->SetName(original.Name() + "_SDF");
    return SpriteFromTexture(std::move(field), original.pixelsPerUnit);
}

std::shared_ptr<const engine::Texture2D> SDFGenerator::GetTextureFromSprite(const engine::Sprite& sprite) {
    return SpriteToTexture2D(sprite);
}

std::shared_ptr<const engine::Texture2D> SDFGenerator::SpriteToTexture2D(const engine::Sprite& sprite) {
    if (!sprite.texture) {
        throw engine::ArgumentException("Failed to read sprite '" + sprite.Name() + "': it has no texture",
                                        "sprite");
    }
    // Copies when either side differs, so an atlas sprite as wide as its texture is still cut out.
    return engine::Graphics::TextureFromSprite(sprite);
}

std::shared_ptr<engine::Texture2D> SDFGenerator::GenerateOnePass(const engine::MaterialTexture& texture,
                                                                 engine::Material& material,
                                                                 std::int32_t mode) {
    // The highest set bit picks the single channel: 1 gives 0 (red), 2 gives 1, 8 gives 3 (alpha),
    // and the combinations 7 and 15 give 2 and 3. Raising mode to at least 1 keeps log2 away from
    // zero and negative numbers.
    const int channel =
        std::clamp(static_cast<int>(std::floor(std::log2(static_cast<double>(std::max(mode, 1))))), 0, 4);
    return GenerateFromChannel(texture, material, channel);
}

std::shared_ptr<engine::Texture2D> SDFGenerator::GenerateFromChannel(const engine::MaterialTexture& texture,
                                                                     engine::Material& material,
                                                                     std::int32_t channel) {
    material.SetInt("_Channel", channel);
    return Generate(texture, material, -1, -1);
}

std::shared_ptr<engine::Texture2D> SDFGenerator::Generate(const engine::MaterialTexture& texture,
                                                          engine::Material& material, std::int32_t width,
                                                          std::int32_t height) {
    const int sourceWidth = texture.Width();
    const int sourceHeight = texture.Height();
    if (sourceWidth < 1 || sourceHeight < 1) {
        throw engine::ArgumentException("Failed to generate distance field: the source texture is empty",
                                        "texture");
    }
    ActiveTargetGuard activeGuard;
    Temporaries temporaries;
    // Half-float targets, since the distances written to them are negative inside the shape and
    // can run far past 1.
    temporaries.a = RenderTexture::GetTemporary(sourceWidth, sourceHeight, RenderTextureFormat::RGBAHalf);
    temporaries.b = RenderTexture::GetTemporary(sourceWidth, sourceHeight, RenderTextureFormat::RGBAHalf);
    // Looked up before the first blit, so a material without the pass fails before any drawing.
    const int finalPass = material.FindPass("FinalPass");
    if (finalPass < 0) {
        throw engine::InvalidOperationException(
            "Failed to generate distance field: the generator material has no pass \"FinalPass\"");
    }

    // The keyword makes pass 0 write seeds. It has to be off again before the second blit, or pass
    // 0 would seed once more instead of measuring distances.
    material.EnableKeyword("FIRSTPASS");
    material.SetFloat("_Spread", 1.0f);
    engine::Graphics::Blit(texture, *temporaries.a, material, 0);
    material.DisableKeyword("FIRSTPASS");
    // After each swap b holds the newest result and a is free to be drawn over, so no blit reads
    // the target it writes.
    Swap(temporaries.a, temporaries.b);

    // One exact pass: the signed distance transform of the seeds.
    engine::Graphics::Blit(engine::MaterialTexture(temporaries.b), *temporaries.a, material, 0);
    Swap(temporaries.a, temporaries.b);

    temporaries.c =
        RenderTexture::GetTemporary(sourceWidth, sourceHeight, RenderTextureFormat::RGBA8, IsSRGB(texture));
    // FinalPass takes the distances from the blit's source and the colours from this property, so
    // it must be set first.
    material.SetTexture("_SourceTex", texture);
    engine::Graphics::Blit(engine::MaterialTexture(temporaries.b), *temporaries.c, material, finalPass);

    // Each side is decided on its own, so a width of -1 with a height of 64 keeps the source's
    // width. The passes above work at the source's size, and just the finished field is scaled.
    const int resultWidth = width == -1 ? sourceWidth : width;
    const int resultHeight = height == -1 ? sourceHeight : height;
    if (resultWidth != sourceWidth || resultHeight != sourceHeight) {
        auto resized = RenderTexture::GetTemporary(resultWidth, resultHeight, RenderTextureFormat::RGBA8,
                                                   temporaries.c->IsSRGB());
        engine::Graphics::Blit(engine::MaterialTexture(temporaries.c), *resized);
        RenderTexture::ReleaseTemporary(std::move(temporaries.c));
        temporaries.c = std::move(resized);
    }
    // The pixels are read through Active, so c is made active first; the guard undoes this on
    // return.
    RenderTexture::SetActive(temporaries.c.get());
    std::shared_ptr<engine::Texture2D> result = engine::ReadPixels(*RenderTexture::Active());
    return result;
}

std::shared_ptr<engine::Texture2D> SDFGenerator::Generate_Original(const engine::MaterialTexture& texture,
                                                                   engine::Material& material,
                                                                   std::int32_t mode, std::int32_t width,
                                                                   std::int32_t height) {
    std::shared_ptr<engine::Texture2D> kept;
    // Goes from alpha down to red. The first set channel supplies the whole base texture, and
    // later ones replace just their own byte in it: mode 7 keeps the blue run, then copies in
    // green and red. A mode with none of the four low bits set returns null.
    for (int channel = 3; channel >= 0; --channel) {
        if ((mode & (1 << channel)) == 0) {
            continue;
        }
        material.SetInt("_Channel", channel);
        std::shared_ptr<engine::Texture2D> result = Generate(texture, material, width, height);
        if (kept == nullptr) {
            kept = std::move(result);
            continue;
        }
        const std::size_t count = std::min(kept->rgba.size(), result->rgba.size()) / 4;
        for (std::size_t i = 0; i < count; ++i) {
            kept->rgba[i * 4 + static_cast<std::size_t>(channel)] =
                result->rgba[i * 4 + static_cast<std::size_t>(channel)];
        }
    }
    return kept;
}

std::shared_ptr<engine::Sprite> SDFGenerator::SpriteFromTexture(std::shared_ptr<engine::Texture2D> texture,
                                                                float pixelsPerUnit) {
    return engine::Graphics::SpriteFromTexture(std::move(texture), pixelsPerUnit, {0.5f, 0.5f});
}

}  // namespace level
