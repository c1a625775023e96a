/*
 * Runs the profile editor around two cell references: the one chosen now and the one last saved.
 * Construct builds the cells and finds the profile's own, Show goes back to the saved cell, a
 * cell's click moves the choice through SelectIcon, and Save writes name and icon to the profile
 * service and makes the choice the saved one. Construct has to come before Show and Save, since it
 * supplies the service and the cells.
 */
#include "meta/profile/ProfileEditorPopup.h"

#include "engine/base/Exceptions.h"
#include "framework/di/ContainerExtensions.h"

namespace meta {

namespace {

// Compares by keys because the profile holds its own copy of the icon, so pointers would not
// match.
bool SameKeys(const ui::IHaveIcon& a, const ui::IHaveIcon& b) {
    return a.SmallIconKey() == b.SmallIconKey() && a.LargeIconKey() == b.LargeIconKey();
}

}  // namespace

void ProfileEditorPopup::Construct(std::shared_ptr<IProfileIconGenerator> profileIconGenerator,
                                   std::shared_ptr<IProfileService> profileService,
                                   std::shared_ptr<engine::IObjectResolver> objectResolver) {
    if (profileIconGenerator == nullptr || profileService == nullptr || objectResolver == nullptr) {
        throw engine::ArgumentNullException("Failed to set up the profile editor: a dependency is missing");
    }
    profileIconGenerator_ = std::move(profileIconGenerator);
    profileService_ = std::move(profileService);
    objectResolver_ = std::move(objectResolver);
    // A repeated injection takes the new dependencies but keeps the existing cells, which would
    // otherwise be added twice.
    if (!cells_.empty()) {
        return;
    }
    if (iconTemplate_ == nullptr) {
        throw engine::InvalidOperationException(
            "Failed to set up the profile editor: the icon cell template is not set");
    }
    const auto& profile = profileService_->ProfileData();
    const std::shared_ptr<IconData> profileIcon = profile != nullptr ? profile->Icon() : nullptr;
    for (const IconPointer& icon : profileIconGenerator_->Icons()) {
        const bool isProfiles = profileIcon != nullptr && icon != nullptr && SameKeys(*icon, *profileIcon);
        engine::GameObject& object = iconTemplate_->Instantiate(iconParent_.Get());
        framework::ContainerExtensions::InjectComponents(*objectResolver_, object);
        auto* cell = object.GetComponent<ProfileEditorIcon>();
        if (cell == nullptr) {
            throw engine::InvalidOperationException(
                "Failed to set up the profile editor: the icon cell template has no ProfileEditorIcon");
        }
        cell->Initialize([this](ProfileEditorIcon& clicked) { SelectIcon(&clicked); }, icon, isProfiles);
        cells_.emplace_back(cell);
        if (isProfiles) {
            selectedProfileIcon_ = cell;
            savedProfileIcon_ = cell;
        }
    }
    // Only the last match stays highlighted.
    for (const auto& cell : cells_) {
        // If cells 1 and 4 both match, both were initialized as highlighted and the references
        // ended on 4, so 1 is switched off here.
        if (cell && cell.Get() != selectedProfileIcon_.Get()) {
            cell->SetSelected(false);
        }
    }
}

engine::Task<> ProfileEditorPopup::Show() {
    const auto& profile = profileService_ != nullptr ? profileService_->ProfileData() : nullptr;
    if (nicknameField_ && profile != nullptr) {
        nicknameField_->SetText(profile->Name().value_or(std::string()));
    }
    // Drops a choice left over from a closing without Save, and also publishes the icon to
    // selectedIcon_, which Construct leaves unset.
    SelectIcon(savedProfileIcon_.Get());
    return UIPopup::Show();
}

void ProfileEditorPopup::SelectIcon(ProfileEditorIcon* cell) {
    // The old cell is switched off before the new one is switched on, so choosing the same cell
    // again leaves it highlighted.
    if (selectedProfileIcon_) {
        selectedProfileIcon_->SetSelected(false);
    }
    selectedProfileIcon_ = cell;
    if (cell == nullptr) {
        // No saved cell (the profile's icon is none of the configured ones): nothing is chosen.
        selectedIcon_.SetValue(nullptr);
        return;
    }
    selectedIcon_.SetValue(cell->ProfileIcon().Value());
    cell->SetSelected(true);
}

void ProfileEditorPopup::Save() {
    if (profileService_ == nullptr) {
        throw engine::InvalidOperationException("Failed to save the profile: the editor was not set up");
    }
    profileService_->ChangeNickname(nicknameField_ ? nicknameField_->GetText() : std::string());
    // Null means nothing is chosen; the profile then keeps its icon while the nickname is still
    // stored.
    if (selectedIcon_.Value() != nullptr) {
        profileService_->ChangeIcon(selectedIcon_.Value());
    }
    // Must follow the choice, because the next Show restores this reference rather than searching
    // the cells for the profile's icon again.
    savedProfileIcon_ = selectedProfileIcon_;
    Close();
}

void ProfileEditorPopup::CloseSelf() {
    Close();
}

void ProfileEditorPopup::GatherObservableProperties() {
    AddObservableProperty("SelectedIcon", selectedIcon_);
}

void ProfileEditorPopup::GatherBindableMethods() {
    AddBindableMethod("Save", [this] { Save(); });
    AddBindableMethod("CloseSelf", [this] { CloseSelf(); });
}

}  // namespace meta
