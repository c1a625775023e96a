// Debug outline of a pet's tap circle, added while the debug option to draw clickable areas is on:
// a child line loop that follows the circle's radius every frame.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/world/CircleCollider2D.h"

namespace level {

class ClickableRadiusDrawer : public engine::Behaviour {
    ENGINE_TYPE_NAME(ClickableRadiusDrawer)
public:
    static constexpr const char* ChildName = "ClickableRadiusDrawer";
    static constexpr int Points = 30;

    engine::Ref<engine::GameObject> Outline() const { return outline_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::CircleCollider2D> collider_;
    engine::Ref<engine::GameObject> outline_;
};

}  // namespace level
