/*
 * Remaps a float linearly between two ranges: from (0, 10) to (100, 200), 2.5 becomes 100 + 250 /
 * 10 = 125.
 */
#include "ui/binding/RemapFloatConverter.h"

namespace ui {

float RemapFloatConverter::Convert(const float& value) {
    const float offset = value - fromRange_.x;
    const float scaled = offset * (toRange_.y - toRange_.x);
    const float divided = scaled / (fromRange_.y - fromRange_.x);
    return toRange_.x + divided;
}

}  // namespace ui
