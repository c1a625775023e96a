/*
 * Moves a content rectangle by writing its anchored position, with limits worked out in the
 * viewport's local space. The drag handlers compute a target from where the drag began, the wheel
 * adds a step, and LateUpdate measures drag speed, then coasts, springs back or clamps once the
 * drag ends. CalculateOffset supplies the correction for each of these, and SetContentPosition is
 * the common way out, holding disabled axes still. NotifyIfMoved compares the result with the last
 * position it saw and raises the event.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// How far content dragged `overStretch` past an edge is drawn out, for a view of `viewSize`.
float RubberDelta(float overStretch, float viewSize) {
    // An empty view would otherwise cause a division by zero below.
    if (overStretch == 0.0f || viewSize <= 0.0f) {
        return 0.0f;
    }
    // The stretch grows ever more slowly and stays below the view size: 100 past the edge of a 200
    // view gives (1 - 1 / 1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretch);
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    // Forgetting the old position makes the next call record a baseline, so swapping the content
    // raises no event by itself.
    hasPrevious_ = false;
    NotifyIfMoved();
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
    RectTransform* view = Viewport();
    if (view == nullptr) {
        return {};
    }
    Rect r = view->GetRect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
    RectTransform* content = content_.Get();
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return {};
    }
    // Starts inside out, so the first corner replaces both ends.
    Bounds2 b{{Mathf::Infinity, Mathf::Infinity}, {Mathf::NegativeInfinity, Mathf::NegativeInfinity}};
    for (const Vector3& corner : content->GetWorldCorners()) {
        Vector3 local = view->GetTransform().InverseTransformPoint(corner);
        b.min = Vector2::Min(b.min, Vector2{local.x, local.y});
        b.max = Vector2::Max(b.max, Vector2{local.x, local.y});
    }
    // Content smaller than the view behaves as if it were the view's size, grown about its pivot.
    Bounds2 view2 = ViewBounds();
    Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = axis == 0 ? b.min.x : b.min.y;
        float& hi = axis == 0 ? b.max.x : b.max.y;
        float viewSize = axis == 0 ? view2.Size().x : view2.Size().y;
        // Content 60 high in a view of 100 with pivot y 1 grows by 40, all of it downwards, so
        // short content rests against the top. With pivot 0.5 it would grow 20 each way and rest
        // in the middle.
        float grow = viewSize - (hi - lo);
        if (grow > 0.0f) {
            float p = axis == 0 ? pivot.x : pivot.y;
            lo -= grow * p;
            hi += grow * (1.0f - p);
        }
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted) {
        return offset;
    }
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    Vector2 lo = content.min + delta;
    Vector2 hi = content.max + delta;
    // The content bounds are at least as large as the view, so at most one edge per axis can leave
    // a gap and one branch is enough. View 0 to 100 with content 0 to 300 moved by 20 leaves a gap
    // at the left, giving -20.
    if (horizontal_) {
        if (lo.x > view.min.x) {
            offset.x = view.min.x - lo.x;
        } else if (hi.x < view.max.x) {
            offset.x = view.max.x - hi.x;
        }
    }
    if (vertical_) {
        if (hi.y < view.max.y) {
            offset.y = view.max.y - hi.y;
        } else if (lo.y > view.min.y) {
            offset.y = view.min.y - lo.y;
        }
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float vMin = axis == 0 ? view.min.x : view.min.y;
        float cMin = axis == 0 ? content.min.x : content.min.y;
        float hidden = (axis == 0 ? content.Size().x - view.Size().x : content.Size().y - view.Size().y);
        // View 0 to 100 over content -50 to 250 hides 200, so the value is 50 / 200 = 0.25. With
        // nothing hidden there is no range to divide by, and the answer is just 1 or 0.
        float value = hidden > 1e-4f ? (vMin - cMin) / hidden : (vMin > cMin ? 1.0f : 0.0f);
        (axis == 0 ? result.x : result.y) = value;
    }
    return result;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    Bounds2 view = ViewBounds();
    Bounds2 bounds = ContentBounds();
    float hidden = axis == 0 ? bounds.Size().x - view.Size().x : bounds.Size().y - view.Size().y;
    float vMin = axis == 0 ? view.min.x : view.min.y;
    float cMin = axis == 0 ? bounds.min.x : bounds.min.y;
    // Solves NormalizedPosition for the content's minimum: 0.25 with 200 hidden and the view
    // starting at 0 puts it at -50. The value is not limited to 0..1 here.
    float newMin = vMin - value * hidden;
    float move = newMin - cMin;
    // Moves too small to matter return early, without a write or an event.
    if (std::fabs(move) < 1e-4f) {
        return;
    }
    Vector2 p = content->AnchoredPosition();
    (axis == 0 ? p.x : p.y) += move;
    SetContentPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedAxis(0, value);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedAxis(1, value);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    Vector2 current = content->AnchoredPosition();
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
    }
    // Called even when nothing was written, since other code may have moved the content since the
    // last check.
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    Vector2 position = content->AnchoredPosition();
    if (hasPrevious_ && position == previousPosition_) {
        return;
    }
    bool first = !hasPrevious_;
    hasPrevious_ = true;
    // Stored before the event is raised, so a listener that sets the position again is compared
    // with the new value and does not repeat the event for the same place.
    previousPosition_ = position;
    if (!first) {
        onValueChanged_.Invoke(NormalizedPosition());
    }
}

Vector2 ScrollRect::LocalPointInViewport(Vector2 screen) const {
    RectTransform* view = Viewport();
    if (view == nullptr) {
        return screen;
    }
    const Transform& t = view->GetTransform();
    Vector3 local = t.InverseTransformPoint(Vector3{screen.x, screen.y, t.Position().z});
    return {local.x, local.y};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    (void)eventData;
    // Stops coasting content before any drag begins.
    velocity_ = Vector2{};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* content = content_.Get();
    if (content == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // From the press, so the content stays under the finger instead of lagging by the threshold.
    pointerStart_ = LocalPointInViewport(eventData.pressPosition);
    contentStart_ = content->AnchoredPosition();
    // Gives LateUpdate a starting point, so the first measured speed covers only this drag.
    lastDragPosition_ = contentStart_;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* content = content_.Get();
    if (!dragging_ || content == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    Vector2 pointer = LocalPointInViewport(eventData.position);
    // Measured from the start of the drag rather than added up per event, so a clamped or
    // stretched position does not build up error and the content meets the finger again on the way
    // back.
    Vector2 position = contentStart_ + (pointer - pointerStart_);
    // ContentBounds describes the content where it is now, so the offset is asked for the step
    // from there to the target.
    Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    if (movement_ == MovementType::Clamped) {
        position += offset;
    } else if (movement_ == MovementType::Elastic) {
        // Past an edge the content follows the finger with growing resistance.
        Bounds2 view = ViewBounds();
        // First puts the content on the edge, then gives back a reduced stretch. A finger 100 too
        // far in a 200 view has offset -100, and the content ends about 43 past the edge.
        position += offset;
        position.x -= RubberDelta(offset.x, view.Size().x);
        position.y -= RubberDelta(offset.y, view.Size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    (void)eventData;
    // The velocity is kept, and LateUpdate carries it on from the next frame.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* content = content_.Get();
    if (content == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y;  // a wheel step up shows content above
    // An area that scrolls on one axis takes whichever wheel direction is stronger, so a sideways
    // wheel still moves a vertical list.
    if (vertical_ && !horizontal_ && std::fabs(delta.x) > std::fabs(delta.y)) {
        delta.y = delta.x;
    }
    if (horizontal_ && !vertical_ && std::fabs(delta.y) > std::fabs(delta.x)) {
        delta.x = delta.y;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may overshoot here; LateUpdate pulls it back.
    if (movement_ == MovementType::Clamped) {
        position += CalculateOffset(position - content->AnchoredPosition());
    }
    SetContentPosition(position);
}

void ScrollRect::OnEnable() {
    // Takes a new baseline, so moves made while disabled raise no event.
    hasPrevious_ = false;
    NotifyIfMoved();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2{};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    // Unscaled time keeps scrolling independent of the game's time scale.
    float dt = Time::UnscaledDeltaTime();
    Vector2 position = content->AnchoredPosition();
    if (dragging_) {
        if (inertia_ && dt > 0.0f) {
            Vector2 frameVelocity = (position - lastDragPosition_) / dt;
            // Blends towards this frame's speed to smooth jitter: a frame of 0.02 s covers a fifth
            // of the difference. The cap keeps frames longer than 0.1 s from overshooting.
            velocity_ = Vector2::Lerp(velocity_, frameVelocity, Mathf::Min(1.0f, dt * 10.0f));
        }
        lastDragPosition_ = position;
    } else if (dt > 0.0f) {
        Vector2 offset = CalculateOffset(Vector2{});
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& p = axis == 0 ? position.x : position.y;
            float o = axis == 0 ? offset.x : offset.y;
            // Past an edge the spring replaces inertia on that axis. SmoothDamp updates v as well,
            // so the pull back starts from the speed the content already had.
            if (movement_ == MovementType::Elastic && o != 0.0f) {
                float target = p + o;
                p = Mathf::SmoothDamp(p, target, v, elasticity_, Mathf::Infinity, dt);
                if (std::fabs(v) < 1.0f) {
                    v = 0.0f;
                }
            } else if (inertia_) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // is 135 after one second, however many frames that took. Below 1 unit per second
                // it is set to zero, since decay alone would hardly end.
                v *= std::pow(deceleration_, dt);
                if (std::fabs(v) < 1.0f) {
                    v = 0.0f;
                }
                p += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movement_ == MovementType::Clamped) {
            Vector2 clampOffset = CalculateOffset(position - content->AnchoredPosition());
            position += clampOffset;
            // Speed into the edge is dropped per axis, so a blocked axis stops while the other
            // coasts on.
            if (clampOffset.x != 0.0f) {
                velocity_.x = 0.0f;
            }
            if (clampOffset.y != 0.0f) {
                velocity_.y = 0.0f;
            }
        }
        if (position != content->AnchoredPosition()) {
            SetContentPosition(position);
        }
    }
    // Catches positions written directly by other code. A move already reported above matches the
    // stored position and is not reported twice.
    NotifyIfMoved();
}

}  // namespace engine
