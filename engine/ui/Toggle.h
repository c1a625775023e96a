// An on/off control: a click flips it and raises the value-changed event with the new value;
// `SetIsOnWithoutNotify` changes it silently. The checkmark graphic, if set, is enabled while on.
#pragma once

#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    AuthoredEvent<bool>& OnValueChanged() { return onValueChanged_; }
    Graphic* Checkmark() const { return checkmark_.Get(); }
    void SetCheckmark(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool value, bool notify);

    bool isOn_ = false;
    Ref<Graphic> checkmark_;
    AuthoredEvent<bool> onValueChanged_;
};

}  // namespace engine
