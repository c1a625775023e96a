// The UI root: layers by sort order in ascending sibling order before the template's own children,
// the full-screen preset, the UI camera mapped onto the screen's pixel space, the fades, and
// disposal with the scope.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/world/Camera.h"
#include "tests/ui/core/UIFixture.h"
#include "ui/core/ColorExtensions.h"
#include "ui/core/UIExtensions.h"

namespace uitest {
namespace {

using engine::GameObject;

// Adds nothing to UITest; it gives the root's tests a suite name of their own.
class UIRootTest : public UITest {};

TEST_F(UIRootTest, LayersTakeTheFirstChildrenInAscendingOrderBeforeTheTemplateChildren) {
    GameObject& canvas = root_->Canvas()->GetGameObject();
    ASSERT_EQ(canvas.ChildCount(), 1u);  // the foreground particle parent of the template
    // The first request for a sort order creates its layer, and later ones return the same object.
    // The orders are asked for out of sequence on purpose, so sorting has to happen on insertion.
    engine::RectTransform& thousand = root_->GetParent(1000);
    root_->GetParent(500);
    root_->GetParent(2000);
    root_->GetParent(-5);
    EXPECT_EQ(&root_->GetParent(1000), &thousand);

    std::vector<std::string> names;
    for (GameObject* child : canvas.Children()) {
        names.push_back(child->Name());
    }
    // Layers compare as numbers, so -5 comes first, and all of them stay before the template's own
    // child.
    EXPECT_EQ(names, (std::vector<std::string>{"SORT_ORDER_-5", "SORT_ORDER_500", "SORT_ORDER_1000",
                                               "SORT_ORDER_2000", "ParticlesForeground"}));
    EXPECT_EQ(thousand.AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(thousand.AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(thousand.SizeDelta(), (engine::Vector2{0, 0}));
}

TEST_F(UIRootTest, FullScreenPresetKeepsTheParentWhenNoneIsGivenAndResetsThePlacement) {
    GameObject& layer = root_->GetParent(1000).GetGameObject();
    auto& child = GameObject::Create("Child", &layer);
    auto& rect = engine::RectTransform::Of(child);
    // Each value differs from what the preset should leave behind, so one that is not reset shows
    // up below.
    rect.SetFixed({0.2f, 0.3f}, {10, 20}, {5, 6});
    child.GetTransform().SetLocalScale({2, 3, 1});
    ui::UIExtensions::SetFullScreenAnchorPreset(rect);
    EXPECT_EQ(child.Parent(), &layer);
    EXPECT_EQ(rect.OffsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.OffsetMax(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(child.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));

    EXPECT_EQ(ui::ColorExtensions::SetAlpha(engine::Color::Red(), 0.5f), (engine::Color{1, 0, 0, 0.5f}));
}

TEST_F(UIRootTest, TheUiCameraCullsEverythingAndCoversTheScreenPixels) {
    engine::Camera* camera = root_->MyCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->CullingMask(), 0);
    // The far viewport corner (1, 1) lands on (540, 1200): one world unit of this camera is one
    // screen pixel.
    engine::Vector3 corner = camera->ViewportToWorldPoint({1, 1, 0});
    EXPECT_FLOAT_EQ(corner.x, W);
    EXPECT_FLOAT_EQ(corner.y, H);

    engine::Screen::SetResolution(300, 400);  // followed at the next read
    corner = root_->MyCamera()->ViewportToWorldPoint({1, 1, 0});
    EXPECT_FLOAT_EQ(corner.x, 300);
    EXPECT_FLOAT_EQ(corner.y, 400);
    // This is the reference resolution, so it keeps its value although the screen has just become
    // 300 x 400.
    EXPECT_EQ(root_->Resolution(), (engine::Vector2{1080, 2400}));
}

TEST_F(UIRootTest, FadesPlayOnTheCanvasGroupAndForcedLooksPutTheirStarts) {
    auto* group = root_->Canvas()->GetComponent<engine::CanvasGroup>();
    // The forced variants set the alpha within the call, while FadeOutRoot and FadeInRoot are
    // tasks that are awaited over frames.
    manager->ForceFadeRoot();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    manager->ForceUnFadeRoot();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    auto fadeOut = manager->FadeOutRoot();
    ASSERT_TRUE(Await(fadeOut));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    auto fadeIn = manager->FadeInRoot();
    ASSERT_TRUE(Await(fadeIn));
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(UIRootTest, DisposingTheScopeDestroysTheRootWithItsViews) {
    auto popup = Show<PlainPopup>();
    ASSERT_TRUE(popup);
    engine::Ref<ui::UIRoot> rootRef(root_);
    // The root survives scene loads, so it is the end of the scope that has to remove it.
    EXPECT_TRUE(root_->GetGameObject().IsDontDestroyOnLoad());
    // Drops the fixture's share before the scope goes. After the next frame scope and root_ point
    // to destroyed objects, and TearDown uses neither.
    manager.reset();
    engine::Object::Destroy(scope->GetGameObject());
    player.StepFrame();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(popup);
}

}  // namespace
}  // namespace uitest
