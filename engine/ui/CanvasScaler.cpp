/*
 * Turns a screen size into a canvas scale; changing the match value also marks the layout as
 * changed.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    RectTransform::MarkLayoutChanged();
}

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (mode_ == ScaleMode::ConstantPixelSize || reference_.x <= 0.0f || reference_.y <= 0.0f) {
        return constant_ > 0.0f ? constant_ : 1.0f;
    }
    // With a 1080 x 2400 reference, a 2160 x 2400 screen and match 0.5, the logs are 1 and 0,
    // their blend is 0.5 and the scale about 1.41.
    float logWidth = std::log2(screenWidth / reference_.x);
    float logHeight = std::log2(screenHeight / reference_.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match_));
}

}  // namespace engine
