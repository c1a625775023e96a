/*
 * Computes on the CPU what the generator and glow materials draw. The generator passes fill whole
 * targets and hand their results on through the red channel of the next blit's source: seeds, then
 * signed distances, which FinalPass turns into a 0 to 1 field among the source's colours. They
 * share one set of static buffers, so each pass fills a buffer before reading it. The glow works
 * pixel by pixel from the finished field and the pet's texture.
 */
#include "level/effects/SdfShaders.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/render/RenderTexture.h"
#include "level/effects/SignedDistance.h"

namespace level {

namespace {

constexpr float kByte = 1.0f / 255.0f;

// Reads one channel of every pixel of the source at the target's size (the source is sampled at
// the target pixel's centre when the sizes differ).
void ReadChannel(const engine::MaterialTexture& source, int channel, int width, int height,
                 std::vector<float>& out) {
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const bool sameSize = source.Width() == width && source.Height() == height;
    // Bytes are read straight from memory when the sizes match and the texture holds four bytes
    // for each pixel; a shorter one falls through to sampling.
    if (const auto* texture = source.AsTexture2D();
        sameSize && texture != nullptr && *texture != nullptr && (*texture)->rgba.size() >= out.size() * 4) {
        // Starting at the channel's offset and stepping by four stays on that channel, which must
        // be 0 to 3; the passes clamp it.
        const std::uint8_t* bytes = (*texture)->rgba.data() + channel;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<float>(bytes[i * 4]) * kByte;
        }
        return;
    }
    // The stored floats are copied as they are, so distances from ExactPass reach FinalPass with
    // their sign.
    if (const auto* target = source.AsRenderTexture(); sameSize && target != nullptr && *target != nullptr) {
        const auto& pixels = (*target)->GetPixels();
        for (std::size_t i = 0; i < out.size(); ++i) {
            const engine::Color& c = pixels[i];
            out[i] = channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a;
        }
        return;
    }
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, ++i) {
            // The half-pixel offset hits the centres: a row of 4 is sampled at 0.125, 0.375, 0.625
            // and 0.875.
            engine::Color c = source.Sample({(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                             (static_cast<float>(y) + 0.5f) / static_cast<float>(height)});
            out[i] = channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a;
        }
    }
}

// Buffers the passes reuse from blit to blit (passes run on the main thread only).
struct Scratch {
    std::vector<float> values;
    std::vector<std::uint8_t> inside;
    std::vector<float> distances;
    std::vector<engine::Color> pixels;
};

Scratch& Buffers() {
    // The vectors keep their capacity between calls, so repeated blits of one size need no new
    // memory for them.
    static Scratch scratch;
    return scratch;
}

// Every pixel of the source at the target's size as colours.
void ReadColors(const engine::MaterialTexture& source, int width, int height,
                std::vector<engine::Color>& out) {
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const bool sameSize = source.Width() == width && source.Height() == height;
    if (const auto* texture = source.AsTexture2D();
        sameSize && texture != nullptr && *texture != nullptr && (*texture)->rgba.size() >= out.size() * 4) {
        const std::uint8_t* bytes = (*texture)->rgba.data();
        for (std::size_t i = 0; i < out.size(); ++i, bytes += 4) {
            out[i] = {bytes[0] * kByte, bytes[1] * kByte, bytes[2] * kByte, bytes[3] * kByte};
        }
        return;
    }
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, ++i) {
            out[i] = source.Sample({(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                    (static_cast<float>(y) + 0.5f) / static_cast<float>(height)});
        }
    }
}

void SeedPass(const engine::TargetPassContext& context) {
    Scratch& scratch = Buffers();
    const int width = context.target.Width();
    const int height = context.target.Height();
    const int channel = std::clamp(context.material.GetInt("_Channel"), 0, 3);
    ReadChannel(context.source, channel, width, height, scratch.values);
    scratch.pixels.resize(scratch.values.size());
    for (std::size_t i = 0; i < scratch.values.size(); ++i) {
        // A channel byte of 128 (0.502) makes a seed, 127 (0.498) does not.
        scratch.pixels[i] = {scratch.values[i] >= 0.5f ? 1.0f : 0.0f, 0.0f, 0.0f, 1.0f};
    }
    context.target.SetPixels(scratch.pixels);
}

void ExactPass(const engine::TargetPassContext& context) {
    Scratch& scratch = Buffers();
    const int width = context.target.Width();
    const int height = context.target.Height();
    ReadChannel(context.source, 0, width, height, scratch.values);
    scratch.inside.resize(scratch.values.size());
    for (std::size_t i = 0; i < scratch.values.size(); ++i) {
        scratch.inside[i] = scratch.values[i] >= 0.5f ? 1 : 0;
    }
    SignedDistance::Compute(scratch.inside, width, height, scratch.distances);
    scratch.pixels.resize(scratch.distances.size());
    for (std::size_t i = 0; i < scratch.distances.size(); ++i) {
        // Stored unscaled in red, in pixels and negative inside; FinalPass relies on both.
        scratch.pixels[i] = {scratch.distances[i], 0.0f, 0.0f, 1.0f};
    }
    context.target.SetPixels(scratch.pixels);
}

void FinalPass(const engine::TargetPassContext& context) {
    Scratch& scratch = Buffers();
    const int width = context.target.Width();
    const int height = context.target.Height();
    ReadChannel(context.source, 0, width, height, scratch.distances);
    ReadColors(context.material.GetTexture("_SourceTex"), width, height, scratch.pixels);
    // Turns the stored share of the larger side back into pixels. The floor of 0.001 keeps the
    // division below finite, and a feather of zero then gives a hard edge.
    const float feather =
        std::max(context.material.GetFloat("_Feather") * static_cast<float>(std::max(width, height)), 1e-3f);
    const float slope = -0.5f / feather;
    const int channel = std::clamp(context.material.GetInt("_Channel"), 0, 3);
    for (std::size_t i = 0; i < scratch.pixels.size(); ++i) {
        // With a feather of 20 pixels, a distance of 0 gives 0.5, 10 outside gives 0.25, 20
        // outside gives 0 and 20 inside (-20) gives 1.
        const float field = std::clamp(0.5f + slope * scratch.distances[i], 0.0f, 1.0f);
        // The choice below yields the channel itself, not a copy, so the assignment overwrites
        // that one and the other three keep the source's colours.
        engine::Color& c = scratch.pixels[i];
        (channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a) = field;
    }
    context.target.SetPixels(scratch.pixels);
}

engine::Color GlowPixel(const engine::PassContext& context) {
    const float field = context.source.Sample(context.uv).a;
    const engine::Color pet = context.material.GetTexture("_BaseA").Sample(context.uv);
    const engine::Color glow = context.material.GetColor("_GlowColor");
    // The outer half of the field (0 .. 0.5) is the glow, strongest at the edge.
    const float glowAlpha = std::clamp(field * 2.0f, 0.0f, 1.0f) * glow.a;
    // The glow shows through what the pet leaves uncovered. A field of 0.25 with an opaque glow
    // colour gives glowAlpha 0.5, so a pixel without any pet gets alpha 0.5 and the pure glow
    // colour.
    const float a = pet.a + glowAlpha * (1.0f - pet.a);
    // The mix below divides by a, so an empty pixel has to leave here.
    if (a <= 0.0f) {
        return engine::Color::Clear();
    }
    auto mix = [&](float petChannel, float glowChannel) {
        return (petChannel * pet.a + glowChannel * glowAlpha * (1.0f - pet.a)) / a;
    };
    return {mix(pet.r, glow.r), mix(pet.g, glow.g), mix(pet.b, glow.b), a};
}

}  // namespace

std::shared_ptr<const engine::Shader> SdfShaders::CreateGenerator() {
    auto shader = std::make_shared<engine::Shader>("Quillory/SdfGenerator");
    // Added first and therefore pass 0, the index SDFGenerator uses for both the seed blit and the
    // distance blit; FinalPass is looked up by name.
    shader->AddTargetPass("Main", [](const engine::TargetPassContext& context) {
        if (context.material.IsKeywordEnabled("FIRSTPASS")) {
            SeedPass(context);
        } else {
            ExactPass(context);
        }
    });
    shader->AddTargetPass("FinalPass", FinalPass);
    return shader;
}

std::shared_ptr<const engine::Shader> SdfShaders::CreateGlow() {
    auto shader = std::make_shared<engine::Shader>("Quillory/SdfGlow");
    shader->AddPass("Main", GlowPixel);
    return shader;
}

}  // namespace level
