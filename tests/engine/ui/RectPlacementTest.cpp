// The anchored position and the transform's local position are one value: a position written
// through the transform (directly, by a move tween, or by a reparenting that keeps the world
// position) is read back the same way through both, and the canvas layout keeps it.
#include "engine/tween/TransformTweens.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class RectPlacement : public UiTest {
protected:
    // A 400 x 200 panel centred 100 px right of the canvas centre, and a 50 x 50 child of it
    // anchored at the panel's bottom-left corner.
    void SetUp() override {
        UiTest::SetUp();
        panel_ = &GameObject::Create("Panel", &canvas_->GetGameObject());
        RectTransform::Of(*panel_).SetFixed({0.5f, 0.5f}, {400, 200}, {100, 0});
        child_ = &GameObject::Create("Child", panel_);
        RectTransform::Of(*child_).SetFixed({0.0f, 0.0f}, {50, 50}, {10, 20});
        Canvas::ForceUpdateCanvases();
    }
    RectTransform& ChildRect() { return RectTransform::Of(*child_); }
    Vector3 ChildLocal() { return child_->GetTransform().LocalPosition(); }
    // A few frames, each laid out as the renderer lays out the frame it draws.
    void LayOut(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            Step();
            Canvas::ForceUpdateCanvases();
        }
    }

    GameObject* panel_ = nullptr;
    GameObject* child_ = nullptr;
};

TEST_F(RectPlacement, LocalAndWorldWritesMoveTheAnchoredPositionAndLayoutKeepsThem) {
    // The corner of the panel is (-200, -100) in its local space.
    EXPECT_EQ(ChildLocal(), (Vector3{-190, -80, 0}));

    child_->GetTransform().SetLocalPosition({0, 0, 3});
    EXPECT_EQ(ChildRect().AnchoredPosition(), (Vector2{200, 100}));
    LayOut();
    EXPECT_EQ(ChildLocal(), (Vector3{0, 0, 3}));

    Vector3 world = panel_->GetTransform().TransformPoint({-50, 25, 0});
    child_->GetTransform().SetPosition(world);
    EXPECT_EQ(ChildRect().AnchoredPosition(), (Vector2{150, 125}));
    LayOut();
    EXPECT_TRUE(Vector3::Distance(child_->GetTransform().Position(), world) < 1e-3f);

    // A later placement change through the rectangle still places from the anchored position.
    ChildRect().SetAnchoredPosition({0, 0});
    EXPECT_EQ(ChildLocal(), (Vector3{-200, -100, 0}));
}

TEST_F(RectPlacement, AMoveTweenOfACanvasChildEndsWhereItWasSent) {
    TransformTweens::MoveLocal(child_->GetTransform(), {30, 40, 0}, 0.1f);
    LayOut(12);
    EXPECT_EQ(ChildLocal(), (Vector3{30, 40, 0}));
    EXPECT_EQ(ChildRect().AnchoredPosition(), (Vector2{230, 140}));
}

TEST_F(RectPlacement, ReparentingKeepsTheWorldPlaceOrTheAnchoredPlacement) {
    GameObject& other = GameObject::Create("Other", &canvas_->GetGameObject());
    RectTransform::Of(other).SetFixed({0.5f, 0.5f}, {200, 200}, {-300, 50});
    Canvas::ForceUpdateCanvases();

    Vector3 world = child_->GetTransform().Position();
    child_->SetParent(&other, true);
    LayOut();
    EXPECT_TRUE(Vector3::Distance(child_->GetTransform().Position(), world) < 1e-3f);
    // Anchored at the new parent's bottom-left corner (-100, -100).
    Vector3 local = ChildLocal();
    EXPECT_EQ(ChildRect().AnchoredPosition(), (Vector2{local.x + 100, local.y + 100}));

    // Keeping the local values keeps the anchored placement, placed in the new parent at once.
    ChildRect().SetAnchoredPosition({10, 20});
    child_->SetParent(panel_, false);
    EXPECT_EQ(ChildLocal(), (Vector3{-190, -80, 0}));
    LayOut();
    EXPECT_EQ(ChildLocal(), (Vector3{-190, -80, 0}));
}

}  // namespace
}  // namespace engine
