/*
 * Asks the fit target's rectangle on every call instead of storing a hole, so a newly set target
 * counts at once.
 */
#include "engine/ui/CutoutMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

CutoutMask::CutoutMask() {
    RectTransform::AttachPart(*this, &RectTransform::Parts::cutout);
}

bool CutoutMask::IsInHole(Vector2 point) const {
    const RectTransform* target = fitTarget_.Get();
    return target != nullptr && target->ContainsWorldPoint(point);
}

}  // namespace engine
