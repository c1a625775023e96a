// The full-screen anchor preset: a rectangle made a child of a parent (its current one when none
// is given) without keeping its world position, anchored to fill it exactly (anchors 0 to 1,
// size delta and offsets 0) at scale 1; rotation and depth keep their local values.
#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace ui {

class UIElement;

class UIExtensions {
public:
    static void SetFullScreenAnchorPreset(engine::RectTransform& rect, engine::Transform* parent = nullptr);
    // The same for the rectangle of a view's object.
    static void SetFullScreenAnchorPreset(UIElement& element, engine::Transform* parent = nullptr);
};

}  // namespace ui
