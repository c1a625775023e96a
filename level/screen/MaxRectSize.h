// Caps the size of its object's rectangle when the component starts: on an axis whose limit is
// above 0 and smaller than the rectangle, both anchors of that axis move to the parent's middle
// and the size becomes the limit, so the rectangle is centred at that size. A limit of 0 or less
// leaves the axis alone.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace level {

class MaxRectSize : public engine::Behaviour {
    ENGINE_TYPE_NAME(MaxRectSize)
public:
    engine::Vector2 maxSize{-1.0f, -1.0f};

protected:
    void Start() override;
};

}  // namespace level
