// A toggle for one of the player's switches (music or sound). `Construct` ties the switch and the
// button's own `IsActive` together in both directions; since reactive values notify only on a
// change, one exchange settles them. `InvertActive` flips the button, which flips the switch,
// which the settings service writes and applies.
//
// Keys: "IsActive" (observable), "InvertActive" (method).
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "ui/controls/VornButton.h"
#include "ui/core/UIWidget.h"

namespace app {

class SettingButton : public ui::UIWidget {
    ENGINE_TYPE_NAME(SettingButton)
public:
    static constexpr const char* IS_ACTIVE = "IsActive";
    static constexpr const char* INVERT_ACTIVE = "InvertActive";

    ~SettingButton() override;

    // Ties the button to `isActive`, replacing an earlier tie.
    void Construct(engine::ReactiveProperty<bool>& isActive);
    void InvertActive();

    const engine::IReadOnlyReactiveProperty<bool>& Active() const { return active_; }

    // Authored: the button that takes the taps.
    engine::Ref<ui::VornButton> vornButton;

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;
    void OnDestroy() override;

private:
    engine::ReactiveProperty<bool> active_{false};
    engine::CompositeDisposable subscription_;
};

}  // namespace app
