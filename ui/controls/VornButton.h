// The button of the whole UI: separate press and release events and an optional press
// animation. The click is the release: the event system sends the release to the control that
// took the press wherever the pointer is then, so a press and its release always click, except a
// release marked as a drag (a scroll area above took the press) when `disableDragging` is set.
// The interactable test (own flag and every canvas group above) runs after the selectable's own
// handling; a button made non-interactable before its release plays no release animation and
// raises no click. A press animation destroyed meanwhile is skipped.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "ui/controls/VornButtonAnimation.h"

namespace ui {

class VornButton : public engine::Selectable {
    ENGINE_TYPE_NAME(VornButton)

public:
    engine::AuthoredEvent<>& OnPressed() { return onPressed_; }
    engine::AuthoredEvent<>& OnReleased() { return onReleased_; }
    // The click event is the release event: one and the same list of listeners.
    engine::AuthoredEvent<>& OnClick() { return onReleased_; }

    VornButtonAnimation* ButtonAnimation() const { return buttonAnimation_.Get(); }
    // Authoring: `HasAnimation` follows at the next load of the stored fields.
    void SetButtonAnimation(VornButtonAnimation* animation) {
        buttonAnimation_ = engine::Ref<VornButtonAnimation>(animation);
    }
    bool DisableDragging() const { return disableDragging_; }
    void SetDisableDragging(bool value) { disableDragging_ = value; }
    bool HasAnimation() const { return hasAnimation_; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void OnAfterLoad() override;

private:
    engine::Ref<VornButtonAnimation> buttonAnimation_;
    engine::AuthoredEvent<> onPressed_;
    engine::AuthoredEvent<> onReleased_;
    bool disableDragging_ = false;
    bool hasAnimation_ = false;
};

}  // namespace ui
