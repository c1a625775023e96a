// Finds the UI graphics under a screen point on its canvas. It answers for the graphics of its
// own canvas and of nested canvases that have no raycaster of their own; it finds nothing while
// the canvas is hidden. A graphic is hit when it is a raycast target, active and enabled, under
// groups that block raycasts, inside every rect mask and mask above it and outside the holes of
// cut-out masks, and its shape contains the point. Hits are topmost first: later in the
// hierarchy is drawn on top.
//
// The walk keeps, for each element it reached, the screen box around the rectangles of its subtree
// and the number of graphics in it, and skips a subtree whose box misses the point. The boxes are
// rebuilt when the hierarchy (activation and enabling included), a rectangle or the placement of a
// UI transform changed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
public:
    GraphicRaycaster();
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    bool IsOverlay() const override { return true; }
    int SortOrderPriority() const override;

    bool IgnoreReversedGraphics() const { return ignoreReversed_; }
    void SetIgnoreReversedGraphics(bool value) { ignoreReversed_ = value; }

    // One element of the cached walk, in the walk's order.
    struct Node {
        float minX, minY, maxX, maxY;  // around the subtree's rectangles; empty when it cannot be hit
        std::uint32_t end;             // one past the subtree's last node
        int graphics;                  // graphics the walk counts in the subtree
    };

private:
    Canvas* OwnCanvas() const;
    bool ignoreReversed_ = true;
    std::vector<Node> nodes_;
    const GameObject* nodesRoot_ = nullptr;
    std::uint64_t nodesHierarchy_ = ~std::uint64_t{0};
    std::uint64_t nodesRects_ = ~std::uint64_t{0};
    std::uint64_t nodesPlacements_ = ~std::uint64_t{0};
};

}  // namespace engine
