/*
 * Stands between the observable camera values and the scene's `CameraBehaviour`, which is looked
 * up again for each operation instead of being held. The constructor fills the values from the
 * tuning and listens for resolution changes; `Start` launches a loop that waits for the camera,
 * binds the values and then copies the zoom back each frame. Tuning therefore flows from the
 * properties to the camera, while zoom flows from the camera to its property. `Dispose` ends both
 * directions, and a later `Start` does nothing.
 */
#include "level/camera/CameraModel.h"

#include "engine/async/FrameWaits.h"
#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"

namespace level {

CameraModel::CameraModel(std::shared_ptr<InputConfig> config, std::shared_ptr<ScreenUtilsHelper> screenHelper)
    : screenHelper_(std::move(screenHelper)) {
    // A null config falls back to the default tuning. The defaults are a local of the constructor,
    // so the values are copied into the properties and no reference to them is kept.
    InputConfig defaults;
    const InputConfig& tuning = config != nullptr ? *config : defaults;
    // The zoom reads as the minimum until `MirrorZoom` first copies the real value from the
    // camera.
    zoom_.SetValue(static_cast<float>(tuning.minZoom));
    minZoom_.SetValue(static_cast<float>(tuning.minZoom));
    zoomDamping_.SetValue(tuning.zoomDamping);
    dragSensitivity_.SetValue(tuning.dragSensitivity);
    dragDamping_.SetValue(tuning.dragDamping);
    dragInertia_.SetValue(tuning.dragInertia);
    if (screenHelper_ != nullptr) {
        screenSubscription_ =
            screenHelper_->OnResolutionChanged().Subscribe([this] { OnScreenPropertiesChanged(); });
    }
}

CameraModel::~CameraModel() {
    Dispose();
}

CameraBehaviour* CameraModel::FindCameraBehaviour() const {
    // A component already being destroyed counts as gone, so the search moves on to the current
    // main camera. This lets the model follow a replaced camera without being told.
    if (CameraBehaviour* cached = cameraBehaviour_.Get(); cached != nullptr && !cached->IsDestroying()) {
        return cached;
    }
    engine::Camera* main = engine::Camera::Main();
    if (main == nullptr) {
        return nullptr;
    }
    CameraBehaviour* found = main->GetComponent<CameraBehaviour>();
    cameraBehaviour_ = found;
    return found;
}

void CameraModel::Start() {
    if (disposed_) {
        return;
    }
    Run(this, disposeCts_.Token()).Forget();
}

// Static, with the model passed as a raw pointer, so the coroutine does not keep the model alive.
// The token has to be cancelled before the model goes away, which the destructor does through
// `Dispose`.
engine::Task<> CameraModel::Run(CameraModel* self, engine::CancellationToken token) {
    co_await engine::WaitUntil([self] { return self->FindCameraBehaviour() != nullptr; }, token);
    self->InitializeCameraProperties(*self->FindCameraBehaviour());
    // The loop has no exit of its own; it ends through the token when `Dispose` cancels it.
    while (true) {
        co_await engine::NextFrame(token);
        self->MirrorZoom();
    }
}

void CameraModel::InitializeCameraProperties(CameraBehaviour& behaviour) {
    maxZoom_ = behaviour.MaxZoom();
    Bind(zoomDamping_, &CameraBehaviour::SetZoomDamping);
    Bind(minZoom_, &CameraBehaviour::SetMinZoom);
    Bind(dragSensitivity_, &CameraBehaviour::SetDragSensitivity);
    Bind(dragDamping_, &CameraBehaviour::SetDragDamping);
    Bind(dragInertia_, &CameraBehaviour::SetDragInertia);
    MirrorZoom();
}

// The subscription looks the camera up at each change instead of capturing the reference found at
// start, so it holds no pointer to a destroyed component. A change made while there is no camera
// is kept in the property but not applied. The subscription captures `this`, so `subscriptions_`
// has to be disposed with the model.
void CameraModel::Bind(engine::ReactiveProperty<float>& value, void (CameraBehaviour::*apply)(float)) {
    subscriptions_.Add(value.Subscribe([this, apply](const float& v) {
        if (CameraBehaviour* behaviour = FindCameraBehaviour()) {
            (behaviour->*apply)(v);
        }
    }));
}

void CameraModel::MirrorZoom() {
    if (CameraBehaviour* behaviour = FindCameraBehaviour()) {
        zoom_.SetValue(behaviour->Zoom());
    }
}

void CameraModel::OnScreenPropertiesChanged() {
    if (CameraBehaviour* behaviour = FindCameraBehaviour()) {
        behaviour->RefreshPaddings(Insets());
    }
}

PixelInsets CameraModel::Insets() const {
    return screenHelper_ != nullptr ? screenHelper_->Bounds(true) : PixelInsets{};
}

engine::Vector2 CameraModel::Position() const {
    CameraBehaviour* behaviour = FindCameraBehaviour();
    if (behaviour == nullptr) {
        return {};
    }
    engine::Vector3 position = behaviour->GetTransform().Position();
    return {position.x, position.y};
}

void CameraModel::InitializeCamera(engine::Vector2 levelSize) {
    CameraBehaviour* behaviour = FindCameraBehaviour();
    if (behaviour == nullptr) {
        return;
    }
    behaviour->ResetPosition();
    // The level's size goes in before the paddings are refreshed, so the refresh works with the
    // new level and not the previous one.
    behaviour->SetConstrains(levelSize);
    behaviour->RefreshPaddings(Insets());
}

engine::Task<> CameraModel::ZoomInToLevel() {
    CameraBehaviour* behaviour = FindCameraBehaviour();
    // An empty task stands for a finished one, so callers can await the result without checking
    // for a camera.
    return behaviour != nullptr ? behaviour->PlayZoomInAnimationOnLevelStart() : engine::Task<>{};
}

engine::Task<> CameraModel::ZoomOutToMax() {
    CameraBehaviour* behaviour = FindCameraBehaviour();
    return behaviour != nullptr ? behaviour->ZoomOutToMax() : engine::Task<>{};
}

engine::Task<> CameraModel::MoveToPosition(engine::Vector3 position) {
    CameraBehaviour* behaviour = FindCameraBehaviour();
    return behaviour != nullptr ? behaviour->MoveToPosition(position) : engine::Task<>{};
}

engine::Task<> CameraModel::MoveToPositionWithDuration(engine::Vector3 position, float duration) {
    CameraBehaviour* behaviour = FindCameraBehaviour();
    return behaviour != nullptr ? behaviour->MoveToPositionWithDuration(position, duration)
                                : engine::Task<>{};
}

void CameraModel::ForceToPosition(engine::Vector3 position) {
    if (CameraBehaviour* behaviour = FindCameraBehaviour()) {
        behaviour->ForceToPosition(position);
    }
}

void CameraModel::Dispose() {
    if (disposed_) {
        return;
    }
    // The flag is set first, so a second call, such as the destructor's after the scope's own,
    // returns early. The value bindings are dropped before the loop is cancelled.
    disposed_ = true;
    subscriptions_.Dispose();
    disposeCts_.Cancel();
    disposeCts_.Dispose();
    screenSubscription_.Dispose();
}

}  // namespace level
