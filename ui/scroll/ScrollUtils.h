// The per-axis tests of a recycling scroll view in content space, and the bisection that finds an
// item overlapping the viewport. `a` is the content's anchored position; the visible window is
// [-a.x, W - a.x] horizontally and [a.y, a.y + H] vertically. An item that only touches an edge
// overlaps.
#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "ui/scroll/ItemViewData.h"

namespace ui {

class ScrollUtils {
public:
    // Low when below it, else high when above it: a content shorter than the viewport stays at 0.
    static float ClampLowFirst(float value, float low, float high) {
        return value < low ? low : (value > high ? high : value);
    }
    // Vertical: below is ahead (later items), above is behind.
    static bool IsBelowOfViewport(const ItemViewData& item, engine::Vector2 a, float height) {
        return item.Min().y > a.y + height;
    }
    static bool IsAboveOfViewport(const ItemViewData& item, engine::Vector2 a) { return item.Max().y < a.y; }
    // Horizontal: right is ahead, left is behind.
    static bool IsOnTheRightOfViewport(const ItemViewData& item, engine::Vector2 a, float width) {
        return item.Min().x > width - a.x;
    }
    static bool IsOnTheLeftOfViewport(const ItemViewData& item, engine::Vector2 a) {
        return item.Max().x < -a.x;
    }
    static bool IsPartiallyVisibleInViewportVertical(const ItemViewData& item, engine::Vector2 a,
                                                     float height) {
        return !IsBelowOfViewport(item, a, height) && !IsAboveOfViewport(item, a);
    }
    static bool IsPartiallyVisibleInViewportHorizontal(const ItemViewData& item, engine::Vector2 a,
                                                       float width) {
        return !IsOnTheRightOfViewport(item, a, width) && !IsOnTheLeftOfViewport(item, a);
    }
    // An index overlapping the window, or -1: the lower middle of the range is tested, and the
    // search goes on below it when that item's centre lies past the window's start.
    static int BinarySearchOfFirstItemVisibleInViewportVertical(const std::vector<ItemViewData>& items,
                                                                engine::Vector2 a, float height);
    static int BinarySearchOfFirstItemVisibleInViewportHorizontal(const std::vector<ItemViewData>& items,
                                                                  engine::Vector2 a, float width);
};

}  // namespace ui
