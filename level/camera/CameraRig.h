// Builds the level camera of the game scene: the main camera (tagged "MainCamera", orthographic, at
// z -10) with its pinch zoom, drag, wheel zoom, bounds constraint and `CameraBehaviour`, and the
// level plane the level lies in, at the origin, clamped on both axes.
#pragma once

#include "engine/core/Scene.h"
#include "level/camera/CameraBehaviour.h"

namespace level {

class CameraRig {
public:
    static constexpr const char* CameraName = "Main Camera";
    static constexpr const char* PlaneName = "Level Plane";
    static constexpr const char* ZoomSound = "camera_zoom";
    static constexpr float CameraZ = -10.0f;
    static constexpr float MinZoom = 1.0f;
    // Half the height of a regular level: the zoom maximum until a level is fitted.
    static constexpr float InitialMaxZoom = 5.12f;
    // Scrolling up zooms in, about sixteen notches from the whole level to the closest zoom.
    static constexpr float WheelSensitivity = -0.25f;

    static CameraBehaviour& Build(engine::Scene& scene);
};

}  // namespace level
