#include "engine/ui/CutoutMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

bool CutoutMask::IsInHole(Vector2 point) const {
    const RectTransform* target = fitTarget_.Get();
    return target != nullptr && target->ContainsWorldPoint(point);
}

}  // namespace engine
