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
    if (const auto* texture = source.AsTexture2D();
        sameSize && texture != nullptr && *texture != nullptr && (*texture)->rgba.size() >= out.size() * 4) {
        const std::uint8_t* bytes = (*texture)->rgba.data() + channel;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<float>(bytes[i * 4]) * kByte;
        }
        return;
    }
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
            engine::Color c = source.Sample({(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                             (static_cast<float>(y) + 0.5f) / static_cast<float>(height)});
            out[i] = channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a;
        }
    }
}

void SeedPass(const engine::TargetPassContext& context) {
    const int width = context.target.Width();
    const int height = context.target.Height();
    const int channel = std::clamp(context.material.GetInt("_Channel"), 0, 3);
    std::vector<float> values;
    ReadChannel(context.source, channel, width, height, values);
    std::vector<engine::Color> pixels(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        pixels[i] = {values[i] >= 0.5f ? 1.0f : 0.0f, 0.0f, 0.0f, 1.0f};
    }
    context.target.SetPixels(pixels);
}

void ExactPass(const engine::TargetPassContext& context) {
    const int width = context.target.Width();
    const int height = context.target.Height();
    std::vector<float> seeds;
    ReadChannel(context.source, 0, width, height, seeds);
    std::vector<std::uint8_t> inside(seeds.size());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        inside[i] = seeds[i] >= 0.5f ? 1 : 0;
    }
    std::vector<float> distances;
    SignedDistance::Compute(inside, width, height, distances);
    std::vector<engine::Color> pixels(distances.size());
    for (std::size_t i = 0; i < distances.size(); ++i) {
        pixels[i] = {distances[i], 0.0f, 0.0f, 1.0f};
    }
    context.target.SetPixels(pixels);
}

void FinalPass(const engine::TargetPassContext& context) {
    const int width = context.target.Width();
    const int height = context.target.Height();
    std::vector<float> distances;
    ReadChannel(context.source, 0, width, height, distances);
    const engine::MaterialTexture& colours = context.material.GetTexture("_SourceTex");
    const float feather =
        std::max(context.material.GetFloat("_Feather") * static_cast<float>(std::max(width, height)), 1e-3f);
    std::vector<float> r;
    std::vector<float> g;
    std::vector<float> b;
    ReadChannel(colours, 0, width, height, r);
    ReadChannel(colours, 1, width, height, g);
    ReadChannel(colours, 2, width, height, b);
    std::vector<float> a;
    ReadChannel(colours, 3, width, height, a);
    const int channel = std::clamp(context.material.GetInt("_Channel"), 0, 3);
    std::vector<float>* field = channel == 0 ? &r : channel == 1 ? &g : channel == 2 ? &b : &a;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        (*field)[i] = std::clamp(0.5f - 0.5f * distances[i] / feather, 0.0f, 1.0f);
    }
    std::vector<engine::Color> pixels(distances.size());
    for (std::size_t i = 0; i < distances.size(); ++i) {
        pixels[i] = {r[i], g[i], b[i], a[i]};
    }
    context.target.SetPixels(pixels);
}

engine::Color GlowPixel(const engine::PassContext& context) {
    const float field = context.source.Sample(context.uv).a;
    const engine::Color pet = context.material.GetTexture("_BaseA").Sample(context.uv);
    const engine::Color glow = context.material.GetColor("_GlowColor");
    // The outer half of the field (0 .. 0.5) is the glow, strongest at the edge.
    const float glowAlpha = std::clamp(field * 2.0f, 0.0f, 1.0f) * glow.a;
    const float a = pet.a + glowAlpha * (1.0f - pet.a);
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
