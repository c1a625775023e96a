#include "app/settings/SettingButton.h"

namespace app {

// A button destroyed before it woke gets no OnDestroy; the tie must not outlive it either way.
SettingButton::~SettingButton() {
    subscription_.Dispose();
}

void SettingButton::Construct(engine::ReactiveProperty<bool>& isActive) {
    subscription_.Clear();
    subscription_.Add(isActive.Subscribe([this](const bool& value) { active_.SetValue(value); }));
    subscription_.Add(active_.Subscribe([&isActive](const bool& value) { isActive.SetValue(value); }));
}

void SettingButton::InvertActive() {
    active_.SetValue(!active_.Value());
}

void SettingButton::GatherObservableProperties() {
    AddObservableProperty(IS_ACTIVE, active_);
}

void SettingButton::GatherBindableMethods() {
    AddBindableMethod(INVERT_ACTIVE, [this] { InvertActive(); });
}

void SettingButton::OnDestroy() {
    subscription_.Dispose();
    ui::UIWidget::OnDestroy();
}

}  // namespace app
