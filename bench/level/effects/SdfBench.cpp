// The distance field of a 256 x 256 pet against its baseline, the bare signed transform of the same
// mask: the generator's own cost (seeds, half-float targets, the final pass, the read-back) is the
// difference. Report the ratio of the two times.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/render/RenderTexture.h"
#include "level/effects/EffectMaterials.h"
#include "level/effects/SDFGenerator.h"
#include "level/effects/SignedDistance.h"

namespace {

constexpr int kSize = 256;

// A pet-like blob: a body, a head and an ear, with a transparent margin.
bool Inside(int x, int y) {
    auto disc = [x, y](float cx, float cy, float r) { return std::hypot(x + 0.5f - cx, y + 0.5f - cy) < r; };
    return disc(128, 150, 70) || disc(128, 70, 45) || (x > 150 && x < 175 && y > 20 && y < 60);
}

std::shared_ptr<engine::Sprite> PetSprite() {
    auto texture = std::make_shared<engine::Texture2D>();
    texture->width = kSize;
    texture->height = kSize;
    texture->rgba.assign(static_cast<std::size_t>(kSize * kSize * 4), 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::size_t i = static_cast<std::size_t>((y * kSize + x) * 4);
            texture->rgba[i] = 220;
            texture->rgba[i + 1] = 140;
            texture->rgba[i + 2] = 60;
            texture->rgba[i + 3] = Inside(x, y) ? 255 : 0;
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->rect = engine::Rect(0, 0, kSize, kSize);
    return sprite;
}

void BM_SignedTransformBaseline(benchmark::State& state) {
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(kSize * kSize));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            mask[static_cast<std::size_t>(y * kSize + x)] = Inside(x, y) ? 1 : 0;
        }
    }
    std::vector<float> out;
    for (auto _ : state) {
        level::SignedDistance::Compute(mask, kSize, kSize, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SignedTransformBaseline)->Unit(benchmark::kMillisecond);

void BM_CreateSpriteSdf(benchmark::State& state) {
    level::SDFGenerator generator;
    generator.GradientSizePX = 12.0f;
    generator.GeneratorMaterial =
        level::EffectMaterials::Read({{"shader", level::EffectMaterials::GeneratorShader}});
    auto sprite = PetSprite();
    for (auto _ : state) {
        std::shared_ptr<const engine::Texture2D> mask;
        auto field = generator.CreateSpriteSdf(*sprite, mask);
        benchmark::DoNotOptimize(field.get());
    }
    engine::RenderTexture::ResetPool();
}
BENCHMARK(BM_CreateSpriteSdf)->Unit(benchmark::kMillisecond);

}  // namespace
