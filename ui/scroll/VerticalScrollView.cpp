/*
 * Supplies the y-axis answers for the recycling scroll view: where items lie, which are in view
 * and where the content must move to show one. The tests work in content space, where y grows
 * downwards from the top, and mostly delegate to ScrollUtils with the current viewport height.
 * Scrolling to an end either sets the normalized position at once or goes through ScrollToItem.
 */
#include "ui/scroll/VerticalScrollView.h"

#include <cmath>

#include "ui/scroll/ScrollUtils.h"

namespace ui {
int VerticalScrollView::FindClosestItemToCenter() const {
    engine::RectTransform* content = Content();
    if (content == nullptr) {
        return -1;
    }
    // The viewport's middle in content space: an anchored y of 200 and a height of 600 give 500.
    return ClosestTo(content->AnchoredPosition().y + ViewportHeight() / 2.0f, 1);
}

void VerticalScrollView::InitViewsData() {
    LayOut(1);
}

bool VerticalScrollView::IsMovingForward(engine::Vector2 delta) const {
    return delta.y > 0.0f;
}

bool VerticalScrollView::IsFastScrolling(engine::Vector2 delta) const {
    // The sign is dropped so both directions count, and exactly two viewport heights is not yet
    // fast.
    return std::fabs(delta.y) > 2.0f * ViewportHeight();
}

engine::Vector2 VerticalScrollView::CalculateItemPositionInContent(const ItemViewData& item) const {
    // Turns a distance from the top into an upward offset from the content's middle: in a content
    // 1000 high, 50 becomes 450 and 950 becomes -450.
    return {0.0f, ContentRect().height / 2.0f - item.Position().y};
}

bool VerticalScrollView::IsOutOfViewportInForwardDirection(const ItemViewData& item,
                                                           engine::Vector2 a) const {
    return ScrollUtils::IsBelowOfViewport(item, a, ViewportHeight());
}

bool VerticalScrollView::IsOutOfViewportInBackwardDirection(const ItemViewData& item,
                                                            engine::Vector2 a) const {
    return ScrollUtils::IsAboveOfViewport(item, a);
}

bool VerticalScrollView::IsPartiallyVisibleInViewport(const ItemViewData& item, engine::Vector2 a) const {
    return ScrollUtils::IsPartiallyVisibleInViewportVertical(item, a, ViewportHeight());
}

int VerticalScrollView::FindFirstItemVisibleInViewport(engine::Vector2 a) const {
    return ScrollUtils::BinarySearchOfFirstItemVisibleInViewportVertical(ViewsData(), a, ViewportHeight());
}

engine::Vector2 VerticalScrollView::GetAnchoredPositionOfContentForItem(int index, float centerLine) const {
    const float height = ViewportHeight();
    const float contentHeight = ContentOrFail().GetRect().height;
    // A centerLine of 0 puts the item's centre on the viewport's bottom edge and 1 on its top
    // edge. At 0.5, an item at 1000 in a viewport 600 high gives 700, before clamping to the
    // scroll range. The index is not checked here, so it must be valid.
    return {0.0f, ScrollUtils::ClampLowFirst(ViewsData()[static_cast<std::size_t>(index)].Position().y -
                                                 (1.0f - centerLine) * height,
                                             0.0f, contentHeight - height)};
}

void VerticalScrollView::UpdateItemsRelativePosition() {
    UpdateRelativePositions(1);
}

void VerticalScrollView::ScrollToBottom() {
    // Normalized y runs opposite to anchored y: 0 is the bottom and 1 the top.
    SetNormalizedPosition({0.0f, 0.0f});
}

void VerticalScrollView::ScrollToTop() {
    SetNormalizedPosition({0.0f, 1.0f});
}

void VerticalScrollView::ScrollToBottom(float duration, std::optional<engine::AnimationCurve> curve,
                                        std::function<void()> onComplete) {
    ScrollToItem(ItemsCount() - 1, duration, std::move(curve), std::move(onComplete));
}

void VerticalScrollView::ScrollToTop(float duration, std::optional<engine::AnimationCurve> curve,
                                     std::function<void()> onComplete) {
    ScrollToItem(0, duration, std::move(curve), std::move(onComplete));
}

}  // namespace ui
