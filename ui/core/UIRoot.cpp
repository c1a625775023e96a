/*
 * Keeps the layers that views are placed on, the UI camera's mapping to the screen and the fades
 * of the whole UI. GetParent looks a layer up by sort order and builds it under the canvas on a
 * miss. MapCamera runs from LateUpdate and again from MyCamera, so a caller gets a camera that
 * fits the present screen size even if it changed since the last update. The parts come from the
 * setters, which must run before layers or fades are asked for.
 */
#include "ui/core/UIRoot.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "ui/core/UIExtensions.h"

namespace ui {

engine::Vector2 UIRoot::Resolution() const {
    const engine::CanvasScaler* scaler = canvasScaler_.Get();
    // Without a scaler the result is a zero vector, so a caller that divides by it has to check
    // first.
    return scaler != nullptr ? scaler->ReferenceResolution() : engine::Vector2{};
}

engine::Camera* UIRoot::MyCamera() {
    MapCamera();
    return uiCamera_.Get();
}

engine::Transform* UIRoot::ParticlesForeground() const {
    engine::GameObject* object = particlesForeground_.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

engine::Transform* UIRoot::ParticlesBackground() const {
    engine::GameObject* object = particlesBackground_.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

float UIRoot::CanvasZPosition() const {
    const engine::Canvas* canvas = canvas_.Get();
    return canvas != nullptr ? canvas->GetTransform().Position().z : 0.0f;
}

engine::RectTransform& UIRoot::GetParent(int sortOrder) {
    auto found = sortOrderToParent_.find(sortOrder);
    // An entry whose layer object was destroyed counts as missing; the new layer then replaces it
    // under the same key.
    if (found != sortOrderToParent_.end() && found->second) {
        return *found->second;
    }
    engine::Canvas* canvas = canvas_.Get();
    if (canvas == nullptr) {
        throw engine::InvalidOperationException("Failed to create the layer of sort order " +
                                                std::to_string(sortOrder) + ": the UI root has no canvas");
    }
    engine::GameObject& canvasObject = canvas->GetGameObject();
    engine::GameObject& layer =
        engine::GameObject::Create("SORT_ORDER_" + std::to_string(sortOrder), &canvasObject);
    engine::RectTransform& rect = engine::RectTransform::Of(layer);
    UIExtensions::SetFullScreenAnchorPreset(rect, &canvasObject.GetTransform());
    sortOrderToParent_[sortOrder] = engine::Ref<engine::RectTransform>(rect);
    // The new order is already in the map, but the strict comparison leaves it out. With layers
    // 500 and 1000 present, a new 700 counts only 500 and takes index 1, between them.
    int below = 0;
    for (const auto& [order, parent] : sortOrderToParent_) {
        below += order < sortOrder ? 1 : 0;
    }
    layer.SetSiblingIndex(below);
    return rect;
}

engine::Task<> UIRoot::FadeOut() {
    return fadeOutAnimation_->PlayAsync();
}

engine::Task<> UIRoot::FadeIn() {
    return fadeInAnimation_->PlayAsync();
}

void UIRoot::ForceFade() {
    // Resets the fade-in, not the fade-out, because the faded look is where fading in starts.
    // ForceUnFade mirrors this.
    fadeInAnimation_->ResetAnimation();
}

void UIRoot::ForceUnFade() {
    fadeOutAnimation_->ResetAnimation();
}

void UIRoot::Dispose() {
    engine::Object::Destroy(GetGameObject());
}

void UIRoot::SetParts(engine::Canvas* canvas, engine::CanvasScaler* scaler, engine::Camera* uiCamera) {
    canvas_ = engine::Ref<engine::Canvas>(canvas);
    canvasScaler_ = engine::Ref<engine::CanvasScaler>(scaler);
    uiCamera_ = engine::Ref<engine::Camera>(uiCamera);
}

void UIRoot::SetParticleParents(engine::Transform* foreground, engine::Transform* background) {
    // The getters turn the stored object back into its transform; a null argument leaves an empty
    // handle, for which they return null.
    particlesForeground_ =
        engine::Ref<engine::GameObject>(foreground != nullptr ? &foreground->GetGameObject() : nullptr);
    particlesBackground_ =
        engine::Ref<engine::GameObject>(background != nullptr ? &background->GetGameObject() : nullptr);
}

void UIRoot::SetFades(UIAnimation* fadeOut, UIAnimation* fadeIn) {
    fadeOutAnimation_ = engine::Ref<UIAnimation>(fadeOut);
    fadeInAnimation_ = engine::Ref<UIAnimation>(fadeIn);
}

void UIRoot::LateUpdate() {
    MapCamera();
}

void UIRoot::MapCamera() {
    engine::Camera* camera = uiCamera_.Get();
    if (camera == nullptr) {
        return;
    }
    auto width = static_cast<float>(engine::Screen::Width());
    auto height = static_cast<float>(engine::Screen::Height());
    engine::Transform& t = camera->GetTransform();
    camera->SetOrthographic(true);
    // Orthographic size is half the visible height. On a 1080 x 2400 screen it is 1200 with the
    // camera at (540, 1200), so the view spans y from 0 to 2400 and one world unit is one pixel.
    camera->SetOrthographicSize(height * 0.5f);
    // The z is kept, so the distance set by the template survives the remapping.
    t.SetPosition({width * 0.5f, height * 0.5f, t.Position().z});
    t.SetRotation(engine::Quaternion::Identity());
}

}  // namespace ui
