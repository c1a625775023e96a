// The level camera's facade of the game scope. When the scope starts it waits, checking once per
// frame, for the `CameraBehaviour` of the scene's main camera; then it captures the zoom maximum,
// binds the input tuning to the gesture components and mirrors the pinch camera's zoom into `Zoom`
// once per frame. Whenever the usable screen area changes (the banner shows, hides or resizes) it
// refits the zoom maximum and the paddings. Disposing it ends the wait and every binding.
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "engine/core/Ref.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "level/camera/CameraBehaviour.h"
#include "level/camera/ICameraModel.h"
#include "level/config/InputConfig.h"
#include "level/screen/ScreenUtilsHelper.h"

namespace level {

class CameraModel : public ICameraModel, public engine::IStartable, public engine::IDisposable {
    ENGINE_TYPE_NAME(CameraModel)
public:
    using Inject = engine::Inject<InputConfig, ScreenUtilsHelper>;
    using Interfaces = engine::Interfaces<ICameraModel, engine::IStartable, engine::IDisposable>;

    // `screenHelper` may be null: the camera then fits without insets.
    CameraModel(std::shared_ptr<InputConfig> config, std::shared_ptr<ScreenUtilsHelper> screenHelper);
    ~CameraModel() override;
    CameraModel(const CameraModel&) = delete;
    CameraModel& operator=(const CameraModel&) = delete;

    const engine::IReadOnlyReactiveProperty<float>& Zoom() const override { return zoom_; }
    engine::ReactiveProperty<float>& ZoomDamping() override { return zoomDamping_; }
    engine::ReactiveProperty<float>& MinZoom() override { return minZoom_; }
    engine::ReactiveProperty<float>& DragSensitivity() override { return dragSensitivity_; }
    engine::ReactiveProperty<float>& DragDamping() override { return dragDamping_; }
    engine::ReactiveProperty<float>& DragInertia() override { return dragInertia_; }
    float MaxZoom() const override { return maxZoom_; }
    void SetMaxZoom(float value) override { maxZoom_ = value; }
    engine::Vector2 Position() const override;

    void InitializeCamera(engine::Vector2 levelSize) override;
    engine::Task<> ZoomInToLevel() override;
    engine::Task<> ZoomOutToMax() override;
    engine::Task<> MoveToPosition(engine::Vector3 position) override;
    engine::Task<> MoveToPositionWithDuration(engine::Vector3 position, float duration) override;
    void ForceToPosition(engine::Vector3 position) override;

    void Start() override;
    void Dispose() override;

    // The cached component while it lives, else the main camera's (then cached); null when none.
    CameraBehaviour* FindCameraBehaviour() const;

private:
    static engine::Task<> Run(CameraModel* self, engine::CancellationToken token);
    void InitializeCameraProperties(CameraBehaviour& behaviour);
    void Bind(engine::ReactiveProperty<float>& value, void (CameraBehaviour::*apply)(float));
    void MirrorZoom();
    void OnScreenPropertiesChanged();
    PixelInsets Insets() const;

    mutable engine::Ref<CameraBehaviour> cameraBehaviour_;
    engine::CompositeDisposable subscriptions_;
    engine::CancellationTokenSource disposeCts_;
    std::shared_ptr<ScreenUtilsHelper> screenHelper_;
    engine::Disposable screenSubscription_;
    engine::ReactiveProperty<float> zoom_;
    engine::ReactiveProperty<float> zoomDamping_;
    engine::ReactiveProperty<float> minZoom_;
    engine::ReactiveProperty<float> dragSensitivity_;
    engine::ReactiveProperty<float> dragDamping_;
    engine::ReactiveProperty<float> dragInertia_;
    float maxZoom_ = 0.0f;
    bool disposed_ = false;
};

}  // namespace level
