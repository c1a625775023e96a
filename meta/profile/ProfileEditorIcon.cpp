/*
 * Holds one cell's icon and highlight and passes its click to the owner, which decides the
 * selection: Click itself never changes the highlight, and without a callback it does nothing.
 */
#include "meta/profile/ProfileEditorIcon.h"

namespace meta {

void ProfileEditorIcon::Initialize(Callback onClicked, IconPointer profileIcon, bool isSelected) {
    onClicked_ = std::move(onClicked);
    profileIcon_.SetValue(std::move(profileIcon));
    isSelected_.SetValue(isSelected);
}

void ProfileEditorIcon::Click() {
    if (onClicked_) {
        onClicked_(*this);
    }
}

void ProfileEditorIcon::GatherObservableProperties() {
    AddObservableProperty("ProfileIcon", profileIcon_);
    AddObservableProperty("IsSelected", isSelected_);
}

void ProfileEditorIcon::GatherBindableMethods() {
    AddBindableMethod("Click", [this] { Click(); });
}

}  // namespace meta
