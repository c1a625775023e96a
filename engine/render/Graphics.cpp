/*
 * Fills render targets on the CPU, one pixel at a time or through a single whole-target function,
 * and converts between sprites and standalone textures. The blit that takes a pass name resolves
 * it to an index and hands over to the blit that takes an index, which then chooses between the
 * two ways of running a pass. Plain copies and per-pixel passes share the same pixel-centre
 * coordinates. No state is kept between calls.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/AssetTypes.h"
#include "engine/base/Exceptions.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// The added half puts uv in the middle of the pixel: with a width of 4, x 0 gives 0.125 and x 3
// gives 0.875.
Vector2 PixelCentre(int x, int y, int width, int height) {
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
            (static_cast<float>(y) + 0.5f) / static_cast<float>(height)};
}

}  // namespace

void Graphics::Blit(const MaterialTexture& source, RenderTexture& target, Vector2 scale, Vector2 offset) {
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            Vector2 uv = PixelCentre(x, y, target.Width(), target.Height());
            // Scale applies before offset: 0.5 for both on x maps the target's 0 to 1 onto 0.5 to
            // 1 of the source.
            target.SetPixel(x, y, source.Sample({uv.x * scale.x + offset.x, uv.y * scale.y + offset.y}));
        }
    }
}

void Graphics::Blit(const MaterialTexture& source, RenderTexture& target, const Material& material,
                    int pass) {
    if (!material.GetShader()) {
        throw ArgumentOutOfRangeException(
            fmt::format("Failed to blit with pass '{}': the material has no shader", pass), "pass");
    }
    const Shader& shader = *material.GetShader();
    const PassFunction& function = shader.Pass(pass);
    // A pass may read the target through the source (ping-pong mistakes); read from a snapshot.
    std::shared_ptr<RenderTexture> snapshot;
    // `input` may end up pointing at `copy`, so both live outside the branch and last until the
    // pass has finished.
    const MaterialTexture* input = &source;
    MaterialTexture copy;
    if (auto* r = source.AsRenderTexture(); r != nullptr && r->get() == &target) {
        snapshot = std::make_shared<RenderTexture>(target);
        copy = MaterialTexture(snapshot);
        input = &copy;
    }
    // An empty function here means the pass runs per pixel below.
    if (const TargetPassFunction& whole = shader.TargetPass(pass)) {
        whole(TargetPassContext{material, *input, target});
        return;
    }
    Vector2Int size{target.Width(), target.Height()};
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            PassContext context{material, *input, PixelCentre(x, y, size.x, size.y), {x, y}, size};
            target.SetPixel(x, y, function(context));
        }
    }
}

void Graphics::Blit(const MaterialTexture& source, RenderTexture& target, const Material& material,
                    const std::string& passName) {
    int pass = material.FindPass(passName);
    // A negative index means not found; throwing here lets the message carry the name that was
    // asked for.
    if (pass < 0) {
        throw ArgumentOutOfRangeException(
            fmt::format("Failed to find pass '{}': the material's shader has no pass of that name", passName),
            "pass");
    }
    Blit(source, target, material, pass);
}

std::shared_ptr<const Texture2D> Graphics::TextureFromSprite(const Sprite& sprite) {
    if (!sprite.texture) {
        throw ArgumentException("Failed to read sprite '" + sprite.Name() + "': it has no texture", "sprite");
    }
    const Texture2D& source = *sprite.texture;
    int x0 = std::clamp(static_cast<int>(sprite.rect.x), 0, source.width);
    int y0 = std::clamp(static_cast<int>(sprite.rect.y), 0, source.height);
    // The size is cut to what remains beyond the corner: x 90 and width 20 in a texture 100 wide
    // give w 10, and a corner at the far edge gives 0.
    int w = std::clamp(static_cast<int>(sprite.rect.width), 0, source.width - x0);
    int h = std::clamp(static_cast<int>(sprite.rect.height), 0, source.height - y0);
    if (x0 == 0 && y0 == 0 && w == source.width && h == source.height) {
        return sprite.texture;
    }
    auto texture = std::make_shared<Texture2D>();
    texture->SetName(sprite.Name());
    texture->width = w;
    texture->height = h;
    texture->rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int row = 0; row < h; ++row) {
        // Rows are copied singly because the source's stride is its full width. With four elements
        // per pixel, x0 2, y0 1 and a source width of 10, the first row starts at element 48.
        auto from = source.rgba.begin() +
                    static_cast<std::ptrdiff_t>(
                        (static_cast<std::size_t>(y0 + row) * static_cast<std::size_t>(source.width) +
                         static_cast<std::size_t>(x0)) *
                        4);
        std::copy(from, from + static_cast<std::ptrdiff_t>(w) * 4,
                  texture->rgba.begin() + static_cast<std::ptrdiff_t>(row) * w * 4);
    }
    return texture;
}

std::shared_ptr<Sprite> Graphics::SpriteFromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit,
                                                    Vector2 pivot) {
    if (!texture) {
        throw ArgumentException("Failed to make a sprite: the texture is missing", "texture");
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negatives.
    if (!(pixelsPerUnit > 0.0f)) {
        throw ArgumentOutOfRangeException(
            fmt::format("Failed to make sprite '{}': pixels per unit must be positive", texture->Name()),
            "pixelsPerUnit");
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->SetName(texture->Name());
    sprite->rect = Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    // Moved last, since the name and size above are read through this pointer.
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace engine
