// What a sprite renderer tells the rest of the engine before drawing exists: the sprite and its
// metrics (size in pixels, pixels per unit, pivot), flips, colour, draw order (sorting layer and
// order, higher on top) and the world bounds, which colliders, boosters and the tutorial
// highlight read. The renderer draws from these fields later.
#pragma once

#include <memory>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Vector2.h"

namespace engine {

class SpriteRenderer : public ListedWhileEnabled<SpriteRenderer> {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    // Takes the sprite's rectangle size, pixels per unit and pivot as the metrics; null keeps them.
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // Size of the sprite's rectangle in pixels, its pixels per unit and normalized pivot; set
    // directly for a renderer without a loaded sprite.
    Vector2 SpriteSize() const { return spriteSize_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 Pivot() const { return pivot_; }
    void SetSpriteMetrics(Vector2 sizePixels, float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f});

    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The sprite's rectangle in local units (pivot at the origin, flips applied).
    Bounds LocalBounds() const;
    // The world box around the transformed rectangle.
    Bounds GetBounds() const;

private:
    std::shared_ptr<const Sprite> sprite_;
    Vector2 spriteSize_;
    float pixelsPerUnit_ = 100.0f;
    Vector2 pivot_{0.5f, 0.5f};
    bool flipX_ = false;
    bool flipY_ = false;
    Color color_ = Color::White();
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
