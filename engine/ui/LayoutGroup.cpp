/*
 * Lays out active child rectangles in one row or column. A single routine serves both directions
 * by mapping width and height to an along axis and a cross axis: it first settles every child's
 * size and the total length, then walks a running position through the children. A child keeps its
 * current size on an axis unless both control and force-expand are set for it. Positions run right
 * and down from the parent's top-left corner until Place turns them into anchored ones.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.GetChild(i);
        if (child.ActiveSelf()) {
            if (auto* rect = child.GetComponent<RectTransform>()) {
                children.push_back(rect);
            }
        }
    }
    return children;
}

Vector2 LayoutGroup::AlignmentFactors() const {
    // Relies on the anchors being numbered row by row, three to a row: index 5 gives x 1.0 and y
    // 0.5.
    auto index = static_cast<int>(alignment_);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) {
    Vector2 pivot = child.Pivot();
    // The anchored y axis points up, hence the minus. A 100 by 40 child with a centred pivot at x
    // 10, y 20 gets the anchored position (60, -40).
    child.SetFixed(Vector2{0.0f, 1.0f}, size,
                   Vector2{x + pivot.x * size.x, -(y + (1.0f - pivot.y) * size.y)});
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
    std::vector<RectTransform*> children = Children();
    if (children.empty()) {
        return;
    }
    const RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    Rect r = own->GetRect();
    RectOffset pad = Padding();
    Vector2 inner{r.width - pad.left - pad.right, r.height - pad.top - pad.bottom};
    float along = vertical_ ? inner.y : inner.x;
    float across = vertical_ ? inner.x : inner.y;
    bool controlAlong = vertical_ ? controlHeight_ : controlWidth_;
    bool controlAcross = vertical_ ? controlWidth_ : controlHeight_;
    bool expandAlong = vertical_ ? expandHeight_ : expandWidth_;
    bool expandAcross = vertical_ ? expandWidth_ : expandHeight_;
    auto count = static_cast<float>(children.size());
    // Three children in a length of 320 with spacing 10 get (320 - 20) / 3 = 100 each. The early
    // return on an empty list keeps count at 1 or more.
    float share = (along - spacing_ * (count - 1.0f)) / count;

    std::vector<Vector2> sizes;
    float total = 0.0f;
    for (RectTransform* child : children) {
        Vector2 size = child->GetRect().Size();
        float a = vertical_ ? size.y : size.x;
        float c = vertical_ ? size.x : size.y;
        if (controlAlong && expandAlong) {
            a = std::max(0.0f, share);
        }
        if (controlAcross && expandAcross) {
            c = across;
        }
        sizes.push_back(vertical_ ? Vector2{c, a} : Vector2{a, c});
        total += a;
    }
    total += spacing_ * (count - 1.0f);
    Vector2 align = AlignmentFactors();
    float offset = (along - total) * (vertical_ ? align.y : align.x);
    // Children longer than the free length start at the padding edge and overflow at the far end,
    // whatever the alignment. The cross offset below has no such clamp, so a centred child that is
    // too wide overhangs both sides.
    float pos = (vertical_ ? pad.top : pad.left) + std::max(0.0f, offset);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vector2 size = sizes[i];
        float c = vertical_ ? size.x : size.y;
        float crossOffset = (across - c) * (vertical_ ? align.x : align.y);
        if (vertical_) {
            Place(*children[i], pad.left + crossOffset, pos, size);
            pos += size.y + spacing_;
        } else {
            Place(*children[i], pos, pad.top + crossOffset, size);
            pos += size.x + spacing_;
        }
    }
}

}  // namespace engine
