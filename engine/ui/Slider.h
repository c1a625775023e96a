// A value between a minimum and a maximum, kept clamped (and rounded with whole numbers). A
// press or drag on the slider's rectangle sets the value from the pointer's position along it;
// the fill image, if set, shows the normalized value. Changes raise the value-changed event
// unless made with `SetValueWithoutNotify`.
#pragma once

#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return min_; }
    void SetMinValue(float value);
    float MaxValue() const { return max_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d) { direction_ = d; }

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value mapped to 0..1 (0 when min equals max).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    AuthoredEvent<float>& OnValueChanged() { return onValueChanged_; }
    Image* FillImage() const { return fill_.Get(); }
    void SetFillImage(Image* image) { fill_ = image; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateFromPointer(const PointerEventData& eventData);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    Ref<Image> fill_;
    AuthoredEvent<float> onValueChanged_;
};

}  // namespace engine
