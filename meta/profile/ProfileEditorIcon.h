// The view model of one icon cell of the profile editor: the icon it shows, its highlight and
// the callback its click runs. Keys: "ProfileIcon", "IsSelected" (observables), "Click" (method).
#pragma once

#include <functional>

#include "engine/reactive/ReactiveProperty.h"
#include "meta/profile/IProfileIconGenerator.h"
#include "ui/binding/BaseViewModel.h"

namespace meta {

class ProfileEditorIcon : public ui::BaseViewModel {
    ENGINE_TYPE_NAME(ProfileEditorIcon)
public:
    using Callback = std::function<void(ProfileEditorIcon&)>;

    void Initialize(Callback onClicked, IconPointer profileIcon, bool isSelected);
    void SetSelected(bool selected) { isSelected_.SetValue(selected); }
    void Click();

    const engine::IReadOnlyReactiveProperty<IconPointer>& ProfileIcon() const { return profileIcon_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsSelected() const { return isSelected_; }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    engine::ReactiveProperty<IconPointer> profileIcon_;
    engine::ReactiveProperty<bool> isSelected_{false};
    Callback onClicked_;
};

}  // namespace meta
