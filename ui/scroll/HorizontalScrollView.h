// The recycling scroll view along x: items run left to right, scrolling forward moves the
// content left (a more negative anchored x).
#pragma once

#include <functional>
#include <optional>

#include "engine/base/TypeName.h"
#include "engine/tween/AnimationCurve.h"
#include "ui/scroll/PoolableScrollView.h"

namespace ui {

class HorizontalScrollView : public PoolableScrollView {
    ENGINE_TYPE_NAME(HorizontalScrollView)

public:
    int FindClosestItemToCenter() const override;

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
