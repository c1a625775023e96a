// The level camera as the rest of the game uses it: the zoom and its tuning as observable values,
// the zoom maximum captured when the camera was first found, the camera's position, fitting to a
// level, and the animated and immediate moves. Until the camera component has been found every
// task completes at once, the other operations do nothing and `Position` is (0, 0).
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/reactive/ReactiveProperty.h"

namespace level {

class ICameraModel {
    ENGINE_TYPE_NAME(ICameraModel)
public:
    virtual ~ICameraModel() = default;

    // The current zoom (orthographic size), updated once per frame while it changes.
    virtual const engine::IReadOnlyReactiveProperty<float>& Zoom() const = 0;
    // Tuning: each value, and every change of it, goes to the gesture components.
    virtual engine::ReactiveProperty<float>& ZoomDamping() = 0;
    virtual engine::ReactiveProperty<float>& MinZoom() = 0;
    virtual engine::ReactiveProperty<float>& DragSensitivity() = 0;
    virtual engine::ReactiveProperty<float>& DragDamping() = 0;
    virtual engine::ReactiveProperty<float>& DragInertia() = 0;
    // The zoom maximum read once, when the camera was first found; later fits do not change it.
    virtual float MaxZoom() const = 0;
    virtual void SetMaxZoom(float value) = 0;
    // The camera's x, y in the world.
    virtual engine::Vector2 Position() const = 0;

    // Fits the camera to a level of that width and height in world units.
    virtual void InitializeCamera(engine::Vector2 levelSize) = 0;
    virtual engine::Task<> ZoomInToLevel() = 0;
    virtual engine::Task<> ZoomOutToMax() = 0;
    virtual engine::Task<> MoveToPosition(engine::Vector3 position) = 0;
    virtual engine::Task<> MoveToPositionWithDuration(engine::Vector3 position, float duration) = 0;
    virtual void ForceToPosition(engine::Vector3 position) = 0;
};

}  // namespace level
