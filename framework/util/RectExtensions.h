// Small reads of a UI rectangle transform.
#pragma once

#include "engine/ui/RectTransform.h"

namespace framework {

class RectExtensions {
public:
    // The y of the size delta (the size relative to the anchors), not the laid-out height.
    static float GetHeight(const engine::RectTransform& rect) { return rect.SizeDelta().y; }
};

}  // namespace framework
