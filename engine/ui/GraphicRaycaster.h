// Finds the UI graphics under a screen point on its canvas. It answers for the graphics of its
// own canvas and of nested canvases that have no raycaster of their own; it finds nothing while
// the canvas is hidden. A graphic is hit when it is a raycast target, active and enabled, under
// groups that block raycasts, inside every rect mask and mask above it and outside the holes of
// cut-out masks, and its shape contains the point. Hits are topmost first: later in the
// hierarchy is drawn on top.
#pragma once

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

private:
    Canvas* OwnCanvas() const;
    bool ignoreReversed_ = true;
};

}  // namespace engine
