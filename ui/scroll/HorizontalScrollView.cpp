/*
 * Supplies the horizontal geometry for the shared scroll logic: item places are measured from the
 * content's left edge, and the content's anchored x turns them into viewport places. The vertical
 * component stays 0 in the positions it returns.
 */
#include "ui/scroll/HorizontalScrollView.h"

#include <cmath>

#include "ui/scroll/ScrollUtils.h"

namespace ui {
int HorizontalScrollView::FindClosestItemToCenter() const {
    engine::RectTransform* content = Content();
    if (content == nullptr) {
        return -1;
    }
    // The viewport's centre in content space: with a 400 wide viewport and the content at x -300,
    // it is 200 + 300 = 500. The 0 selects the x axis.
    return ClosestTo(ViewportWidth() / 2.0f - content->AnchoredPosition().x, 0);
}

void HorizontalScrollView::InitViewsData() {
    LayOut(0);
}

bool HorizontalScrollView::IsMovingForward(engine::Vector2 delta) const {
    return delta.x < 0.0f;
}

bool HorizontalScrollView::IsFastScrolling(engine::Vector2 delta) const {
    // The sign is dropped, so both directions count; at a width of 400 the step must exceed 800.
    return std::fabs(delta.x) > 2.0f * ViewportWidth();
}

engine::Vector2 HorizontalScrollView::CalculateItemPositionInContent(const ItemViewData& item) const {
    // Shifts the origin from the content's left edge to its middle: in a 1000 wide content, 150
    // becomes -350.
    return {item.Position().x - ContentRect().width / 2.0f, 0.0f};
}

bool HorizontalScrollView::IsOutOfViewportInForwardDirection(const ItemViewData& item,
                                                             engine::Vector2 a) const {
    return ScrollUtils::IsOnTheRightOfViewport(item, a, ViewportWidth());
}

bool HorizontalScrollView::IsOutOfViewportInBackwardDirection(const ItemViewData& item,
                                                              engine::Vector2 a) const {
    return ScrollUtils::IsOnTheLeftOfViewport(item, a);
}

bool HorizontalScrollView::IsPartiallyVisibleInViewport(const ItemViewData& item, engine::Vector2 a) const {
    return ScrollUtils::IsPartiallyVisibleInViewportHorizontal(item, a, ViewportWidth());
}

int HorizontalScrollView::FindFirstItemVisibleInViewport(engine::Vector2 a) const {
    return ScrollUtils::BinarySearchOfFirstItemVisibleInViewportHorizontal(ViewsData(), a, ViewportWidth());
}

engine::Vector2 HorizontalScrollView::GetAnchoredPositionOfContentForItem(int index, float centerLine) const {
    const float width = ViewportWidth();
    const float contentWidth = ContentOrFail().GetRect().width;
    // A centerLine of 1 puts the item's centre on the left edge, 0 on the right. With width 400,
    // content 1000 and centerLine 0.5, an item at 700 gives -500; one at 900 would give -700 but
    // is held at -600, the content's end.
    return {-ScrollUtils::ClampLowFirst(
                ViewsData()[static_cast<std::size_t>(index)].Position().x - (1.0f - centerLine) * width, 0.0f,
                contentWidth - width),
            0.0f};
}

void HorizontalScrollView::UpdateItemsRelativePosition() {
    UpdateRelativePositions(0);
}

}  // namespace ui
