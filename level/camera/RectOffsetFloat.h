// Four edge distances as floats: how far, as a fraction of the camera's zoom, each edge of the
// level may pass beyond the screen's edge.
#pragma once

#include "level/screen/ScreenUtilsHelper.h"

namespace level {

struct RectOffsetFloat {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    RectOffsetFloat() = default;
    // Each side of `offset` times `scale`.
    RectOffsetFloat(const PixelInsets& offset, float scale)
        : left(static_cast<float>(offset.left) * scale),
          right(static_cast<float>(offset.right) * scale),
          top(static_cast<float>(offset.top) * scale),
          bottom(static_cast<float>(offset.bottom) * scale) {}
    RectOffsetFloat(float left_, float right_, float top_, float bottom_)
        : left(left_), right(right_), top(top_), bottom(bottom_) {}

    bool operator==(const RectOffsetFloat&) const = default;
};

}  // namespace level
