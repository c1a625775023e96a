// Frame composition on the offscreen backend: sprites sort by layer, then order, then z; flips
// and material tint apply; canvases draw over the world in their sort order with canvas-group
// alpha and masks; overlays come last; texts put glyph pixels in their rectangle; and textures
// of dead sprites are released; the glyph atlas's partial uploads, size ladder, page eviction and
// pages opened into textures made ahead leave texts drawn as a fresh renderer draws them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteMaterial.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {

constexpr int W = 200;
constexpr int H = 100;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << c.r << "," << c.g << "," << c.b;
}

// Blending rounds differently per backend; a few steps of 255 are the same colour.
::testing::AssertionResult Near(Rgb actual, Rgb expected) {
    if (std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 &&
        std::abs(actual.b - expected.b) <= 3) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

std::shared_ptr<Sprite> SolidSprite(Color c, int size = 4, float ppu = 4) {
    auto texture = std::make_shared<Texture2D>();
    texture->width = texture->height = size;
    for (int i = 0; i < size * size; ++i) {
        texture->rgba.insert(texture->rgba.end(),
                             {static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                              static_cast<std::uint8_t>(c.b * 255), 255});
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = Rect(0, 0, static_cast<float>(size), static_cast<float>(size));
    sprite->pixelsPerUnit = ppu;
    return sprite;
}

class FrameCompositionTest : public ::testing::Test {
protected:
    Player player;
    OffscreenRenderer output{W, H};
    FrameRenderer frame{output};
    std::vector<std::uint8_t> pixels;

    void SetUp() override {
        Screen::SetResolution(W, H);
        frame.SetClearColor(Color::Black());
        auto& cam = GameObject::Create("Camera");
        cam.SetTag(Camera::MainCameraTag);
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().SetOrthographicSize(5);  // 10 px per unit
    }
    void TearDown() override { Screen::Reset(); }

    SpriteRenderer& AddSprite(Color color, Vector3 position, int layer = 0, int order = 0, float scale = 4) {
        auto& go = GameObject::Create("Sprite");
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetLocalScale({scale, scale, 1});
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.SetSprite(SolidSprite(color));
        sr.SetSortingLayer(layer);
        sr.SetSortingOrder(order);
        return sr;
    }

    Canvas& AddCanvas(int order) {
        auto& go = GameObject::Create("Canvas");
        auto& canvas = go.AddComponent<Canvas>();
        canvas.SetSortingOrder(order);
        return canvas;
    }

    template <class T>
    T& AddElement(GameObject& parent, Vector2 anchor, Vector2 size, Vector2 offset = {}) {
        auto& go = GameObject::Create("Element", &parent);
        RectTransform::Of(go).SetFixed(anchor, size, offset);
        return go.AddComponent<T>();
    }

    void Render() {
        player.StepFrame();
        frame.RenderFrame();
        pixels = output.ReadPixels();
    }

    Rgb At(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

TEST_F(FrameCompositionTest, SpritesSortByLayerThenOrderThenDistance) {
    struct Case {
        const char* name;
        int layerA, orderA;
        float zA;
        int layerB, orderB;
        float zB;
        bool aOnTop;
    };
    for (Case c : {Case{"layer wins over order", 1, 0, 0, 0, 9, 0, true},
                   Case{"order within a layer", 0, 1, 0, 0, 2, 0, false},
                   Case{"nearer z on top", 0, 0, -1, 0, 0, 2, true},
                   Case{"created later on a tie", 0, 0, 0, 0, 0, 0, false}}) {
        SCOPED_TRACE(c.name);
        auto& a = AddSprite(Color::Red(), {0, 0, c.zA}, c.layerA, c.orderA);
        auto& b = AddSprite(Color::Blue(), {0, 0, c.zB}, c.layerB, c.orderB);
        Render();
        EXPECT_EQ(At(100, 50), c.aOnTop ? (Rgb{255, 0, 0}) : (Rgb{0, 0, 255}));
        EXPECT_EQ(At(10, 10), (Rgb{0, 0, 0}));
        Object::Destroy(a.GetGameObject());
        Object::Destroy(b.GetGameObject());
        player.StepFrame();
    }
}

// The world pass walks lists of enabled renderers; ties must still follow the hierarchy, through
// sibling moves, reparenting, disabling and coming back.
TEST_F(FrameCompositionTest, TiedSpritesDrawInHierarchyOrderThroughMovesAndToggles) {
    auto& red = AddSprite(Color::Red(), {0, 0, 0});
    auto& blue = AddSprite(Color::Blue(), {0, 0, 0});
    auto& holder = GameObject::Create("Holder");
    auto top = [this] { return At(100, 50); };
    Render();
    EXPECT_EQ(top(), (Rgb{0, 0, 255}));
    blue.GetGameObject().SetAsFirstSibling();
    Render();
    EXPECT_EQ(top(), (Rgb{255, 0, 0}));
    red.SetEnabled(false);
    Render();
    EXPECT_EQ(top(), (Rgb{0, 0, 255}));
    red.SetEnabled(true);  // enabled last, still drawn by its place in the hierarchy
    Render();
    EXPECT_EQ(top(), (Rgb{255, 0, 0}));
    red.GetGameObject().SetParent(&holder);  // the holder was created after both
    blue.GetGameObject().SetParent(&holder);
    Render();
    EXPECT_EQ(top(), (Rgb{0, 0, 255}));
    holder.SetActive(false);
    Render();
    EXPECT_EQ(top(), (Rgb{0, 0, 0}));
    EXPECT_EQ(frame.LastWorldDraws(), 0);
    holder.SetActive(true);
    Object::DestroyImmediate(blue.GetGameObject());
    Render();
    EXPECT_EQ(top(), (Rgb{255, 0, 0}));
    EXPECT_EQ(frame.LastWorldDraws(), 1);
}

TEST_F(FrameCompositionTest, SpritePlacementFlipTintAndMaterial) {
    // Left half red, right half green, so a flip is visible.
    auto sprite = SolidSprite(Color::Red(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 2; x < 4; ++x) {
            auto* p = &sprite->texture->rgba[static_cast<std::size_t>((y * 4 + x) * 4)];
            p[0] = 0;
            p[1] = 255;
        }
    }
    auto& sr = AddSprite(Color::White(), {5, 0, 0});  // 40 px wide box centred at x = 150
    sr.SetSprite(sprite);
    Render();
    EXPECT_EQ(At(135, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(165, 50), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(175, 50), (Rgb{0, 0, 0}));
    sr.SetFlipX(true);
    sr.SetColor(Color(1, 1, 1, 0.5f));
    SpriteMaterial::InstanceFor(sr).SetColor("_Color", Color(0, 1, 1, 1));
    Render();
    EXPECT_TRUE(Near(At(135, 50), {0, 128, 0}));  // was green, tinted, half transparent over black
    EXPECT_EQ(At(165, 50), (Rgb{0, 0, 0}));       // red times a tint without red
}

TEST_F(FrameCompositionTest, CanvasesDrawOverTheWorldInSortOrderWithGroupAlphaMasksAndOverlays) {
    AddSprite(Color::Blue(), {0, 0, 0}, 0, 0, 20);  // fills the screen
    Canvas& top = AddCanvas(5);
    Canvas& bottom = AddCanvas(-1);  // created later, sorted below
    auto& red = AddElement<Image>(bottom.GetGameObject(), {0.5f, 0.5f}, {100, 60});
    red.SetColor(Color::Red());
    auto& groupObject = GameObject::Create("Group", &top.GetGameObject());
    RectTransform::Of(groupObject).SetFullScreenAnchors();
    groupObject.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& green = AddElement<Image>(groupObject, {0.5f, 0.5f}, {40, 40});
    green.SetColor(Color::Green());

    // A clipped child: the mask is 20 x 20 at the bottom-left, its child 60 x 60.
    auto& maskImage = AddElement<Image>(top.GetGameObject(), {0, 0}, {20, 20}, {10, 10});
    maskImage.SetColor(Color::White());
    maskImage.GetGameObject().AddComponent<RectMask2D>();
    auto& child = AddElement<Image>(maskImage.GetGameObject(), {0.5f, 0.5f}, {60, 60});
    child.SetColor(Color::Yellow());

    int overlayCalls = 0;
    frame.AddOverlay([&](Renderer& r) {
        ++overlayCalls;
        r.DrawQuad(0, Rect(190, 90, 10, 10), Color::White());
    });
    Render();
    EXPECT_EQ(At(60, 50), (Rgb{255, 0, 0}));        // red canvas over the blue sprite
    EXPECT_TRUE(Near(At(100, 50), {128, 128, 0}));  // half green over red
    EXPECT_EQ(At(5, 5), (Rgb{255, 235, 4}));        // yellow child inside the mask
    EXPECT_EQ(At(25, 25), (Rgb{0, 0, 255}));        // outside it: clipped away
    EXPECT_EQ(At(195, 95), (Rgb{255, 255, 255}));
    EXPECT_EQ(overlayCalls, 1);

    // Hidden canvases and inactive elements draw nothing.
    bottom.SetEnabled(false);
    groupObject.SetActive(false);
    Render();
    EXPECT_EQ(At(100, 50), (Rgb{0, 0, 255}));
}

TEST_F(FrameCompositionTest, CutoutLeavesAHoleAndRotatedSpritesStillDraw) {
    auto& sr = AddSprite(Color::Blue(), {0, 0, 0}, 0, 0, 4);
    sr.GetTransform().SetEulerAngles({0, 0, 45});  // a diamond: drawn as triangles, not a blit
    Canvas& canvas = AddCanvas(0);
    auto& hole = AddElement<Image>(canvas.GetGameObject(), {0.5f, 0.5f}, {20, 20});
    hole.SetColor(Color::Clear());
    auto& shade = AddElement<Image>(canvas.GetGameObject(), {0.5f, 0.5f}, {200, 100});
    shade.SetColor(Color(0, 0, 0, 0.5f));
    shade.GetGameObject().AddComponent<CutoutMask>().SetFitTarget(&hole.GetRectTransform());
    Render();
    EXPECT_EQ(At(100, 50), (Rgb{0, 0, 255}));     // inside the hole: not shaded
    EXPECT_TRUE(Near(At(100, 68), {0, 0, 128}));  // the diamond's top, shaded
    EXPECT_EQ(At(118, 68), (Rgb{0, 0, 0}));       // beside the diamond: rotated away
}

TEST_F(FrameCompositionTest, SlicedImagesKeepTheirCornersAtPixelSize) {
    // 16 x 16 pixels, blue with red 4 x 4 corners inside a border of 4 on every side; at the
    // canvas's 100 pixels per unit one sprite pixel is one screen pixel.
    auto texture = std::make_shared<Texture2D>();
    texture->width = texture->height = 16;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            bool corner = (x < 4 || x >= 12) && (y < 4 || y >= 12);
            texture->rgba.insert(texture->rgba.end(), {static_cast<std::uint8_t>(corner ? 255 : 0), 0,
                                                       static_cast<std::uint8_t>(corner ? 0 : 255), 255});
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = Rect(0, 0, 16, 16);
    sprite->border = Vector4(4, 4, 4, 4);
    Canvas& canvas = AddCanvas(0);
    auto& image = AddElement<Image>(canvas.GetGameObject(), {0.5f, 0.5f}, {100, 60});  // 50..150 x 20..80
    image.SetSprite(sprite);
    image.SetType(Image::Type::Sliced);
    Render();
    EXPECT_EQ(At(52, 22), (Rgb{255, 0, 0}));   // inside the bottom-left corner
    EXPECT_EQ(At(147, 77), (Rgb{255, 0, 0}));  // and the top-right one
    EXPECT_EQ(At(60, 22), (Rgb{0, 0, 255}));   // a stretched corner would reach x 75
    EXPECT_EQ(At(52, 30), (Rgb{0, 0, 255}));   // and y 35
    EXPECT_EQ(At(100, 50), (Rgb{0, 0, 255}));  // the centre
    EXPECT_EQ(At(45, 50), (Rgb{0, 0, 0}));     // outside the rectangle
}

TEST_F(FrameCompositionTest, TextPutsGlyphsInsideItsRectangle) {
    FrameRenderer::InstallTextMeasurer();
    Canvas& canvas = AddCanvas(0);
    auto& text = AddElement<Text>(canvas.GetGameObject(), {0.5f, 0.5f}, {120, 40});
    text.SetText("Hello");
    text.SetFontSize(24);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(Color::White());
    Render();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            bool lit = At(x, y).r > 128;
            bool inRect = x >= 40 && x < 160 && y >= 30 && y < 70;
            (inRect ? inside : outside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    // Measurement now follows the real face: wider text measures wider.
    EXPECT_GT(text.PreferredWidth(), 30.0f);
    Text::SetMeasurer(nullptr);
}

TEST_F(FrameCompositionTest, TextsDrawTheSameThroughPartialUploadsAScaleAnimationAndEvictedPages) {
    FrameRenderer::InstallTextMeasurer();
    Canvas& canvas = AddCanvas(0);
    auto& holder = GameObject::Create("Holder", &canvas.GetGameObject());
    RectTransform::Of(holder).SetFullScreenAnchors();
    auto& first = AddElement<Text>(holder, {0.5f, 0.7f}, {180, 40});
    first.SetText("Hello");
    first.SetFontSize(24);
    first.SetAlignment(TextAnchor::MiddleCenter);
    Render();
    // New glyphs join pages whose textures exist: only their rows are uploaded.
    auto& second = AddElement<Text>(holder, {0.5f, 0.3f}, {180, 40});
    second.SetText("Quiz 0123 jk");
    second.SetFontSize(19);
    second.SetAlignment(TextAnchor::MiddleCenter);
    Render();
    const std::vector<std::uint8_t> atRest = pixels;
    auto freshFrame = [&] {
        OffscreenRenderer otherOutput(W, H);
        FrameRenderer other(otherOutput);
        other.SetClearColor(Color::Black());
        other.RenderFrame();
        return otherOutput.ReadPixels();
    };
    EXPECT_EQ(freshFrame(), atRest);

    // While the holder scales the texts draw from the size ladder; they share its glyphs, and once
    // the scale holds still the texts draw exactly as before.
    std::size_t glyphsBefore = GlyphAtlas::Shared().GlyphCount();
    for (int i = 0; i <= 20; ++i) {
        float scale = 0.5f + 0.025f * static_cast<float>(i);
        holder.GetTransform().SetLocalScale({scale, scale, 1});
        Render();
    }
    EXPECT_LT(GlyphAtlas::Shared().GlyphCount() - glyphsBefore, 14u * 12u);  // 12 steps, not 21 sizes
    Render();
    EXPECT_EQ(pixels, atRest);

    // Pages no text draws from for long enough are freed; the texts come back the same.
    holder.SetActive(false);
    for (std::uint64_t i = 0; i <= GlyphAtlas::IdleFramesBeforeEviction; ++i) {
        frame.RenderFrame();
    }
    for (const AtlasPage& page : GlyphAtlas::Shared().Pages()) {
        EXPECT_TRUE(page.rgba.empty());
    }
    EXPECT_LT(GlyphAtlas::Shared().GlyphCount(), glyphsBefore);  // blanks stay, having no page
    holder.SetActive(true);
    Render();
    EXPECT_EQ(pixels, atRest);
    Text::SetMeasurer(nullptr);
}

TEST_F(FrameCompositionTest, APageOpenedIntoATextureMadeAheadDrawsAsAFreshRenderer) {
    FrameRenderer::InstallTextMeasurer();
    Canvas& canvas = AddCanvas(0);
    auto& text = AddElement<Text>(canvas.GetGameObject(), {0.5f, 0.5f}, {W, H});
    text.SetFontSize(37);  // a size no other text uses: every glyph is new to the atlas
    text.SetAlignment(TextAnchor::MiddleCenter);
    std::shared_ptr<FontFace> face = FontFace::Default();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    auto pageOf = [&](char32_t c) { return atlas.Get(*face, 37, c).page; };
    auto utf8 = [](char32_t c) {
        std::string out;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return out;
    };
    // One new glyph a frame, so the next page and its texture are made well before it opens.
    char32_t next = 0x21;
    int firstPage = -1;
    bool opened = false;
    for (int frame = 0; frame < 1500 && !opened; ++frame, ++next) {
        if (next == 0x7F) {
            next = 0xC0;  // Latin-1 letters after ASCII, then Latin Extended
        }
        text.SetText(utf8(next - 1) + utf8(next));
        Render();
        if (int page = pageOf(next); page >= 0) {
            firstPage = firstPage < 0 ? page : firstPage;
            opened = page != firstPage;
        }
    }
    ASSERT_TRUE(opened);
    int lit = 0;
    for (int x = 0; x < W; ++x) {
        lit += At(x, H / 2) != Rgb{0, 0, 0};
    }
    EXPECT_GT(lit, 5);  // the new page's glyph shows
    OffscreenRenderer otherOutput(W, H);
    FrameRenderer other(otherOutput);
    other.SetClearColor(Color::Black());
    other.RenderFrame();
    EXPECT_EQ(otherOutput.ReadPixels(), pixels);
    Text::SetMeasurer(nullptr);
}

TEST_F(FrameCompositionTest, LinesDrawAndDeadTexturesAreReleased) {
    auto& go = GameObject::Create("Outline");
    go.GetTransform().SetLocalScale({3, 3, 1});
    auto& line = go.AddComponent<LineRenderer>();
    line.SetUseWorldSpace(false);
    line.SetLoop(true);
    line.SetStartWidth(0.1f);
    line.SetEndWidth(0.1f);
    line.SetPositions(LineRenderer::CirclePoints(30));
    line.SetColor(Color::Green());
    auto& sr = AddSprite(Color::Red(), {-8, 0, 0}, 0, 0, 1);
    Render();
    EXPECT_EQ(At(100, 80).g, 255);  // top of the circle, radius 30 px
    EXPECT_EQ(At(100, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(frame.LastWorldDraws(), 2);

    // A still particle of size 2 at (5, 0) draws a 20 px square in its colour.
    auto& emitter = GameObject::Create("Burst");
    emitter.GetTransform().SetPosition({5, 0, 0});
    auto& ps = emitter.AddComponent<ParticleSystem>();
    ps.Main().PlayOnAwake = false;
    ps.Main().StartSpeed = 0.0f;
    ps.Main().StartSize = 2.0f;
    ps.Main().StartColor = Color::Blue();
    ps.Emit(1);
    frame.RenderFrame();
    pixels = output.ReadPixels();
    EXPECT_EQ(At(150, 50), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(165, 50), (Rgb{0, 0, 0}));
    Object::Destroy(emitter);
    int before = output.LastFrameBatches();
    EXPECT_GE(before, 1);
    Object::Destroy(sr.GetGameObject());
    player.StepFrame();
    Render();
    EXPECT_EQ(frame.LastWorldDraws(), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(FrameCompositionTest, AMovedOrReparentedCanvasChildDrawsWhereItWasPut) {
    Canvas& canvas = AddCanvas(0);
    auto& panel = AddElement<Image>(canvas.GetGameObject(), {0.5f, 0.5f}, {40, 40}, {-60, 0});
    panel.SetColor(Color::Blue());
    auto& red = AddElement<Image>(panel.GetGameObject(), {0.5f, 0.5f}, {10, 10});
    red.SetColor(Color::Red());
    Render();
    EXPECT_EQ(At(40, 50), (Rgb{255, 0, 0}));

    red.GetTransform().SetPosition({150, 20, 0});  // screen pixels on an overlay canvas
    Render();
    Render();
    EXPECT_EQ(At(150, 20), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(40, 50), (Rgb{0, 0, 255}));

    red.GetGameObject().SetParent(&canvas.GetGameObject(), true);
    panel.GetGameObject().SetActive(false);
    Render();
    EXPECT_EQ(At(150, 20), (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(FrameCompositionTest, CamerasDrawOnlyTheLayersOfTheirCullingMask) {
    Camera& main = *Camera::Main();
    AddSprite(Color::Red(), {-5, 0, 0});
    SpriteRenderer& level = AddSprite(Color::Green(), {5, 0, 0});
    level.GetGameObject().SetLayer(8);
    Canvas& canvas = AddCanvas(0);
    AddElement<Image>(canvas.GetGameObject(), {1, 1}, {10, 10}, {-5, -5}).SetColor(Color::Blue());

    main.SetCullingMask(1 << 8);
    Render();
    EXPECT_EQ(At(50, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(150, 50), (Rgb{0, 255, 0}));

    // A camera that culls everything draws nothing of the world; canvases still draw.
    main.SetCullingMask(0);
    Render();
    EXPECT_EQ(At(50, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(150, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(frame.LastWorldDraws(), 0);
    EXPECT_EQ(At(195, 95), (Rgb{0, 0, 255}));

    main.SetCullingMask(-1);
    Render();
    EXPECT_EQ(At(50, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(frame.LastWorldDraws(), 2);
}

}  // namespace
}  // namespace engine
