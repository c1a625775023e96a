// A level camera for tests that stands still: its zoom and tuning are plain values, every move and
// zoom completes at once and fitting does nothing. Tests derive from it to record the calls they
// look at.
#pragma once

#include "engine/async/Task.h"
#include "level/camera/ICameraModel.h"

namespace level::testing {

class StillCamera : public level::ICameraModel {
public:
    explicit StillCamera(float zoom = 5.0f, float maxZoom = 5.0f) : zoom_(zoom), maxZoom_(maxZoom) {}

    const engine::IReadOnlyReactiveProperty<float>& Zoom() const override { return zoom_; }
    engine::ReactiveProperty<float>& ZoomDamping() override { return value_; }
    engine::ReactiveProperty<float>& MinZoom() override { return value_; }
    engine::ReactiveProperty<float>& DragSensitivity() override { return value_; }
    engine::ReactiveProperty<float>& DragDamping() override { return value_; }
    engine::ReactiveProperty<float>& DragInertia() override { return value_; }
    float MaxZoom() const override { return maxZoom_; }
    void SetMaxZoom(float) override {}
    engine::Vector2 Position() const override { return {}; }
    void InitializeCamera(engine::Vector2) override {}
    engine::Task<> ZoomInToLevel() override { return engine::Task<>::CompletedTask(); }
    engine::Task<> ZoomOutToMax() override { return engine::Task<>::CompletedTask(); }
    engine::Task<> MoveToPosition(engine::Vector3) override { return engine::Task<>::CompletedTask(); }
    engine::Task<> MoveToPositionWithDuration(engine::Vector3, float) override {
        return engine::Task<>::CompletedTask();
    }
    void ForceToPosition(engine::Vector3) override {}

private:
    engine::ReactiveProperty<float> zoom_;
    engine::ReactiveProperty<float> value_{0.0f};
    float maxZoom_;
};

}  // namespace level::testing
