// Keeps an orthographic camera's view inside the level plane's bounds after every frame's gestures
// and tweens. Each edge of the level may pass beyond the screen's edge by its padding (a fraction
// of the zoom, so zoom × padding is the screen inset in world units): the level's edges may slide
// under the notch and the banner, and every corner of the level can be brought into the usable
// area. On an axis where the view is wider than the level and its paddings, the camera is held at
// the middle.
//
// The camera is the component's camera reference, else the scene's main camera. Without either
// the error is logged once, and again only after a camera has been found in between.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/world/OrthographicCameraConstraint.h"
#include "level/camera/RectOffsetFloat.h"

namespace level {

class OrthoCameraConstraint : public engine::OrthographicCameraConstraint {
    ENGINE_TYPE_NAME(OrthoCameraConstraint)
public:
    static constexpr const char* MissingCameraError =
        "Failed to find camera. Either tag your cameras MainCamera, or set one in this component.";

    // The camera centres along one axis that keep a view of half-extent `halfView` at `zoom`
    // inside [min, max], each end widened by zoom × its padding. Empty (lo > hi) when the view is
    // wider than that; the constraint then holds the camera at the middle.
    struct CentreRange {
        float lo = 0.0f;
        float hi = 0.0f;
    };
    static CentreRange AllowedCentres(float min, float max, float halfView, float zoom, float padMin,
                                      float padMax);

    const RectOffsetFloat& Paddings() const { return paddings_; }
    void SetPaddings(const RectOffsetFloat& paddings) { paddings_ = paddings; }

protected:
    void ApplyConstraint() override;

private:
    RectOffsetFloat paddings_;
    bool missingCameraLogged_ = false;
};

}  // namespace level
