/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a transform
 * position. Setters store their values and call Refresh, which counts the change and then walks
 * down the tree rewriting local positions. Writes of the local position arrive through the
 * placement hook and are turned back into an anchored position. GetRect works lazily, recursing up
 * through the parents and caching against a change counter shared by all elements, so a change
 * must be counted before a rectangle is read.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::uint64_t rectChanges = 0;
std::uint64_t layoutChanges = 0;
// A depth rather than a flag, so layout passes may nest; each begin needs its end, or layout
// changes stop being counted.
int layoutPasses = 0;
}  // namespace

std::uint64_t RectTransform::LayoutChanges() {
    return layoutChanges;
}

void RectTransform::MarkLayoutChanged() {
    // Cached rectangles must go stale even inside a layout pass, but the pass's own writes must
    // not ask for another layout, so only this counter moves there.
    ++rectChanges;
    if (layoutPasses == 0) {
        ++layoutChanges;
    }
}

std::uint64_t RectTransform::RectChanges() {
    return rectChanges;
}

void RectTransform::BeginLayoutPass() {
    ++layoutPasses;
}

void RectTransform::EndLayoutPass() {
    --layoutPasses;
}

RectTransform::RectTransform() {
    GetTransform().SetPlacementHook(this);
}

RectTransform::~RectTransform() {
    Transform& t = GetTransform();
    // Clears the hook only while it is still this object, so a hook installed later by another
    // stays connected.
    if (t.PlacementHook() == this) {
        t.SetPlacementHook(nullptr);
    }
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Refresh();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Refresh();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Refresh();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Refresh();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Refresh();
}

Vector2 RectTransform::OffsetMin() const {
    // With size delta 100, pivot 0.5 and anchored position 20, the offsets are -30 and 70.
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1.0f, 1.0f} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves one corner and keeps the other. From offsets -50 and 50 with pivot 0.5, setting the
    // minimum to -30 gives change 20, size 80 and position 10, so the maximum is still 10 + 40 =
    // 50.
    Vector2 change = v - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2::Scale(change, Vector2{1.0f, 1.0f} - pivot_);
    Refresh();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vector2::Scale(change, pivot_);
    Refresh();
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                                 Vector2 anchoredPosition) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = anchoredPosition;
    Refresh();
}

void RectTransform::SetFullScreenAnchors() {
    anchorMin_ = Vector2{0.0f, 0.0f};
    anchorMax_ = Vector2{1.0f, 1.0f};
    sizeDelta_ = Vector2{};
    anchoredPosition_ = Vector2{};
    Refresh();
}

void RectTransform::SetFixed(Vector2 anchor, Vector2 size, Vector2 anchoredPosition) {
    // Equal anchors span none of the parent, so the size delta is the element's whole size.
    anchorMin_ = anchorMax_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = anchoredPosition;
    Refresh();
}

bool RectTransform::IsRoot() const {
    GameObject* parent = GetGameObject().Parent();
    return parent == nullptr || parent->GetComponent<RectTransform>() == nullptr;
}

Rect RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr) {
        return {};
    }
    const RectTransform* rect = parent->GetComponent<RectTransform>();
    return rect != nullptr ? rect->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    // Both stamps start at the largest value, so the first call computes. ParentRect calls GetRect
    // on the parent, which brings stale ancestors up to date first.
    if (rectAt_ != rectChanges || rectHierarchyAt_ != GameObject::HierarchyVersion()) {
        rect_ = RectIn(ParentRect());
        rectAt_ = rectChanges;
        rectHierarchyAt_ = GameObject::HierarchyVersion();
    }
    return rect_;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // Anchors 0 and 1 in a parent 200 wide with size delta -20 give 180; with pivot 0.5 the
    // rectangle starts at x -90.
    Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, parent.Size()) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint() const {
    Rect parent = ParentRect();
    Vector2 lo = parent.Position() + Vector2::Scale(anchorMin_, parent.Size());
    Vector2 hi = parent.Position() + Vector2::Scale(anchorMax_, parent.Size());
    return lo + Vector2::Scale(hi - lo, pivot_);
}

void RectTransform::RefreshSelf() {
    if (IsRoot()) {
        return;
    }
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    Vector2 p = ReferencePoint() + anchoredPosition_;
    t.SetLocalPositionFromLayout(Vector3{p.x, p.y, local.z});
}

void RectTransform::OnLocalPositionWritten() {
    MarkLayoutChanged();
    if (IsRoot()) {
        return;
    }
    Vector3 local = GetTransform().LocalPosition();
    // The inverse of RefreshSelf: local x 30 with the reference point at 10 gives 20. Children
    // need no rewrite, since their positions are relative and this rectangle's size is unchanged.
    anchoredPosition_ = Vector2{local.x, local.y} - ReferencePoint();
}

void RectTransform::OnParentChangedKeepingLocal() {
    Refresh();
}

void RectTransform::Refresh() {
    // Must precede the walk, or ReferencePoint would read rectangles cached before the change.
    MarkLayoutChanged();
    RefreshTree();
}

void RectTransform::RefreshTree() {
    RefreshSelf();
    GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        // A child without a RectTransform ends the walk on its branch; rectangles further down
        // count as roots of their own.
        if (auto* child = object.GetChild(i).GetComponent<RectTransform>()) {
            child->RefreshTree();
        }
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetRect();
    const Transform& t = GetTransform();
    Matrix4x4 m = t.LocalToWorldMatrix();
    return {m.MultiplyPoint3x4(Vector3{r.XMin(), r.YMin(), 0.0f}),
            m.MultiplyPoint3x4(Vector3{r.XMin(), r.YMax(), 0.0f}),
            m.MultiplyPoint3x4(Vector3{r.XMax(), r.YMax(), 0.0f}),
            m.MultiplyPoint3x4(Vector3{r.XMax(), r.YMin(), 0.0f})};
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    const Transform& t = GetTransform();
    // The point is given this element's own world z, and only local x and y are compared.
    Vector3 local = t.InverseTransformPoint(Vector3{point.x, point.y, t.Position().z});
    Rect r = GetRect();
    // Edges count as inside on all sides, so a point on the border of two touching elements hits both.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace engine
