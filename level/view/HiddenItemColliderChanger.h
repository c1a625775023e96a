// Keeps a pet's tap circle in step with the camera: its radius is the length of the sprite's
// half-extents (taken when the pet wakes) times a factor from the input settings that grows from
// `minClickAreaMultiplier` at the closest zoom to `maxClickAreaMultiplier` at the widest, so taps
// stay easy when the pets look small. Also switches the circle off once the pet is found.
//
// The extents are kept when the pet wakes; a pet injected before it wakes (an inactive one) takes
// them at its first zoom instead. The zoom is followed from injection for the pet's whole life.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/reactive/Disposable.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/di/IInjectableComponent.h"
#include "level/camera/ICameraModel.h"
#include "level/config/InputConfig.h"

namespace level {

class HiddenItemColliderChanger : public engine::Behaviour, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(HiddenItemColliderChanger)
public:
    // The factor at zoom `zoom` between the camera's limits: t = (zoom - min) / (max - min)
    // clamped to 0..1, 0 when the limits are equal.
    static float AreaFactor(const InputConfig& config, float zoom, float minZoom, float maxZoom);
    static float Radius(engine::Vector2 halfExtents, float factor) {
        return halfExtents.Magnitude() * factor;
    }

    ENGINE_INJECT_CONSTRUCT(InputConfig, ICameraModel)
    void Construct(std::shared_ptr<InputConfig> inputConfig, std::shared_ptr<ICameraModel> cameraModel);

    void SetTargets(engine::CircleCollider2D& collider, engine::SpriteRenderer& renderer);
    // The sprite's current world bounds.
    engine::Bounds GetBounds() const;
    void SetActive(bool value);
    // Sizes the circle for a zoom between the camera's limits.
    void ApplyZoom(float zoom, float minZoom, float maxZoom);

    engine::Ref<engine::CircleCollider2D> TargetCollider() const { return targetCollider_; }
    engine::Vector2 RenderedExtents() const { return renderedExtents_; }

protected:
    void Awake() override;

    void KeepExtents();

    engine::Ref<engine::CircleCollider2D> targetCollider_;
    engine::Ref<engine::SpriteRenderer> targetSpriteRenderer_;
    std::shared_ptr<InputConfig> inputConfig_;
    std::shared_ptr<ICameraModel> cameraModel_;
    engine::Disposable zoomSubscription_;
    engine::Vector2 renderedExtents_;
    bool extentsKept_ = false;
};

}  // namespace level
