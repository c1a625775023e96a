/*
 * Writes the stored position to the target's transform, or does nothing without a target.
 */
#include "meta/reward/AwardBoosterComeBackOnOriginPosition.h"

namespace meta {

void AwardBoosterComeBackOnOriginPosition::ComebackOnOriginPosition() {
    if (target_) {
        target_->GetTransform().SetLocalPosition(originPosition_);
    }
}

}  // namespace meta
