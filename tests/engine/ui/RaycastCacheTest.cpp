// The graphic raycaster keeps the screen boxes of its canvas's subtrees between raycasts and skips
// the subtrees a point misses. Each case changes one input the boxes depend on; the hits over a
// grid of points (objects, modules and depths) must then match those of a walk built afresh.
#include <functional>
#include <tuple>

#include "UiTestSupport.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

using RaycastCache = UiTest;

using Hit = std::tuple<const GameObject*, const BaseRaycaster*, int, int>;

std::vector<Hit> HitsOverScreen(EventSystem& system) {
    std::vector<Hit> hits;
    PointerEventData data(&system);
    std::vector<RaycastResult> results;
    for (int y = 25; y < 2400; y += 50) {
        for (int x = 15; x < 1080; x += 30) {
            data.position = {static_cast<float>(x), static_cast<float>(y)};
            system.RaycastAll(data, results);
            for (const RaycastResult& r : results) {
                hits.emplace_back(r.gameObject.Get(), r.module.Get(), r.depth, r.index);
            }
        }
    }
    return hits;
}

TEST_F(RaycastCache, HitsFollowEveryChangeTheCachedBoxesDependOn) {
    GameObject& left = MakeImage("left", canvas_->GetGameObject(), {-270, 0}, {500, 2000}).GetGameObject();
    GameObject& right = MakeImage("right", canvas_->GetGameObject(), {270, 0}, {500, 2000}).GetGameObject();
    std::vector<Image*> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(&MakeImage("item", i < 3 ? left : right,
                                   {0, -600.0f + 400.0f * static_cast<float>(i % 3)}, {300, 200}));
    }
    // A plain object in between: its placement reaches the images below it through their transforms.
    GameObject& plain = GameObject::Create("plain", &right);
    Image& carried = MakeImage("carried", plain, {0, 800}, {200, 150});
    Canvas& nested = MakeCanvas("nested", &left, 5);
    Image& overlay = MakeImage("overlay", nested.GetGameObject(), {100, 500}, {400, 300});
    Step();
    const std::vector<Hit> atStart = HitsOverScreen(*system_);
    ASSERT_GT(atStart.size(), 100u);

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"item moved",
         [&] {
             items[0]->GetRectTransform().SetAnchoredPosition({50, -300});
         }},
        {"item resized",
         [&] {
             items[4]->GetRectTransform().SetSizeDelta({480, 500});
         }},
        {"plain holder scaled",
         [&] {
             plain.GetTransform().SetLocalScale({0.5f, 2.0f, 1});
         }},
        {"plain holder moved",
         [&] {
             plain.GetTransform().SetLocalPosition({-300, -900, 0});
         }},
        {"panel rotated", [&] { left.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"item reparented", [&] { items[1]->GetGameObject().SetParent(&right, false); }},
        {"panel hidden", [&] { right.SetActive(false); }},
        {"panel shown", [&] { right.SetActive(true); }},
        {"first graphic disabled", [&] { items[0]->SetEnabled(false); }},
        {"nested canvas disabled", [&] { nested.SetEnabled(false); }},
        {"nested canvas enabled", [&] { nested.SetEnabled(true); }},
        {"item destroyed", [&] { Object::Destroy(items[2]->GetGameObject()); }},
        {"overlay moved",
         [&] {
             overlay.GetRectTransform().SetAnchoredPosition({-100, -700});
         }},
        {"carried made a raycast target no more", [&] { carried.SetRaycastTarget(false); }},
        {"screen resized", [&] { Screen::SetResolution(720, 1600); }},
    };
    for (const Case& c : cases) {
        Step();  // lays out again after the previous fresh build and keeps the boxes of this state
        HitsOverScreen(*system_);
        c.change();
        Step();
        std::vector<Hit> cached = HitsOverScreen(*system_);
        GameObject::MarkHierarchyChanged();  // the next raycasts build their boxes afresh
        EXPECT_EQ(cached, HitsOverScreen(*system_)) << c.name;
    }
    EXPECT_NE(HitsOverScreen(*system_), atStart);
}

}  // namespace
}  // namespace engine
