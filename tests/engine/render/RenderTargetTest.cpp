// CPU render targets and material blits: precision of each format, the temporary pool, passes by
// index and name reading properties and keywords, ping-pong between targets, read-back, and the
// sprite/texture helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/assets/AssetTypes.h"
#include "engine/base/Exceptions.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

class RenderTargetTest : public ::testing::Test {
protected:
    // The pool is shared through static functions, so without a reset one test's released targets
    // could be handed to the next.
    void TearDown() override { RenderTexture::ResetPool(); }
};

// Green and blue encode a pixel's place as ten times x and y, so a copy shows where it came from:
// (2, 4) has green 20 and blue 40. Coordinates above 25 would wrap around in a byte.
std::shared_ptr<Texture2D> Checker(int w, int h) {
    auto t = std::make_shared<Texture2D>();
    t->width = w;
    t->height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t v = ((x + y) % 2) ? 255 : 0;
            t->rgba.insert(t->rgba.end(),
                           {v, static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), v});
        }
    }
    return t;
}

TEST_F(RenderTargetTest, FormatsKeepTheirPrecision) {
    struct Case {
        RenderTextureFormat format;
        float in;
        float out;
    };
    // The expected values follow from each format's step. In RGBA8, 0.3 * 255 = 76.5 goes up to
    // 77, and 2.0 is clamped to 1. Between 512 and 1024 a half moves in steps of 0.5, so 1000.3
    // becomes 1000.5.
    for (Case c :
         {Case{RenderTextureFormat::RGBA8, 0.3f, 77.0f / 255.0f},
          Case{RenderTextureFormat::RGBA8, 2.0f, 1.0f}, Case{RenderTextureFormat::RGBAHalf, 1000.3f, 1000.5f},
          Case{RenderTextureFormat::RGBAHalf, 3.0f, 3.0f},
          Case{RenderTextureFormat::RGBAFloat, 1000.3f, 1000.3f}}) {
        RenderTexture target(2, 2, c.format);
        target.SetPixel(1, 0, Color(c.in, 0, 0, 1));
        EXPECT_FLOAT_EQ(target.GetPixel(1, 0).r, c.out);
        // A pixel never written starts with alpha 0, not as opaque black.
        EXPECT_FLOAT_EQ(target.GetPixel(0, 0).a, 0.0f);
    }
    EXPECT_TRUE(std::isinf(ToHalfPrecision(70000.0f)));
    EXPECT_FLOAT_EQ(ToHalfPrecision(std::ldexp(1.0f, -24)), std::ldexp(1.0f, -24));  // smallest subnormal
    RenderTexture target(2, 2);
    target.SetPixel(5, 5, Color::Red());                           // ignored
    EXPECT_EQ(target.GetPixel(9, -3).r, target.GetPixel(1, 0).r);  // clamped
    EXPECT_THROW(target.SetPixels(std::vector<Color>(3)), ArgumentException);
    EXPECT_THROW(RenderTexture(0, 4), ArgumentOutOfRangeException);
}

TEST_F(RenderTargetTest, HalfRoundingMatchesTheArithmeticDefinition) {
    // Round to 11 significant bits (a fixed step of 2^-24 below 2^-14), ties to even.
    auto reference = [](float value) {
        if (std::isnan(value) || value == 0.0f) {
            return value;
        }
        float magnitude = std::fabs(value);
        // 65520 lies midway between 65504, the largest finite half, and 65536; the tie goes to the
        // even side, which is infinity.
        if (magnitude >= 65520.0f) {
            return std::copysign(std::numeric_limits<float>::infinity(), value);
        }
        int exponent = 0;
        std::frexp(magnitude, &exponent);
        // frexp puts the magnitude in [0.5, 1) times 2^exponent, so eleven significant bits end at
        // 2^(exponent - 11). For 1000.3 the exponent is 10 and the step 2^-1. The floor of -24 is
        // the fixed subnormal step.
        int step = std::max(exponent - 11, -24);
        // Scaling by the step turns rounding into rounding to whole numbers, where nearbyint takes
        // ties to even in the default mode. copysign restores the sign, also when the result is
        // zero.
        return std::copysign(std::ldexp(std::nearbyint(std::ldexp(magnitude, -step)), step), value);
    };
    int checked = 0;
    // The starts are chosen around changes of behaviour. 1e-9 rounds to zero and 3e-6 is
    // subnormal; the walk from 6.1e-5 crosses 2^-14, where normal halves begin, and the one from
    // 2047 crosses 2048, where the step doubles.
    for (float start : {1e-9f, 3e-6f, 6.1e-5f, 0.37f, 1.0f, 2047.0f, 65400.0f}) {
        float v = start;
        for (int i = 0; i < 20000; ++i, ++checked) {
            ASSERT_EQ(ToHalfPrecision(v), reference(v)) << v;
            ASSERT_EQ(ToHalfPrecision(-v), reference(-v)) << -v;
            v = std::nextafter(v, 1e9f);
        }
    }
    EXPECT_EQ(checked, 140000);
    EXPECT_TRUE(std::signbit(ToHalfPrecision(-0.0f)));
    EXPECT_TRUE(std::isnan(ToHalfPrecision(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(ToHalfPrecision(65519.0f), 65504.0f);
    EXPECT_TRUE(std::isinf(ToHalfPrecision(-65520.0f)));
}

TEST_F(RenderTargetTest, TemporaryPoolReusesClearedTargetsOnce) {
    auto a = RenderTexture::GetTemporary(4, 4, RenderTextureFormat::RGBAHalf);
    a->Clear(Color::Red());
    RenderTexture* raw = a.get();
    RenderTexture::SetActive(raw);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a);  // a second release must not hand it out twice
    // Releasing the active target also deactivates it, so no later code draws into a pooled
    // target.
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    auto b = RenderTexture::GetTemporary(4, 4, RenderTextureFormat::RGBAHalf);
    auto c = RenderTexture::GetTemporary(4, 4, RenderTextureFormat::RGBAHalf);
    EXPECT_EQ(b.get(), raw);
    EXPECT_NE(c.get(), raw);
    // The red fill from the first use must be gone when the target is handed out again.
    EXPECT_EQ(b->GetPixel(0, 0).r, 0.0f);
    EXPECT_NE(RenderTexture::GetTemporary(4, 4, RenderTextureFormat::RGBA8).get(), raw);
}

TEST_F(RenderTargetTest, PassesRunByIndexAndNameWithPropertiesAndKeywords) {
    auto shader = std::make_shared<Shader>("Test");
    shader->AddPass("Seed", [](const PassContext& c) {
        Color s = c.source.Sample(c.uv);
        if (c.material.IsKeywordEnabled("FIRSTPASS")) {
            // The seeding step moves the source's alpha into red, the channel the spreading steps
            // read.
            return Color(s.a, 0, 0, 1);
        }
        // A step reading the neighbour "_Spread" pixels to the left.
        int spread = static_cast<int>(c.material.GetFloat("_Spread"));
        Color left = c.source.Pixel(c.pixel.x - spread, c.pixel.y);
        return Color(std::max(s.r, left.r), 0, 0, 1);
    });
    shader->AddPass("FinalPass", [](const PassContext& c) {
        // _Feather is not set in this test, so the fallback of 1 applies and only the tint changes
        // the colour.
        return c.source.Sample(c.uv) * c.material.GetColor("_Tint") * c.material.GetFloat("_Feather", 1.0f);
    });
    Material material(shader);
    Material instance = material;  // an independent copy
    instance.SetColor("_Tint", Color(0.5f, 1, 1, 1));
    EXPECT_FALSE(material.HasProperty("_Tint"));
    EXPECT_EQ(instance.FindPass("FinalPass"), 1);
    EXPECT_EQ(instance.FindPass("Missing"), -1);

    auto source = std::make_shared<Texture2D>();
    source->width = 8;
    source->height = 1;
    source->rgba.assign(8 * 4, 0);
    source->rgba[3] = 255;  // only the first pixel is inside the shape

    auto a = RenderTexture::GetTemporary(8, 1, RenderTextureFormat::RGBAHalf);
    auto b = RenderTexture::GetTemporary(8, 1, RenderTextureFormat::RGBAHalf);
    instance.EnableKeyword("FIRSTPASS");
    Graphics::Blit(MaterialTexture(source), *a, instance, 0);
    instance.DisableKeyword("FIRSTPASS");
    // After each swap b holds the newest result and a is the target to overwrite next.
    std::swap(a, b);
    // Halving steps fill the row in three passes: from pixel 0 the red reaches 0 and 4, then 0, 2,
    // 4 and 6, then all eight.
    for (int spread : {4, 2, 1}) {
        instance.SetFloat("_Spread", static_cast<float>(spread));
        Graphics::Blit(MaterialTexture(b), *a, instance, 0);
        std::swap(a, b);
    }
    for (int x = 0; x < 8; ++x) {
        EXPECT_FLOAT_EQ(b->GetPixel(x, 0).r, 1.0f) << x;  // spread across the whole row
    }
    RenderTexture out(8, 1);
    Graphics::Blit(MaterialTexture(b), out, instance, "FinalPass");
    EXPECT_NEAR(out.GetPixel(3, 0).r, 0.5f, 1.0f / 255.0f);
    auto texture = ReadPixels(out);
    EXPECT_EQ(texture->width, 8);
    // Red 1 times the tint's 0.5 is 127.5 in bytes, which ends up as 128.
    EXPECT_EQ(texture->rgba[0], 128);

    EXPECT_THROW(Graphics::Blit(MaterialTexture(b), out, instance, 5), ArgumentOutOfRangeException);
    EXPECT_THROW(Graphics::Blit(MaterialTexture(b), out, instance, "Nope"), ArgumentOutOfRangeException);
}

TEST_F(RenderTargetTest, WholeTargetPassRunsOncePerBlitAndSeesTheTarget) {
    auto shader = std::make_shared<Shader>("Whole");
    int calls = 0;
    shader->AddPass("Pixel", [](const PassContext&) { return Color::White(); });
    shader->AddTargetPass("Sum", [&calls](const TargetPassContext& c) {
        ++calls;
        // Each pixel gets the sum of the source's red values up to it: needs the whole row.
        float sum = 0;
        for (int x = 0; x < c.target.Width(); ++x) {
            sum += c.source.Pixel(x, 0).r;
            c.target.SetPixel(x, 0, Color(sum, 0, 0, 1));
        }
    });
    EXPECT_FALSE(shader->IsTargetPass(0));
    EXPECT_TRUE(shader->IsTargetPass(1));
    // Slot 1 holds a whole-target pass, so its per-pixel function is empty; check IsTargetPass
    // before calling what Pass returns.
    EXPECT_FALSE(static_cast<bool>(shader->Pass(1)));
    Material material(shader);
    // The float format is needed because the running sum of four ones reaches 4, which RGBA8 would
    // clamp to 1.
    auto target = std::make_shared<RenderTexture>(4, 1, RenderTextureFormat::RGBAFloat);
    target->Clear(Color(1, 0, 0, 1));
    Graphics::Blit(MaterialTexture(target), *target, material, "Sum");  // reads a snapshot of itself
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(target->GetPixel(3, 0).r, 4.0f);
    EXPECT_THROW(shader->TargetPass(2), ArgumentOutOfRangeException);
}

TEST_F(RenderTargetTest, BlitIntoItsOwnSourceReadsTheOldPixels) {
    auto shader = std::make_shared<Shader>("Shift");
    shader->AddPass("", [](const PassContext& c) { return c.source.Pixel(c.pixel.x - 1, c.pixel.y); });
    Material material(shader);
    auto target = std::make_shared<RenderTexture>(4, 1, RenderTextureFormat::RGBAFloat);
    target->SetPixel(0, 0, Color::White());
    // With no pass given, the unnamed one runs. Reading live pixels from left to right would copy
    // the white from 0 to 1 and then from 1 to 2, so the source must be the row as it was before
    // the blit.
    Graphics::Blit(MaterialTexture(target), *target, material);
    EXPECT_EQ(target->GetPixel(1, 0).r, 1.0f);
    EXPECT_EQ(target->GetPixel(2, 0).r, 0.0f);  // not smeared along the row
}

TEST_F(RenderTargetTest, CopiesSpriteRectanglesAndMakesSpritesFromTextures) {
    auto atlas = Checker(8, 8);
    Sprite part;
    part.texture = atlas;
    part.rect = Rect(2, 4, 3, 2);
    auto copy = Graphics::TextureFromSprite(part);
    ASSERT_EQ(copy->width, 3);
    ASSERT_EQ(copy->height, 2);
    EXPECT_EQ(copy->rgba[1], 20);          // x = 2
    EXPECT_EQ(copy->rgba[2], 40);          // y = 4
    EXPECT_EQ(copy->rgba[3 * 4 + 2], 50);  // second row, y = 5
    Sprite whole;
    whole.texture = atlas;
    whole.rect = Rect(0, 0, 8, 8);
    // A sprite covering its whole texture gets that same texture back, not a copy, so writing to
    // the result would change the atlas too.
    EXPECT_EQ(Graphics::TextureFromSprite(whole).get(), atlas.get());

    // Scaled copy of the rectangle into a target, the way a non-readable sprite is read.
    RenderTexture target(3, 2);
    // Scale comes first, then offset, both in texture coordinates. The centre of target pixel (0,
    // 1) is (1/6, 3/4); it maps to (0.3125, 0.6875), which is texel (2, 5) of the 8 x 8 atlas,
    // with blue 50.
    Graphics::Blit(MaterialTexture(atlas), target, {3.0f / 8, 2.0f / 8}, {2.0f / 8, 4.0f / 8});
    EXPECT_NEAR(target.GetPixel(0, 1).b, 50.0f / 255, 1e-4f);

    auto sprite = Graphics::SpriteFromTexture(atlas, 50.0f, {0.5f, 0});
    EXPECT_EQ(sprite->rect.width, 8);
    EXPECT_EQ(sprite->SizeInUnits().x, 8.0f / 50);
    // Size in units is pixels divided by this number, 8 / 50 above, so zero is rejected.
    EXPECT_THROW(Graphics::SpriteFromTexture(atlas, 0.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(Graphics::TextureFromSprite(Sprite{}), ArgumentException);
}

}  // namespace
}  // namespace engine
