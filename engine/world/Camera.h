// A camera: what part of the world is seen and where it lands on the screen. The world is 2D in
// x/y with y up; a camera looks along its transform's forward (+z with no rotation), so the
// level camera sits at a negative z. An orthographic camera's size is half the visible height in
// world units; aspect is pixel width / pixel height. Screen points are pixels with the origin
// bottom-left; viewport points run from (0,0) bottom-left to (1,1) top-right over the camera's
// viewport rectangle. The z of a screen or viewport point is the distance along the view.
//
// Enabled cameras are listed; `Main()` is looked up at every call, so retagging or disabling a
// camera is seen at once.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/world/Ray.h"

namespace engine {

class Camera : public Behaviour {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    Camera() = default;
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // Enabled cameras by depth, lowest first (ties in enabling order).
    static std::vector<Camera*> AllCameras();

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float value) { near_ = value; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float value) { far_ = value; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    // Normalized viewport rectangle on the screen, (0,0,1,1) by default.
    Rect ViewportRect() const { return rect_; }
    void SetViewportRect(Rect rect) { rect_ = rect; }
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // Fixes the aspect instead of following the pixel size; ResetAspect follows it again.
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float aspect_ = 0.0f;  // 0: follow the pixel size
};

}  // namespace engine
