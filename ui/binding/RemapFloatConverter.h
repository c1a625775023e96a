// Maps a float from one range onto another, unclamped: to.x + (v - from.x) x (to.y - to.x) /
// (from.y - from.x), in single precision in that order (the product comes before the division).
// An empty source range gives an infinity or NaN, never an error.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Vector2.h"
#include "ui/binding/ValueConverter.h"

namespace ui {

class RemapFloatConverter : public ValueConverter<float> {
    ENGINE_TYPE_NAME(RemapFloatConverter)

public:
    float Convert(const float& value) override;

    // x is the start of a range, y its end.
    void SetRanges(engine::Vector2 fromRange, engine::Vector2 toRange) {
        fromRange_ = fromRange;
        toRange_ = toRange;
    }

private:
    engine::Vector2 fromRange_;
    engine::Vector2 toRange_;
};

}  // namespace ui
