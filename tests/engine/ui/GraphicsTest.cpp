#include <algorithm>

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

}  // namespace
}  // namespace engine
