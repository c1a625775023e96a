// The recycling scroll view along y: items run top to bottom, scrolling forward moves the content
// up (a larger anchored y).
#pragma once

#include <functional>
#include <optional>

#include "engine/base/TypeName.h"
#include "engine/tween/AnimationCurve.h"
#include "ui/scroll/PoolableScrollView.h"

namespace ui {

class VerticalScrollView : public PoolableScrollView {
    ENGINE_TYPE_NAME(VerticalScrollView)

public:
    int FindClosestItemToCenter() const override;
    // At once: the scroll area's normalized position (0, 0) or (0, 1).
    void ScrollToBottom();
    void ScrollToTop();
    // Animated to the last or the first item, whatever the duration.
    void ScrollToBottom(float duration, std::optional<engine::AnimationCurve> curve,
                        std::function<void()> onComplete = {});
    void ScrollToTop(float duration, std::optional<engine::AnimationCurve> curve,
                     std::function<void()> onComplete = {});

protected:
    void InitViewsData() override;
    bool IsMovingForward(engine::Vector2 delta) const override;
    bool IsFastScrolling(engine::Vector2 delta) const override;
    engine::Vector2 CalculateItemPositionInContent(const ItemViewData& item) const override;
    bool IsOutOfViewportInForwardDirection(const ItemViewData& item, engine::Vector2 a) const override;
    bool IsOutOfViewportInBackwardDirection(const ItemViewData& item, engine::Vector2 a) const override;
    bool IsPartiallyVisibleInViewport(const ItemViewData& item, engine::Vector2 a) const override;
    int FindFirstItemVisibleInViewport(engine::Vector2 a) const override;
    engine::Vector2 GetAnchoredPositionOfContentForItem(int index, float centerLine) const override;
    void UpdateItemsRelativePosition() override;
};

}  // namespace ui
