// The level camera's component on the game scene's main camera. It owns the references to the
// gesture components (pinch zoom, drag, the level plane and the bounds constraint) and offers what
// the game does with the camera: fitting it to a level, the zoom maximum from the level's size and
// the screen's insets, animated zooms and moves, and counted gates that turn pinch zoom and drag
// off while tutorials, boosters or popups run.
//
// Zoom is the orthographic size (half the visible height): a larger zoom shows more. Every
// animation is a tween linked to this component's object, so it dies with it, and its task
// completes when the tween ends either way. Starting one does not stop another that runs: both
// then write the zoom (or the position) every frame until they end.
#pragma once

#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/di/Inject.h"
#include "engine/tween/Ease.h"
#include "engine/world/Camera.h"
#include "engine/world/DragCamera.h"
#include "engine/world/LevelPlane.h"
#include "engine/world/PinchZoomCamera.h"
#include "level/camera/OrthoCameraConstraint.h"
#include "level/screen/ScreenUtilsHelper.h"

namespace level {

class CameraBehaviour : public engine::Behaviour, public engine::IInjectable {
    ENGINE_TYPE_NAME(CameraBehaviour)
public:
    // Finger count that no pinch can reach: the closed zoom gate.
    static constexpr int ClosedPinchFingerCount = 100;
    static constexpr int OpenPinchFingerCount = 2;

    // The sounds play through the audio manager when one is injected.
    ENGINE_INJECT_CONSTRUCT(engine::AudioManager)
    void Construct(std::shared_ptr<engine::AudioManager> audio) { audio_ = std::move(audio); }

    engine::Ref<engine::Camera> targetCamera;
    engine::Ref<engine::LevelPlane> constraints;
    engine::Ref<OrthoCameraConstraint> constraintsExt;
    engine::Ref<engine::PinchZoomCamera> pinchCamera;
    engine::Ref<engine::DragCamera> dragCamera;
    float zoomAnimationDuration = 0.3f;
    float moveAnimationDuration = 0.3f;
    float zoomInAnimationFactor = 0.1f;
    float zoomInAnimationDuration = 1.0f;
    engine::AudioEvent zoomInAnimationSound;

    // The pinch camera's zoom; 0 without one.
    float Zoom() const;
    void SetZoom(float zoom);
    // The pinch camera's clamp maximum; 0 without one.
    float MaxZoom() const;

    // Plane bounds ±size/2, and zoom and zoom maximum at half the level's height.
    void SetConstrains(engine::Vector2 canvasSize);
    // Zoom maximum and constraint paddings for the screen insets in pixels. Insets that leave no
    // usable width or height keep the previous values (with a warning).
    void RefreshPaddings(const PixelInsets& bounds);

    // The zoom maximum for a level of half-height `halfHeight` on a screen of `screenWidth` ×
    // `screenHeight` px with `insets` that leave a usable width and height: the level's height
    // fits into the usable height, or its width's share into the usable width, whichever is less.
    static float FitMaxZoom(float halfHeight, float screenWidth, float screenHeight,
                            const PixelInsets& insets);
    // The constraint paddings that let each edge of the level slide under its inset.
    static RectOffsetFloat InsetPaddings(const PixelInsets& insets, float screenHeight);

    // To MaxZoom × (1 − factor), eased in and out, with the zoom sound.
    engine::Task<> ZoomIn(float targetZoomFactor, std::optional<float> customDuration = std::nullopt);
    engine::Task<> ZoomOutToMax(std::optional<float> customDuration = std::nullopt);
    engine::Task<> MoveToPosition(engine::Vector3 position);
    engine::Task<> MoveToPositionWithDuration(engine::Vector3 position, float duration);
    // Moves keep the camera's z.
    void ForceToPosition(engine::Vector3 position);
    void ResetPosition();

    void SetZoomDamping(float damping);
    void SetMinZoom(float minZoom);
    void SetDragSensitivity(float sensitivity);
    void SetDragDamping(float damping);
    void SetDragInertia(float inertia);

    // Zooms in by `zoomInAnimationFactor` of the current zoom over `zoomInAnimationDuration`.
    engine::Task<> PlayZoomInAnimationOnLevelStart();

    // Every disable needs its enable; extra enables are harmless.
    void DisableZoom();
    void EnableZoom();
    void DisableDrag();
    void EnableDrag();
    int DisableZoomRequestCount() const { return disableZoomRequestCounter_; }
    int DisableDragRequestCount() const { return disableDragRequestCounter_; }

private:
    engine::Task<> AnimateZoom(float target, float duration, engine::Ease ease, bool playSound);
    void PlayZoomSound();
    void SetDragEnabled(bool enabled);

    std::shared_ptr<engine::AudioManager> audio_;
    int disableZoomRequestCounter_ = 0;
    int disableDragRequestCounter_ = 0;
};

}  // namespace level
