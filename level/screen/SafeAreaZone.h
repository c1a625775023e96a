// Fits the rectangle of its object to the usable screen area: its anchors become the area's edges
// as fractions of the screen, so a full-screen parent keeps the content clear of notches and,
// with `withBanner`, of the banner strip. It follows every change the screen helper reports while
// it is enabled, and refreshes when it becomes enabled. With `autostart` it applies the display's
// plain safe area when it starts, before any helper is known.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/RectTransform.h"
#include "level/screen/ScreenUtilsHelper.h"

namespace level {

class SafeAreaZone : public engine::Behaviour, public engine::IInjectable {
    ENGINE_TYPE_NAME(SafeAreaZone)
public:
    ENGINE_INJECT_CONSTRUCT(ScreenUtilsHelper)
    void Construct(std::shared_ptr<ScreenUtilsHelper> screenUtilsHelper);

    bool withBanner = false;
    bool autostart = false;

    void Refresh();
    // `area` in screen pixels.
    void ApplySafeArea(engine::Rect area);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::RectTransform& Rect();

    std::shared_ptr<ScreenUtilsHelper> screenUtilsHelper_;
    engine::Ref<engine::RectTransform> rect_;
    engine::Disposable subscription_;
};

}  // namespace level
