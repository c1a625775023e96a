// Arranges the active child rectangles of this element. The canvas runs the arrangement when it
// lays out its tree; code may call `ArrangeChildren` directly. Children are anchored at the
// top-left corner and placed in sibling order inside the padding, with the spacing between
// them; along the cross axis they are aligned by the child alignment. With child control the
// group also sets the children's size (an equal share of the free length when force-expanded).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Behaviour {
public:
    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset padding) {
        padding_ = padding;
        RectTransform::MarkLayoutChanged();
    }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment) {
        alignment_ = alignment;
        RectTransform::MarkLayoutChanged();
    }

    virtual void ArrangeChildren() = 0;

protected:
    // Active child rectangles in sibling order.
    std::vector<RectTransform*> Children() const;
    // Alignment along x (0 left, 0.5 centre, 1 right) and y (0 top, 0.5 middle, 1 bottom).
    Vector2 AlignmentFactors() const;
    // Places a child with its top-left corner at (x, y) below the top-left of the padding box.
    static void Place(RectTransform& child, float x, float y, Vector2 size);

private:
    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

// A row (horizontal) or column (vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) {
        spacing_ = spacing;
        RectTransform::MarkLayoutChanged();
    }
    bool ChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool value) {
        controlWidth_ = value;
        RectTransform::MarkLayoutChanged();
    }
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool value) {
        controlHeight_ = value;
        RectTransform::MarkLayoutChanged();
    }
    bool ChildForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool value) {
        expandWidth_ = value;
        RectTransform::MarkLayoutChanged();
    }
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool value) {
        expandHeight_ = value;
        RectTransform::MarkLayoutChanged();
    }

    void ArrangeChildren() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
    float spacing_ = 0.0f;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool expandWidth_ = false;
    bool expandHeight_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
