#include <algorithm>
#include <cmath>
#include <memory>

#include "UiTestSupport.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

using Graphics = UiTest;

// Writes a second texture-coordinate set from the vertex positions, as a material-specific
// image would.
class SecondChannelImage : public Image {
protected:
    void OnPopulateMesh(UIMesh& mesh) const override {
        Image::OnPopulateMesh(mesh);
        Rect r = GetRectTransform().GetRect();
        float m = std::max(r.width, r.height);
        for (UIVertex& v : mesh.vertices) {
            v.uv1 = Vector4{v.position.x / m, v.position.y / m, 0.0f, 0.5f};
        }
    }
};

TEST_F(Graphics, TheMeshHookSeesVertexPositionsAndFillsTheSecondChannel) {
    GameObject& o = GameObject::Create("uv2", &canvas_->GetGameObject());
    RectTransform::Of(o).SetFixed({0.5f, 0.5f}, {200, 100});
    SecondChannelImage& image = o.AddComponent<SecondChannelImage>();
    UIMesh mesh = image.GenerateMesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv1.x, -0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv1.x, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv1.y, 0.25f);

    // A horizontal fill from the left covers the filled share of the rectangle.
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(0.25f);
    mesh = image.GenerateMesh();
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, -50.0f);
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(image.GenerateMesh().vertices.empty());
}

TEST_F(Graphics, GroupAlphaMultipliesDownAndTweensEndWithTheirComponent) {
    GameObject& panel = GameObject::Create("panel", &canvas_->GetGameObject());
    CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
    Image& image = MakeImage("image", panel, {0, 0}, {10, 10});
    CanvasGroup& inner = image.GetGameObject().AddComponent<CanvasGroup>();
    image.SetColor(Color::White().WithAlpha(0.5f));
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.125f);

    UiTweens::Fade(outer, 0.0f, 1.0f).SetEase(Ease::Linear);
    UiTweens::Fill(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(outer.Alpha(), 0.25f, 0.02f);
    EXPECT_NEAR(image.FillAmount(), 0.5f, 0.02f);
    Object::DestroyImmediate(image.GetGameObject());
    Step(40);  // the fill tween is gone with its image; the fade runs on
    EXPECT_FLOAT_EQ(outer.Alpha(), 0.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Graphics, TheCanvasScalesTheReferenceLayoutToTheScreen) {
    Image& item = MakeImage("item", canvas_->GetGameObject(), {100, 0}, {200, 200});
    GameObject& corner = GameObject::Create("corner", &canvas_->GetGameObject());
    RectTransform::Of(corner).SetFixed({1.0f, 1.0f}, {100, 100}, {-50, -50});  // top-right, inside

    struct Case {
        int width, height;
        float match;
        float scale;
    };
    for (Case c : {Case{1080, 2400, 0.0f, 1.0f}, Case{540, 1200, 0.0f, 0.5f}, Case{1080, 1920, 1.0f, 0.8f}}) {
        Screen::SetResolution(c.width, c.height);
        canvas_->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas_->ScaleFactor(), c.scale, 1e-5f) << c.width;
        Vector2 centre{c.width * 0.5f, c.height * 0.5f};
        Rect r = item.GetRectTransform().WorldRect();
        EXPECT_NEAR(r.Center().x, centre.x + 100.0f * c.scale, 1e-3f) << c.width;
        EXPECT_NEAR(r.width, 200.0f * c.scale, 1e-3f) << c.width;
        Rect k = RectTransform::Of(corner).WorldRect();
        EXPECT_NEAR(k.XMax(), static_cast<float>(c.width), 1e-3f) << c.width;
        EXPECT_NEAR(k.YMax(), static_cast<float>(c.height), 1e-3f) << c.width;
        auto hits = system_->RaycastAll(centre + Vector2{100.0f * c.scale, 0});
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject.Get(), &item.GetGameObject()) << c.width;
    }
}

// A 40 x 20 pixel sprite at 50 pixels per unit with a border of left 4, bottom 2, right 8 and top 6:
// on a canvas of 100 reference pixels per unit every sprite pixel is two canvas units.
std::shared_ptr<Sprite> FramedSprite(bool withBorder = true) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = Rect(0, 0, 40, 20);
    sprite->pixelsPerUnit = 50.0f;
    if (withBorder) {
        sprite->border = Vector4(4, 2, 8, 6);
    }
    return sprite;
}

float QuadArea(const UIMesh& mesh, std::size_t quad) {
    const UIVertex* v = &mesh.vertices[quad * 4];
    return (v[2].position.x - v[0].position.x) * (v[2].position.y - v[0].position.y);
}

float MeshArea(const UIMesh& mesh) {
    float area = 0.0f;
    for (std::size_t q = 0; q < mesh.vertices.size() / 4; ++q) {
        area += QuadArea(mesh, q);
    }
    return area;
}

TEST_F(Graphics, SlicedImagesKeepTheirCornersAndStretchEdgesAndCentre) {
    struct Case {
        const char* name;
        Vector2 size;
        bool fillCenter;
        std::size_t quads;
        float xs[4];  // column edges from the rectangle's left
        float ys[4];  // row edges from its bottom
    };
    const float us[4] = {0.0f, 0.1f, 0.8f, 1.0f};
    const float vs[4] = {0.0f, 0.1f, 0.7f, 1.0f};
    for (const Case& c : {
             Case{"larger than the borders", {200, 100}, true, 9, {0, 8, 184, 200}, {0, 4, 88, 100}},
             Case{"a frame without its centre", {200, 100}, false, 8, {0, 8, 184, 200}, {0, 4, 88, 100}},
             // 24 x 16 units of border in 12 x 8: halved, the corners meet and nothing else is left.
             Case{"smaller than the borders", {12, 8}, true, 4, {0, 4, 4, 12}, {0, 2, 2, 8}},
         }) {
        SCOPED_TRACE(c.name);
        Image& image = MakeImage("sliced", canvas_->GetGameObject(), {0, 0}, c.size);
        image.SetSprite(FramedSprite());
        image.SetType(Image::Type::Sliced);
        image.SetFillCenter(c.fillCenter);
        const Rect r = image.GetRectTransform().GetRect();
        const UIMesh mesh = image.GenerateMesh();
        ASSERT_EQ(mesh.vertices.size(), c.quads * 4);
        EXPECT_EQ(mesh.indices.size(), c.quads * 6);
        // Every vertex sits on a column and a row edge and carries that edge's sprite coordinate.
        for (const UIVertex& v : mesh.vertices) {
            int column = -1;
            int row = -1;
            for (int i = 3; i >= 0; --i) {
                if (column < 0 && std::abs(v.position.x - (r.x + c.xs[i])) < 1e-3f &&
                    std::abs(v.uv0.x - us[i]) < 1e-5f) {
                    column = i;
                }
                if (row < 0 && std::abs(v.position.y - (r.y + c.ys[i])) < 1e-3f &&
                    std::abs(v.uv0.y - vs[i]) < 1e-5f) {
                    row = i;
                }
            }
            EXPECT_GE(column, 0) << v.position.x << " u " << v.uv0.x;
            EXPECT_GE(row, 0) << v.position.y << " v " << v.uv0.y;
        }
        // No gaps or overlaps: the quads cover the rectangle (less the centre when it is not filled).
        const float centre = c.fillCenter ? 0.0f : (c.xs[2] - c.xs[1]) * (c.ys[2] - c.ys[1]);
        EXPECT_NEAR(MeshArea(mesh), r.width * r.height - centre, 1e-2f);
        Object::Destroy(image.GetGameObject());
    }

    // Without a border a sliced image is a simple one.
    Image& plain = MakeImage("plain", canvas_->GetGameObject(), {0, 0}, {200, 100});
    plain.SetSprite(FramedSprite(false));
    plain.SetType(Image::Type::Sliced);
    EXPECT_EQ(plain.GenerateMesh().vertices.size(), 4u);
}

TEST_F(Graphics, TiledImagesRepeatTheCentreAtItsPixelSize) {
    Image& image = MakeImage("tiled", canvas_->GetGameObject(), {0, 0}, {200, 100});
    image.SetSprite(FramedSprite());
    image.SetType(Image::Type::Tiled);
    const Rect r = image.GetRectTransform().GetRect();
    // The centre is 176 x 84 units; one tile is the sprite's 28 x 12 pixel centre, 56 x 24 units:
    // 4 x 4 tiles, the last column and row cut short, after the 8 border pieces.
    UIMesh mesh = image.GenerateMesh();
    ASSERT_EQ(mesh.vertices.size(), (8u + 16u) * 4u);
    EXPECT_NEAR(MeshArea(mesh), r.width * r.height, 1e-2f);
    const UIVertex* first = &mesh.vertices[8 * 4];
    EXPECT_NEAR(first[2].position.x - first[0].position.x, 56.0f, 1e-3f);
    EXPECT_NEAR(first[2].uv0.x, 0.8f, 1e-5f);
    const UIVertex* last = &mesh.vertices[(8 + 15) * 4];
    EXPECT_NEAR(last[2].position.x, r.x + 184.0f, 1e-3f);
    EXPECT_NEAR(last[2].position.y, r.y + 88.0f, 1e-3f);
    EXPECT_NEAR(last[2].uv0.x, 0.1f + 0.7f * 8.0f / 56.0f, 1e-5f);  // 8 of the tile's 56 units
    EXPECT_NEAR(last[2].uv0.y, 0.1f + 0.6f * 12.0f / 24.0f, 1e-5f);

    // A tiny sprite over a huge rectangle: the tiles grow so the mesh stays bounded.
    image.GetRectTransform().SetFixed({0.5f, 0.5f}, {1e6f, 1e6f});
    mesh = image.GenerateMesh();
    EXPECT_LE(mesh.vertices.size(), (8u + 10000u) * 4u);
    EXPECT_GT(mesh.vertices.size(), 8u * 4u);
}

}  // namespace
}  // namespace engine
