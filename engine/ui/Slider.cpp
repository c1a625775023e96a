/*
 * The stored value is written only in `Set`, which clamps it, refreshes the fill image and then
 * raises the event. The setters for the value, the limits and whole numbers all call it. A press
 * or drag is turned into a fraction of the rectangle, and `SetNormalizedValue` maps that fraction
 * onto the range.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float value) const {
    // Sorting the bounds first keeps the range valid when the minimum is above the maximum.
    float v = Mathf::Clamp(value, Mathf::Min(min_, max_), Mathf::Max(min_, max_));
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::SetMinValue(float value) {
    min_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    max_ = value;
    // The current value goes through the new range: at 8, lowering the maximum to 5 stores 5 and
    // notifies listeners.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    return Mathf::Approximately(min_, max_) ? 0.0f : Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(min_, max_, value));
}

void Slider::Set(float value, bool notify) {
    float clamped = ClampValue(value);
    bool changed = clamped != value_;
    // Stored before the fill and the event, because `NormalizedValue` reads it and listeners may
    // too.
    value_ = clamped;
    // Refreshed even when the value is unchanged, since a new limit moves the fraction: 5 fills
    // 0.5 of 0..10 but 0.25 of 0..20.
    if (Image* fill = fill_.Get()) {
        fill->SetFillAmount(NormalizedValue());
    }
    if (changed && notify) {
        onValueChanged_.Invoke(value_);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Transform& t = GetTransform();
    Vector3 local =
        t.InverseTransformPoint(Vector3{eventData.position.x, eventData.position.y, t.Position().z});
    Rect r = rect->GetRect();
    bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    float size = horizontal ? r.width : r.height;
    // A rectangle with no extent along the slider would divide by zero below, so the value is left
    // alone.
    if (size <= 0.0f) {
        return;
    }
    float n = horizontal ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    // The fraction is measured from the left or bottom; a press at 0.25 of the width becomes 0.75
    // for right to left.
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) {
        n = 1.0f - n;
    }
    SetNormalizedValue(Mathf::Clamp01(n));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsActiveAndEnabled() && IsInteractable()) {
        UpdateFromPointer(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        UpdateFromPointer(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

}  // namespace engine
