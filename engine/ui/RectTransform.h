// The rectangle of a UI element, placed inside its parent's rectangle. Anchors (normalized
// points of the parent's rectangle) give a reference area; the size delta adds to its size and
// the anchored position moves the pivot from the anchors' pivot-weighted point. Offsets are the
// same placement told as the distances of the lower-left and upper-right corners from their
// anchors. The result is written into the object's transform (local x, y; z is kept) whenever a
// value changes and when the canvas lays out its tree, so world corners follow. A root canvas
// sizes its own rectangle to the screen.
//
// The anchored position and the transform's local x, y are one value told two ways: a write of
// the local or world position (a move tween, say) and a reparenting that keeps the world position
// set the anchored position to the local position less the anchors' reference point, so both
// reads agree at once and a later layout keeps the place. A reparenting that keeps the local
// values keeps the anchored position instead and places the element in its new parent.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Canvas;
class CanvasGroup;
class CutoutMask;
class Graphic;
class GraphicRaycaster;
class Mask;
class RectMask2D;

class RectTransform : public Component, private detail::TransformPlacementHook {
public:
    RectTransform();
    ~RectTransform() override;

    // The UI components on the same object, each registered by itself when it is created, so
    // the raycaster's walk over the tree needs no type queries. A slot holds the first live one.
    struct Parts {
        Ref<Graphic> graphic;
        Ref<Canvas> canvas;
        Ref<CanvasGroup> group;
        Ref<GraphicRaycaster> raycaster;
        Ref<RectMask2D> rectMask;
        Ref<Mask> mask;
        Ref<CutoutMask> cutout;
    };
    const Parts& UiParts() const { return parts_; }
    template <class T>
    static void AttachPart(T& part, Ref<T> Parts::*slot) {
        RectTransform& rect = Of(part.GetGameObject());
        if (!(rect.parts_.*slot).IsAlive()) {
            rect.parts_.*slot = Ref<T>(&part);
        }
    }

    // The rectangle component of an object, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // Sets every placement value with one refresh of the tree.
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                      Vector2 anchoredPosition);
    // Fills the parent exactly: anchors (0,0)-(1,1), size delta and offsets zero.
    void SetFullScreenAnchors();
    // Anchors and pivot at one point with the given size, the usual fixed-size element.
    void SetFixed(Vector2 anchor, Vector2 size, Vector2 anchoredPosition = {});

    // The rectangle in the object's local space (origin at the pivot).
    Rect GetRect() const;
    // The same for a given parent rectangle, for walks that already know it.
    Rect RectIn(const Rect& parentRect) const;
    // The parent's rectangle in the parent's local space; empty without a parent rectangle.
    Rect ParentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Axis-aligned world rectangle around the corners (for overlay canvases, screen pixels).
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vector2 point) const;

    // Writes the placement into the transform and then into every child rectangle.
    void Refresh();

    // Counts changes that can alter a canvas layout (rectangle values, layout and scaler
    // settings), leaving out the changes a layout pass makes itself; a canvas lays out again only
    // when it or the hierarchy version moved.
    static std::uint64_t LayoutChanges();
    // Called by everything whose settings a layout reads.
    static void MarkLayoutChanged();
    // True when the object has no parent rectangle (a root canvas places it).
    bool IsRoot() const;

private:
    friend class Canvas;
    friend class GraphicRaycaster;
    void RefreshSelf();
    // Refresh without counting a change again for every element below.
    void RefreshTree();
    // Every change of a rectangle value, those of layout passes included; cached rectangles are
    // current while it and the hierarchy version stand still.
    static std::uint64_t RectChanges();
    static void BeginLayoutPass();
    static void EndLayoutPass();

    mutable Rect rect_;
    mutable std::uint64_t rectAt_ = ~std::uint64_t{0};
    mutable std::uint64_t rectHierarchyAt_ = ~std::uint64_t{0};
    // The point of the parent's rectangle the anchored position is measured from.
    Vector2 ReferencePoint() const;
    void OnLocalPositionWritten() override;
    void OnParentChangedKeepingLocal() override;

    Parts parts_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_;
};

}  // namespace engine
