/*
 * Handles both focus directions in one callback, with frozen_ guarding the cached scales in
 * between.
 */
#include "framework/util/FocusManager.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace framework {

void FocusManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        if (frozen_) {
            return;
        }
        frozen_ = true;
        // Both scales must be read before the zeroes are written. A scale already at 0 is saved as
        // 0 and stays so after focus returns.
        cachedTweenTimeScale_ = engine::TweenManager::TimeScale();
        cachedGeneralTimeScale_ = engine::Time::TimeScale();
        engine::TweenManager::SetTimeScale(0.0f);
        engine::Time::SetTimeScale(0.0f);
        return;
    }
    frozen_ = false;
    engine::TweenManager::SetTimeScale(cachedTweenTimeScale_.value_or(1.0f));
    engine::Time::SetTimeScale(cachedGeneralTimeScale_.value_or(1.0f));
}

}  // namespace framework
