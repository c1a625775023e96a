// The distance-field generator on the CPU: the passes it runs and what it sets for them, the field
// against brute-force distances on small shapes, the cut-out of atlas sprites and the active
// render target around a generation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/render/RenderTexture.h"
#include "level/effects/EffectMaterials.h"
#include "level/effects/SDFGenerator.h"
#include "level/effects/SignedDistance.h"

namespace level {
namespace {

using Shape = std::function<bool(int, int)>;

// The colour is 200, 100, 50 in all pixels, outside the shape too; only alpha carries the shape.
// That lets a test see whether colours were copied, and tell a field written into red from the red
// that was there.
std::shared_ptr<engine::Texture2D> MaskTexture(int w, int h, const Shape& inside) {
    auto texture = std::make_shared<engine::Texture2D>();
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>((y * w + x) * 4);
            texture->rgba[i] = 200;
            texture->rgba[i + 1] = 100;
            texture->rgba[i + 2] = 50;
            texture->rgba[i + 3] = inside(x, y) ? 255 : 0;
        }
    }
    return texture;
}

// The rectangle is in texture pixels and may cover just a part of the texture, as for an atlas
// sprite.
std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture2D> texture, engine::Rect rect) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->SetName("Pet");
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pixelsPerUnit = 64;
    return sprite;
}

// The material is read with nothing but its shader name. The gradient is in pixels: the field runs
// over that distance on either side of the edge.
std::shared_ptr<SDFGenerator> Generator(float gradient) {
    auto generator = std::make_shared<SDFGenerator>();
    generator->GradientSizePX = gradient;
    generator->GeneratorMaterial = EffectMaterials::Read({{"shader", EffectMaterials::GeneratorShader}});
    return generator;
}

// The field the generator should make, from distances found by looking at every pixel.
std::vector<float> BruteForceAlpha(int w, int h, const Shape& inside, float feather) {
    // Each pixel is compared with all the others, about 16.8 million pairs for 64 by 64, so this
    // suits small shapes only.
    std::vector<float> alpha(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool in = inside(x, y);
            float best = 1e9f;
            for (int v = 0; v < h; ++v) {
                for (int u = 0; u < w; ++u) {
                    // Only pixels on the other side of the edge count, which gives inside and
                    // outside pixels their distance by the same search.
                    if (inside(u, v) != in) {
                        best =
                            std::min(best, std::hypot(static_cast<float>(u - x), static_cast<float>(v - y)));
                    }
                }
            }
            // The edge lies halfway between two pixel centres, hence the 0.5. With a feather of
            // 12, a pixel just outside has best = 1 and distance 0.5, so alpha 0.479 or 122 of
            // 255; its neighbour inside gets 0.521 or 133. If no pixel is on the other side, best
            // stays at 1e9 and width + height takes its place.
            const float distance = std::min(best - 0.5f, static_cast<float>(w + h));
            const float signedDistance = in ? -distance : distance;
            alpha[static_cast<std::size_t>(y * w + x)] =
                std::clamp(0.5f - 0.5f * signedDistance / feather, 0.0f, 1.0f);
        }
    }
    return alpha;
}

TEST(SdfGeneratorTest, FieldMatchesBruteForceDistancesWithinOneLevel) {
    const int n = 64;
    struct Row {
        const char* name;
        Shape inside;
    };
    auto disc = [](float cx, float cy, float r) {
        // Adding 0.5 measures from the pixel's centre. The disc at (32, 32) is then symmetric, as
        // that point is the corner shared by the four middle pixels.
        return [=](int x, int y) { return std::hypot(x + 0.5f - cx, y + 0.5f - cy) < r; };
    };
    // The shapes cover different cases: a plain edge, a hole with edges on both sides, a nearest
    // edge that may belong to either of two shapes, and a line so thin that its pixels are all
    // edge, 0.5 deep and therefore 133.
    const Row rows[] = {
        {"disc", disc(32, 32, 14)},
        {"ring",
         [](int x, int y) {
             float d = std::hypot(x + 0.5f - 32.0f, y + 0.5f - 32.0f);
             return d < 20 && d > 12;
         }},
        {"two discs", [disc](int x, int y) { return disc(18, 20, 9)(x, y) || disc(44, 42, 11)(x, y); }},
        {"one-pixel line", [](int x, int y) { return y == 31 && x >= 10 && x < 54; }},
    };
    auto generator = Generator(12.0f);
    for (const Row& row : rows) {
        std::shared_ptr<const engine::Texture2D> mask;
        auto sprite =
            generator->CreateSpriteSdf(*SpriteOf(MaskTexture(n, n, row.inside), {0, 0, 64, 64}), mask);
        ASSERT_NE(sprite, nullptr) << row.name;
        // The loop below uses one index for both arrays, which pairs the same pixels only when the
        // widths match.
        ASSERT_EQ(sprite->texture->width, n);
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 64.0f);
        const std::vector<float> expected = BruteForceAlpha(n, n, row.inside, 12.0f);
        // Keeping the largest error gives one failure for a shape instead of up to 4096. One level
        // of difference is allowed for rounding.
        int worst = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int got = sprite->texture->rgba[i * 4 + 3];
            const int want = static_cast<int>(std::lround(expected[i] * 255.0f));
            worst = std::max(worst, std::abs(got - want));
        }
        EXPECT_LE(worst, 1) << row.name;
        // The source's colours come along.
        EXPECT_EQ(sprite->texture->rgba[0], 200) << row.name;
    }
}

TEST(SdfGeneratorTest, SignedDistancesOfAMaskWithoutOutside) {
    std::vector<std::uint8_t> inside(12, 1);
    std::vector<float> out;
    SignedDistance::Compute(inside, 4, 3, out);
    EXPECT_FLOAT_EQ(out[5], -7.0f);  // no outside pixel: width + height
}

// Wraps the generator shader's passes and writes down what each one saw.
struct RecordingShader {
    std::vector<std::string> calls;
    std::shared_ptr<engine::Shader> shader = std::make_shared<engine::Shader>("Recording");

    // The passes are added in the real shader's order, because they are fetched by index. Each one
    // records first and then runs the real pass, so a generation still gives its normal result.
    RecordingShader() {
        auto real = EffectMaterials::FindShader(EffectMaterials::GeneratorShader);
        // Captures this, and the shader keeps a copy of the lambda. The recorder must therefore
        // stay where it is and outlive any generation that uses its shader.
        auto record = [this](const char* name, const engine::TargetPassContext& c) {
            const engine::Material& m = c.material;
            // Writes one line for a pass, such as "pass0 channel=3 spread=1 target=half". The
            // keyword and the source appear only when they are set, so the comparison below also
            // proves their absence.
            calls.push_back(std::string(name) + (m.IsKeywordEnabled("FIRSTPASS") ? " FIRSTPASS" : "") +
                            " channel=" + std::to_string(m.GetInt("_Channel")) +
                            " spread=" + std::to_string(static_cast<int>(m.GetFloat("_Spread"))) +
                            (m.GetTexture("_SourceTex").IsEmpty() ? "" : " source") + " target=" +
                            (c.target.Format() == engine::RenderTextureFormat::RGBAHalf ? "half" : "byte"));
        };
        shader->AddTargetPass("Main", [real, record](const engine::TargetPassContext& c) {
            record("pass0", c);
            real->TargetPass(0)(c);
        });
        shader->AddTargetPass("FinalPass", [real, record](const engine::TargetPassContext& c) {
            record("final", c);
            real->TargetPass(1)(c);
        });
    }
};

TEST(SdfGeneratorTest, RunsTheSeedTheExactAndTheFinalPass) {
    RecordingShader recording;
    auto generator = Generator(12.0f);
    // Replaced before CreateGeneratorMaterial() is called, so that the material made from it uses
    // the recording shader as well.
    generator->GeneratorMaterial = std::make_shared<engine::Material>(recording.shader);
    auto material = generator->CreateGeneratorMaterial();
    std::shared_ptr<const engine::Texture2D> mask;
    generator->CreateSpriteSdf(
        *SpriteOf(MaskTexture(48, 24, [](int x, int) { return x > 20; }), {0, 0, 48, 24}), mask);
    // Channel 3 is alpha. Pass 0 runs twice into half-float targets, with FIRSTPASS only for the
    // seed. The final pass alone gets the source texture, and it writes to the byte target.
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"pass0 FIRSTPASS channel=3 spread=1 target=half",
                                                         "pass0 channel=3 spread=1 target=half",
                                                         "final channel=3 spread=1 source target=byte"}));
    // "_Feather" is the gradient over the larger side; the generator's own material is untouched.
    recording.calls.clear();
    auto texture = engine::MaterialTexture(std::shared_ptr<const engine::Texture2D>(mask));
    SDFGenerator::GenerateFromChannel(texture, *material, 0);
    EXPECT_FALSE(generator->GeneratorMaterial->HasProperty("_Feather"));

    struct ModeRow {
        std::int32_t mode;
        int channel;
    };
    // The mode is a set of bits, one for each channel, and the highest set bit decides: 7 is 1 + 2
    // + 4, so channel 2, and 15 adds 8, so channel 3.
    for (ModeRow row : {ModeRow{1, 0}, {2, 1}, {4, 2}, {8, 3}, {7, 2}, {15, 3}}) {
        recording.calls.clear();
        SDFGenerator::GenerateOnePass(texture, *material, row.mode);
        ASSERT_FALSE(recording.calls.empty());
        EXPECT_NE(recording.calls[0].find("channel=" + std::to_string(row.channel)), std::string::npos)
            << row.mode;
    }
}

TEST(SdfGeneratorTest, FeatherIsTheGradientOverTheLargerSide) {
    struct Probe {
        // Starts at -1, which no real gradient gives, so a final pass that never ran cannot look
        // like a result. The shader's pass holds a reference to probe, which is declared first and
        // so destroyed last.
        float feather = -1;
    } probe;
    auto shader = std::make_shared<engine::Shader>("Probe");
    auto real = EffectMaterials::FindShader(EffectMaterials::GeneratorShader);
    shader->AddTargetPass("Main", real->TargetPass(0));
    shader->AddTargetPass("FinalPass", [&probe, real](const engine::TargetPassContext& c) {
        probe.feather = c.material.GetFloat("_Feather");
        real->TargetPass(1)(c);
    });
    auto generator = Generator(12.0f);
    generator->GeneratorMaterial = std::make_shared<engine::Material>(shader);
    std::shared_ptr<const engine::Texture2D> mask;
    generator->CreateSpriteSdf(*SpriteOf(MaskTexture(48, 24, [](int, int) { return false; }), {0, 0, 48, 24}),
                               mask);
    // The sides differ on purpose: 12 / 48 is 0.25, while dividing by the height would give 0.5.
    EXPECT_FLOAT_EQ(probe.feather, 12.0f / 48.0f);
}

TEST(SdfGeneratorTest, AtlasSpriteAsWideAsItsTextureCopiesOnlyItsRectangle) {
    auto atlas = MaskTexture(64, 32, [](int, int y) { return y >= 16; });
    // As wide as the atlas but half as high, starting at row 16. A comparison of widths alone
    // would take it for the whole texture.
    auto lower = SpriteOf(atlas, {0, 16, 64, 16});
    auto copy = SDFGenerator::GetTextureFromSprite(*lower);
    ASSERT_NE(copy.get(), atlas.get());
    EXPECT_EQ(copy->width, 64);
    EXPECT_EQ(copy->height, 16);
    // Row 0 of the atlas is transparent and row 16 opaque, so 255 here shows that the copy starts
    // at the rectangle's own origin.
    EXPECT_EQ(copy->rgba[3], 255);  // the lower half's first pixel
    // A sprite over the whole texture uses the texture itself.
    EXPECT_EQ(SDFGenerator::GetTextureFromSprite(*SpriteOf(atlas, {0, 0, 64, 32})).get(), atlas.get());
}

TEST(SdfGeneratorTest, RestoresTheActiveTargetAndResizesOnRequest) {
    engine::RenderTexture mine(4, 4);
    // Stands for a target that a caller is drawing to. A generation switches targets between its
    // passes and must leave this one active when it returns.
    engine::RenderTexture::SetActive(&mine);
    auto material = Generator(8.0f)->CreateGeneratorMaterial();
    auto texture = engine::MaterialTexture(
        std::shared_ptr<const engine::Texture2D>(MaskTexture(32, 32, [](int x, int) { return x < 16; })));
    auto resized = SDFGenerator::Generate(texture, *material, 16, 8);
    EXPECT_EQ(resized->width, 16);
    EXPECT_EQ(resized->height, 8);
    EXPECT_EQ(engine::RenderTexture::Active(), &mine);
    // A failing generation restores it too.
    auto broken = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Empty"));
    // A shader without passes makes the generation throw, so the restore has to work on the way
    // out of an exception too. Any exception type is accepted.
    EXPECT_ANY_THROW(SDFGenerator::Generate(texture, *broken, -1, -1));
    EXPECT_EQ(engine::RenderTexture::Active(), &mine);
    engine::RenderTexture::ResetPool();
}

TEST(SdfGeneratorTest, MultiChannelFormMergesEachChannelsField) {
    auto material = Generator(8.0f)->CreateGeneratorMaterial();
    auto texture = engine::MaterialTexture(
        std::shared_ptr<const engine::Texture2D>(MaskTexture(16, 16, [](int x, int) { return x < 8; })));
    // Mode 9 is 1 + 8, so channels 0 and 3. With -1 for both sizes, the result is as large as that
    // of the single-channel form.
    auto merged = SDFGenerator::Generate_Original(texture, *material, 9, -1, -1);
    auto red = SDFGenerator::GenerateFromChannel(texture, *material, 0);
    auto alpha = SDFGenerator::GenerateFromChannel(texture, *material, 3);
    ASSERT_EQ(merged->rgba.size(), red->rgba.size());
    // Red is 200 in all source pixels, so finding 200 here would mean the colour had merely been
    // copied.
    EXPECT_NE(red->rgba[0], 200);  // the red field replaced the red colour
    // One pixel per turn. Green and blue are not compared, since mode 9 asks for no field from
    // them.
    for (std::size_t i = 0; i < merged->rgba.size(); i += 4) {
        EXPECT_EQ(merged->rgba[i + 3], alpha->rgba[i + 3]);
        EXPECT_EQ(merged->rgba[i + 0], red->rgba[i + 0]);
    }
    engine::RenderTexture::ResetPool();
}

}  // namespace
}  // namespace level
