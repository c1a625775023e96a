/*
 * Registers each mask as its element's mask part on construction.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Mask::Mask() {
    RectTransform::AttachPart(*this, &RectTransform::Parts::mask);
}

}  // namespace engine
