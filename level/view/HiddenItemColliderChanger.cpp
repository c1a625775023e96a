/*
 * Sizes a pet's tap circle from the sprite's kept half-extents and the camera zoom. Injection
 * subscribes to the zoom, and each value goes through the area factor and the wanted world radius
 * to the collider's local radius. The targets have to be set before a zoom arrives, or there is no
 * circle to size.
 */
#include "level/view/HiddenItemColliderChanger.h"

#include <algorithm>
#include <cmath>

namespace level {

float HiddenItemColliderChanger::AreaFactor(const InputConfig& config, float zoom, float minZoom,
                                            float maxZoom) {
    float t = 0.0f;
    if (maxZoom != minZoom) {
        t = std::clamp((zoom - minZoom) / (maxZoom - minZoom), 0.0f, 1.0f);
    }
    // With multipliers 1 and 2 and limits 4 and 10, zoom 7 gives t = 0.5 and a factor of 1.5; zoom
    // 12 is clamped to t = 1 and gives 2.
    return config.minClickAreaMultiplier +
           t * (config.maxClickAreaMultiplier - config.minClickAreaMultiplier);
}

void HiddenItemColliderChanger::Construct(std::shared_ptr<InputConfig> inputConfig,
                                          std::shared_ptr<ICameraModel> cameraModel) {
    inputConfig_ = std::move(inputConfig);
    cameraModel_ = std::move(cameraModel);
    // Dropped before the null check, so constructing again, even without a camera, leaves no
    // subscription to the earlier one.
    zoomSubscription_.Dispose();
    if (cameraModel_ == nullptr) {
        return;
    }
    engine::Ref<HiddenItemColliderChanger> self(this);
    zoomSubscription_ = cameraModel_->Zoom().Subscribe([self](const float& zoom) {
        if (HiddenItemColliderChanger* changer = self.Get()) {
            changer->ApplyZoom(zoom, changer->cameraModel_->MinZoom().Value(),
                               changer->cameraModel_->MaxZoom());
        }
    });
    zoomSubscription_.AddTo(*this);
}

void HiddenItemColliderChanger::SetTargets(engine::CircleCollider2D& collider,
                                           engine::SpriteRenderer& renderer) {
    targetCollider_ = collider;
    targetSpriteRenderer_ = renderer;
}

void HiddenItemColliderChanger::Awake() {
    KeepExtents();
}

void HiddenItemColliderChanger::KeepExtents() {
    // Taken once: later sprite or scale changes don't alter the base size. Without a renderer the
    // flag stays false and the next zoom tries again.
    if (extentsKept_) {
        return;
    }
    if (engine::SpriteRenderer* renderer = targetSpriteRenderer_.Get()) {
        const engine::Bounds bounds = renderer->GetBounds();
        renderedExtents_ = {bounds.extents.x, bounds.extents.y};
        extentsKept_ = true;
    }
}

engine::Bounds HiddenItemColliderChanger::GetBounds() const {
    engine::SpriteRenderer* renderer = targetSpriteRenderer_.Get();
    return renderer != nullptr ? renderer->GetBounds() : engine::Bounds(GetTransform().Position(), {});
}

void HiddenItemColliderChanger::SetActive(bool value) {
    if (engine::CircleCollider2D* collider = targetCollider_.Get()) {
        collider->SetEnabled(value);
    }
}

void HiddenItemColliderChanger::ApplyZoom(float zoom, float minZoom, float maxZoom) {
    // Injection may come before the pet wakes (an inactive pet): take the extents now then.
    KeepExtents();
    engine::CircleCollider2D* collider = targetCollider_.Get();
    if (collider == nullptr || inputConfig_ == nullptr) {
        return;
    }
    // The extents are in world units and the circle scales with its object: divide the scale out
    // so the circle's world radius is the one wanted for a scaled pet too.
    const engine::Vector3 scale = GetTransform().LossyScale();
    // Extents (3, 4) and factor 1.5 want a world radius of 7.5; at scale (-2, 1) the larger
    // absolute axis is 2, so the local radius becomes 3.75. A zero scale skips the division.
    const float largest = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float radius = Radius(renderedExtents_, AreaFactor(*inputConfig_, zoom, minZoom, maxZoom));
    collider->SetRadius(largest > 0.0f ? radius / largest : radius);
}

}  // namespace level
