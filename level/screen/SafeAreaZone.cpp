/*
 * Turns the usable screen area into anchors. Construct, OnEnable and the helper's event all lead
 * to Refresh, which does nothing until the component is enabled and has a helper, so injection and
 * enabling may come in either order.
 */
#include "level/screen/SafeAreaZone.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"

namespace level {

void SafeAreaZone::Construct(std::shared_ptr<ScreenUtilsHelper> screenUtilsHelper) {
    subscription_.Dispose();
    screenUtilsHelper_ = std::move(screenUtilsHelper);
    if (screenUtilsHelper_ != nullptr) {
        subscription_ = screenUtilsHelper_->OnResolutionChanged().Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void SafeAreaZone::Awake() {
    Rect();
}

void SafeAreaZone::OnEnable() {
    Refresh();
}

void SafeAreaZone::Start() {
    if (autostart) {
        ApplySafeArea(engine::Screen::SafeArea());
    }
}

void SafeAreaZone::OnDestroy() {
    // The handler captures a raw `this`, so the subscription must end with the component.
    subscription_.Dispose();
}

void SafeAreaZone::Refresh() {
    if (!IsActiveAndEnabled() || screenUtilsHelper_ == nullptr) {
        return;
    }
    ApplySafeArea(screenUtilsHelper_->SafeArea(withBanner));
}

void SafeAreaZone::ApplySafeArea(engine::Rect area) {
    auto width = static_cast<float>(engine::Screen::Width());
    auto height = static_cast<float>(engine::Screen::Height());
    engine::RectTransform& rect = Rect();
    // On a 2400-pixel-high screen, an area from 120 to 2280 gives vertical anchors 0.05 and 0.95.
    rect.SetAnchorMin({area.XMin() / width, area.YMin() / height});
    rect.SetAnchorMax({area.XMax() / width, area.YMax() / height});
}

engine::RectTransform& SafeAreaZone::Rect() {
    if (engine::RectTransform* rect = rect_.Get()) {
        return *rect;
    }
    engine::RectTransform& rect = engine::RectTransform::Of(GetGameObject());
    rect_ = &rect;
    return rect;
}

}  // namespace level
