// Transform conveniences used by views and effects.
#pragma once

#include "engine/core/Transform.h"

namespace framework {

class TransformExtensions {
public:
    // Sets the x of the world position and keeps y and z.
    static void SetPositionX(engine::Transform& transform, float x);
    // Destroys every child at once, not at the end of the frame: the child count is 0 on return.
    static void ClearChildren(engine::Transform& transform);
};

}  // namespace framework
