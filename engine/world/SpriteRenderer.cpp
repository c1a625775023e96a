/*
 * Keeps a sprite's metrics and derives its boxes from them on each call, so a changed flip, pivot
 * or transform shows in the next result. GetBounds builds on LocalBounds.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    if (sprite_) {
        SetSpriteMetrics(sprite_->rect.Size(), sprite_->pixelsPerUnit, sprite_->pivot);
    }
}

void SpriteRenderer::SetSpriteMetrics(Vector2 sizePixels, float pixelsPerUnit, Vector2 pivot) {
    spriteSize_ = sizePixels;
    // LocalBounds divides by this value, so zero or less falls back to 100.
    pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    pivot_ = pivot;
}

Bounds SpriteRenderer::LocalBounds() const {
    Vector2 size = spriteSize_ / pixelsPerUnit_;
    // A flip mirrors the picture about the object's origin, so the pivot mirrors with it.
    float px = flipX_ ? 1.0f - pivot_.x : pivot_.x;
    // For example, 200 pixels at 100 per unit with pivot x 0.25 span -0.5 to 1.5; flipped, the
    // pivot becomes 0.75 and the span -1.5 to 0.5.
    float py = flipY_ ? 1.0f - pivot_.y : pivot_.y;
    Vector3 min{-px * size.x, -py * size.y, 0.0f};
    Bounds b;
    b.SetMinMax(min, min + Vector3{size.x, size.y, 0.0f});
    return b;
}

Bounds SpriteRenderer::GetBounds() const {
    Bounds local = LocalBounds();
    Vector3 lo = local.Min();
    Vector3 hi = local.Max();
    const Transform& t = GetTransform();
    // Starts at a real corner so the world origin is not drawn into the box; rotation can make any
    // corner the extreme one.
    Bounds world(t.TransformPoint(lo), Vector3{});
    world.Encapsulate(t.TransformPoint(Vector3{hi.x, lo.y, 0.0f}));
    world.Encapsulate(t.TransformPoint(Vector3{lo.x, hi.y, 0.0f}));
    world.Encapsulate(t.TransformPoint(hi));
    return world;
}

}  // namespace engine
