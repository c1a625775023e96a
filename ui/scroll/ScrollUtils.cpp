/*
 * Halves an index range until it meets an item overlapping the viewport, with one search serving
 * both axes through two predicates. The items must already be sorted by position along the axis.
 */
#include "ui/scroll/ScrollUtils.h"

namespace ui {
namespace {

template <class Visible, class PastStart>
int Bisect(const std::vector<ItemViewData>& items, Visible visible, PastStart pastStart) {
    int low = 0;
    int high = static_cast<int>(items.size()) - 1;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        const ItemViewData& item = items[static_cast<std::size_t>(middle)];
        // Any hit ends the search: with ten items 100 high from 0 and a window of 250 to 550, item
        // 4 is returned although item 2 overlaps too.
        if (visible(item)) {
            return middle;
        }
        // An unseen item centred past the window's start lies wholly beyond its end, so only lower
        // indices can match.
        if (pastStart(item)) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return -1;
}

}  // namespace

int ScrollUtils::BinarySearchOfFirstItemVisibleInViewportVertical(const std::vector<ItemViewData>& items,
                                                                  engine::Vector2 a, float height) {
    return Bisect(
        items,
        [&](const ItemViewData& item) { return IsPartiallyVisibleInViewportVertical(item, a, height); },
        [&](const ItemViewData& item) { return item.Position().y > a.y; });
}

int ScrollUtils::BinarySearchOfFirstItemVisibleInViewportHorizontal(const std::vector<ItemViewData>& items,
                                                                    engine::Vector2 a, float width) {
    return Bisect(
        items,
        [&](const ItemViewData& item) { return IsPartiallyVisibleInViewportHorizontal(item, a, width); },
        [&](const ItemViewData& item) { return item.Position().x > -a.x; });
}

}  // namespace ui
