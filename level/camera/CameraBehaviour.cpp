/*
 * Turns the game's camera requests into calls on the pinch zoom, drag, level plane and constraint
 * components. Each reference is looked up at the moment of use, and a missing component makes the
 * request a no-op or gives 0. A level is fitted first with `SetConstrains`, which writes the
 * plane's bounds; `RefreshPaddings` then reads those bounds to allow for the screen insets. The
 * animated zooms all run through one tween helper, and two separate counters let several callers
 * block zoom or drag at once.
 */
#include "level/camera/CameraBehaviour.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/input/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/Tweens.h"

namespace level {
namespace {

// Counts a disable request; true for the first one.
bool CountDisable(int& counter) {
    // Only the step from 0 to 1 gives true, so nested requests do not close the gate again.
    return ++counter == 1;
}

// Counts an enable request, never below 0; true when no request is left.
bool CountEnable(int& counter) {
    // After two disables the first enable leaves 1 and gives false, the second leaves 0 and gives
    // true. An extra enable at 0 also gives true and merely opens an open gate again.
    counter = std::max(0, counter - 1);
    return counter == 0;
}

}  // namespace

float CameraBehaviour::Zoom() const {
    engine::PinchZoomCamera* pinch = pinchCamera.Get();
    return pinch != nullptr ? pinch->Zoom() : 0.0f;
}

void CameraBehaviour::SetZoom(float zoom) {
    if (engine::PinchZoomCamera* pinch = pinchCamera.Get()) {
        pinch->SetZoom(zoom);
    }
}

float CameraBehaviour::MaxZoom() const {
    engine::PinchZoomCamera* pinch = pinchCamera.Get();
    return pinch != nullptr ? pinch->ClampMax() : 0.0f;
}

void CameraBehaviour::SetConstrains(engine::Vector2 canvasSize) {
    // The level is centred on the origin: a size of 10 x 16 gives x from -5 to 5, y from -8 to 8,
    // and a zoom of 8.
    if (engine::LevelPlane* plane = constraints.Get()) {
        plane->MinX = -canvasSize.x / 2.0f;
        plane->MaxX = canvasSize.x / 2.0f;
        plane->MinY = -canvasSize.y / 2.0f;
        plane->MaxY = canvasSize.y / 2.0f;
    }
    if (engine::PinchZoomCamera* pinch = pinchCamera.Get()) {
        // The maximum is set before the zoom, so the new zoom is not measured against the previous
        // level's limit.
        pinch->SetClampMax(canvasSize.y / 2.0f);
        pinch->SetZoom(canvasSize.y / 2.0f);
    }
}

void CameraBehaviour::RefreshPaddings(const PixelInsets& bounds) {
    OrthoCameraConstraint* constraint = constraintsExt.Get();
    engine::LevelPlane* plane = constraints.Get();
    // Both are needed; without either one, even the zoom maximum stays as it was.
    if (constraint == nullptr || plane == nullptr) {
        return;
    }
    auto width = static_cast<float>(engine::Screen::Width());
    auto height = static_cast<float>(engine::Screen::Height());
    float usableWidth = width - static_cast<float>(bounds.left + bounds.right);
    float usableHeight = height - static_cast<float>(bounds.top + bounds.bottom);
    // `FitMaxZoom` divides by these two values, so zero or less must stop here, before anything
    // has been changed.
    if (usableWidth <= 0.0f || usableHeight <= 0.0f) {
        engine::Log::Warning(
            fmt::format("Failed to fit the zoom to the screen insets '{} {} {} {}': they leave "
                        "no usable width or height",
                        bounds.left, bounds.right, bounds.top, bounds.bottom),
            Name());
        return;
    }
    if (engine::PinchZoomCamera* pinch = pinchCamera.Get()) {
        // The plane's upper bound serves as the level's half-height, which relies on bounds
        // centred on the origin. Only the maximum is set here, not the zoom itself.
        pinch->SetClampMax(FitMaxZoom(plane->MaxY, width, height, bounds));
    }
    constraint->SetPaddings(InsetPaddings(bounds, height));
}

float CameraBehaviour::FitMaxZoom(float halfHeight, float screenWidth, float screenHeight,
                                  const PixelInsets& insets) {
    float usableWidth = screenWidth - static_cast<float>(insets.left + insets.right);
    float usableHeight = screenHeight - static_cast<float>(insets.top + insets.bottom);
    // Both terms scale the level's half-height; the first is the width's.
    float byWidth = halfHeight * screenHeight / screenWidth * screenWidth / usableWidth;
    // With a half-height of 10, a screen 2000 pixels high and 400 pixels of insets this gives
    // 12.5. The screen then shows 25 units, and the usable 1600 pixels hold exactly the level's
    // 20.
    float byHeight = halfHeight * screenHeight / usableHeight;
    return std::min(byWidth, byHeight);
}

RectOffsetFloat CameraBehaviour::InsetPaddings(const PixelInsets& insets, float screenHeight) {
    // At zoom 1 the screen is 2 units high, so this factor is the units per pixel at that zoom:
    // 0.001 for 2000 pixels.
    return RectOffsetFloat(insets, 2.0f / screenHeight);
}

engine::Task<> CameraBehaviour::AnimateZoom(float target, float duration, engine::Ease ease, bool playSound) {
    // Without a pinch camera there is neither sound nor tween, just an empty task.
    if (pinchCamera.Get() == nullptr) {
        return {};
    }
    float start = Zoom();
    if (playSound) {
        PlayZoomSound();
    }
    // The tween keeps a reference and looks the camera up at every step, so a camera destroyed
    // midway is skipped.
    engine::Ref<engine::PinchZoomCamera> pinch = pinchCamera;
    engine::Tween tween = engine::Tweens::Virtual(0.0f, 1.0f, duration, [pinch, start, target](float p) {
        if (engine::PinchZoomCamera* camera = pinch.Get()) {
            // Clamping keeps an ease that overshoots from carrying the zoom past its start or
            // target. From 10 to 9, a progress of 0.5 gives 9.5.
            camera->SetZoom(start + engine::Mathf::Clamp01(p) * (target - start));
        }
    });
    tween.SetEase(ease).SetLink(GetGameObject());
    return tween.AwaitKill();
}

engine::Task<> CameraBehaviour::ZoomIn(float targetZoomFactor, std::optional<float> customDuration) {
    float max = MaxZoom();
    // Measured from the maximum, not the current zoom, so repeated calls end at the same place: a
    // maximum of 10 and a factor of 0.3 give 7.
    return AnimateZoom(max - max * targetZoomFactor, customDuration.value_or(zoomAnimationDuration),
                       engine::Ease::InOutCubic, true);
}

engine::Task<> CameraBehaviour::ZoomOutToMax(std::optional<float> customDuration) {
    return AnimateZoom(MaxZoom(), customDuration.value_or(zoomAnimationDuration),
                       engine::TweenSettings::DefaultEase, false);
}

engine::Task<> CameraBehaviour::PlayZoomInAnimationOnLevelStart() {
    float start = Zoom();
    // Measured from the current zoom, so a second call goes further in: with the default factor 8
    // becomes 7.2, then 6.48.
    return AnimateZoom(start - start * zoomInAnimationFactor, zoomInAnimationDuration,
                       engine::TweenSettings::DefaultEase, true);
}

engine::Task<> CameraBehaviour::MoveToPosition(engine::Vector3 position) {
    return MoveToPositionWithDuration(position, moveAnimationDuration);
}

engine::Task<> CameraBehaviour::MoveToPositionWithDuration(engine::Vector3 position, float duration) {
    engine::Camera* camera = targetCamera.Get();
    if (camera == nullptr) {
        return {};
    }
    engine::Transform& transform = camera->GetTransform();
    engine::Vector3 end{position.x, position.y, transform.Position().z};
    engine::Tween tween = engine::TransformTweens::Move(transform, end, duration);
    tween.SetLink(GetGameObject());
    return tween.AwaitKill();
}

void CameraBehaviour::ForceToPosition(engine::Vector3 position) {
    if (engine::Camera* camera = targetCamera.Get()) {
        engine::Transform& transform = camera->GetTransform();
        transform.SetPosition({position.x, position.y, transform.Position().z});
    }
}

void CameraBehaviour::ResetPosition() {
    // The z given here has no effect, as the camera keeps its own.
    ForceToPosition({0.0f, 0.0f, 0.0f});
}

void CameraBehaviour::SetZoomDamping(float damping) {
    if (engine::PinchZoomCamera* pinch = pinchCamera.Get()) {
        pinch->SetDamping(damping);
    }
}

void CameraBehaviour::SetMinZoom(float minZoom) {
    if (engine::PinchZoomCamera* pinch = pinchCamera.Get()) {
        pinch->SetClampMin(minZoom);
    }
}

void CameraBehaviour::SetDragSensitivity(float sensitivity) {
    if (engine::DragCamera* drag = dragCamera.Get()) {
        drag->SetSensitivity(sensitivity);
    }
}

void CameraBehaviour::SetDragDamping(float damping) {
    if (engine::DragCamera* drag = dragCamera.Get()) {
        drag->SetDamping(damping);
    }
}

void CameraBehaviour::SetDragInertia(float inertia) {
    if (engine::DragCamera* drag = dragCamera.Get()) {
        drag->SetInertia(inertia);
    }
}

void CameraBehaviour::DisableZoom() {
    if (CountDisable(disableZoomRequestCounter_)) {
        if (engine::PinchZoomCamera* pinch = pinchCamera.Get()) {
            // The component stays enabled and only demands more fingers, so `SetZoom` and the zoom
            // animations still work while the gate is closed.
            pinch->SetRequiredFingerCount(ClosedPinchFingerCount);
        }
    }
}

void CameraBehaviour::EnableZoom() {
    if (CountEnable(disableZoomRequestCounter_)) {
        if (engine::PinchZoomCamera* pinch = pinchCamera.Get()) {
            pinch->SetRequiredFingerCount(OpenPinchFingerCount);
        }
    }
}

void CameraBehaviour::DisableDrag() {
    if (CountDisable(disableDragRequestCounter_)) {
        SetDragEnabled(false);
    }
}

void CameraBehaviour::EnableDrag() {
    if (CountEnable(disableDragRequestCounter_)) {
        SetDragEnabled(true);
    }
}

// Unlike the zoom gate, this one switches the whole drag component off and on.
void CameraBehaviour::SetDragEnabled(bool enabled) {
    if (engine::DragCamera* drag = dragCamera.Get()) {
        drag->SetEnabled(enabled);
    }
}

void CameraBehaviour::PlayZoomSound() {
    // Both the audio manager and the sound are optional; the zoom runs silently without them.
    if (audio_ != nullptr && zoomInAnimationSound.IsSet()) {
        audio_->PlaySound(zoomInAnimationSound);
    }
}

}  // namespace level
