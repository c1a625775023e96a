// A UI canvas: the root of a tree of UI elements drawn as a screen-space overlay. A root canvas
// covers the screen: its rectangle is the screen size divided by the scale factor (from a
// canvas scaler on the same object, 1 without one) and its transform is placed so that a UI
// element's world position is its screen-pixel position. A canvas under another one is nested:
// it shares its root's space and sort order unless it overrides sorting.
//
// The enabled flag hides the canvas (and every canvas under it) from drawing and raycasts
// without deactivating its object, so its components keep running.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    bool IsRootCanvas() const;
    Canvas* ParentCanvas() const;
    Canvas& RootCanvas();
    // Enabled, active, and no canvas above it disabled.
    bool IsVisible() const;

    // Draw order against other canvases: a higher order draws above. A nested canvas uses its
    // parent's unless it overrides sorting.
    int SortingOrder() const;
    int OwnSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    float ScaleFactor() const;
    // Sprite pixels per canvas unit: a sliced or tiled image draws the border and tiles of a sprite
    // with this many pixels per unit at their pixel size (a sprite with twice as many, at half).
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value > 0.0f ? value : 100.0f; }
    RectTransform& GetRectTransform();

    // Sizes a root canvas to the screen and refreshes the rectangles of its tree (layout groups
    // first). Raycasts and the event system call it once per frame; code may call it after
    // moving elements around within a frame.
    void UpdateLayout();
    // Lays the root canvas out at most once per frame (and whenever the screen size changed), and
    // only when something its layout reads changed since the last layout.
    void EnsureLayout();
    static void ForceUpdateCanvases();
    // Enabled canvases in enabling order.
    static std::vector<Canvas*> AllCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    bool NeedsLayout();

    long long laidOutFrame_ = -1;
    std::uint64_t laidOutChanges_ = ~std::uint64_t{0};
    std::uint64_t laidOutHierarchy_ = ~std::uint64_t{0};
    std::uint64_t laidOutStamp_ = ~std::uint64_t{0};
    int laidOutWidth_ = 0;
    int laidOutHeight_ = 0;
};

}  // namespace engine
