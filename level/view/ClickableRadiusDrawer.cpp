/*
 * Builds a unit circle as a child line on waking and scales it to the collider's radius on each
 * update, so the points are computed once. An object without a circle collider gets no child, and
 * the later steps then find empty handles and do nothing.
 */
#include "level/view/ClickableRadiusDrawer.h"

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

namespace level {

void ClickableRadiusDrawer::Awake() {
    engine::CircleCollider2D* collider = GetComponent<engine::CircleCollider2D>();
    if (collider == nullptr) {
        return;
    }
    collider_ = collider;
    engine::GameObject& child = engine::GameObject::Create(ChildName, &GetGameObject());
    child.GetTransform().SetLocalPosition({0, 0, 0});
    auto& line = child.AddComponent<engine::LineRenderer>();
    line.SetUseWorldSpace(false);
    line.SetStartWidth(0.01f);
    line.SetEndWidth(0.01f);
    line.SetLoop(true);
    std::vector<engine::Vector3> points;
    points.reserve(Points);
    // Thirty points lie 12 degrees apart, from (0, 1) at k = 0 to (0, -1) at k = 15; the loop flag
    // draws the closing side, so the first point isn't repeated.
    constexpr float step = 2.0f * 3.14159265358979f / static_cast<float>(Points);
    for (int k = 0; k < Points; ++k) {
        const float a = static_cast<float>(k) * step;
        points.push_back({std::sin(a), std::cos(a), 0.0f});
    }
    line.SetPositions(std::move(points));
    outline_ = child;
}

void ClickableRadiusDrawer::Update() {
    engine::CircleCollider2D* collider = collider_.Get();
    engine::GameObject* outline = outline_.Get();
    if (collider != nullptr && outline != nullptr) {
        const float r = collider->Radius();
        outline->GetTransform().SetLocalScale({r, r, r});
    }
}

void ClickableRadiusDrawer::OnDestroy() {
    if (engine::GameObject* outline = outline_.Get()) {
        engine::Object::Destroy(outline);
    }
}

}  // namespace level
