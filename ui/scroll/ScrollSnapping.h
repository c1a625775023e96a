// Glides a recycling scroll view so that the item nearest the centre sits on the centre line once
// the list has slowed to `speedThreshold` content units a second or less: at the end of a drag and
// on every movement while no drag and no animated scroll is under way.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/EventHandlers.h"
#include "ui/scroll/PoolableScrollView.h"

namespace ui {

class ScrollSnapping : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler {
    ENGINE_TYPE_NAME(ScrollSnapping)

public:
    ScrollSnapping();

    void SetScrollView(PoolableScrollView* view) { poolableScrollView_ = view; }
    float SpeedThreshold() const { return speedThreshold_; }
    void SetSpeedThreshold(float value);
    float snappingDuration = 0.05f;
    engine::AnimationCurve snappingCurve = engine::AnimationCurve::EaseInOut();
    bool IsDragging() const { return isDragging_; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PoolableScrollView* ScrollView();
    void TrySnap();

    engine::Ref<PoolableScrollView> poolableScrollView_;
    float speedThreshold_ = 100.0f;
    bool isDragging_ = false;
    float sqrThreshold_;
    engine::Ref<PoolableScrollView> listened_;
    engine::ListenerHandle listener_;
};

}  // namespace ui
