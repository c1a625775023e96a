// A polyline drawn in the world pass: points in local or world space, a width that runs from the
// start width to the end width, an optional closed loop, and a colour. The debug outline of a
// tap circle is one (30 points on a unit circle, scaled with the collider).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Vector3.h"

namespace engine {

class LineRenderer : public ListedWhileEnabled<LineRenderer> {
public:
    const std::vector<Vector3>& Positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    float StartWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float EndWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool value) { useWorldSpace_ = value; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Points on a circle of radius 1 around the origin, the first at the top, going clockwise.
    static std::vector<Vector3> CirclePoints(int count);

private:
    std::vector<Vector3> positions_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    bool loop_ = false;
    bool useWorldSpace_ = true;
    Color color_ = Color::White();
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
