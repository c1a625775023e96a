// Scales a root canvas to the screen: with ScaleWithScreenSize the UI is designed for the
// reference resolution (1080 x 2400 portrait by default) and scaled by the screen's width, its
// height, or a blend of both in log space (MatchWidthOrHeight 0 = width, 1 = height); with
// ConstantPixelSize it uses the fixed scale factor.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode UiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) {
        mode_ = mode;
        RectTransform::MarkLayoutChanged();
    }
    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution) {
        reference_ = resolution;
        RectTransform::MarkLayoutChanged();
    }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    float ConstantScaleFactor() const { return constant_; }
    void SetConstantScaleFactor(float factor) {
        constant_ = factor;
        RectTransform::MarkLayoutChanged();
    }

    // The scale for a screen of this size.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{1080.0f, 2400.0f};
    float match_ = 0.0f;
    float constant_ = 1.0f;
};

}  // namespace engine
