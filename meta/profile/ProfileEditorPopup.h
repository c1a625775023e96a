// The profile editor: the player changes the nickname and picks one of the configured icons.
// Nothing reaches the profile until `Save`; `CloseSelf` discards the changes, and every `Show`
// starts again from the saved nickname and icon.
//
// The icon cells are made once, when the popup is injected: one per configured icon (the default
// first), built from the cell template under the cell parent and injected through the scope's
// container. A cell is the profile's when both its keys equal the profile icon's (the last such
// cell wins). A profile icon that matches no cell selects none, and `Save` then keeps the
// profile's icon unless the player picked one.
//
// Keys: "SelectedIcon" (observable), "Save" and "CloseSelf" (methods).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/InputField.h"
#include "framework/di/IInjectableComponent.h"
#include "meta/profile/IProfileIconGenerator.h"
#include "meta/profile/IProfileService.h"
#include "meta/profile/ProfileEditorIcon.h"
#include "ui/core/UIPopup.h"

namespace meta {

class ProfileEditorPopup : public ui::UIPopup, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(ProfileEditorPopup)
public:
    ENGINE_INJECT_CONSTRUCT(IProfileIconGenerator, IProfileService, engine::IObjectResolver)
    void Construct(std::shared_ptr<IProfileIconGenerator> profileIconGenerator,
                   std::shared_ptr<IProfileService> profileService,
                   std::shared_ptr<engine::IObjectResolver> objectResolver);

    engine::Task<> Show() override;
    void Save();
    void CloseSelf();
    const engine::IReadOnlyReactiveProperty<IconPointer>& SelectedIcon() const { return selectedIcon_; }

    // The cells in their order; for views and tests.
    const std::vector<engine::Ref<ProfileEditorIcon>>& Cells() const { return cells_; }
    engine::InputField* NicknameField() const { return nicknameField_.Get(); }

    // Authoring, before the popup is injected.
    void SetNicknameField(engine::InputField* field) { nicknameField_ = field; }
    void SetIconTemplate(std::shared_ptr<const engine::GameObjectTemplate> cellTemplate) {
        iconTemplate_ = std::move(cellTemplate);
    }
    void SetIconParent(engine::GameObject* parent) { iconParent_ = parent; }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    void SelectIcon(ProfileEditorIcon* cell);

    engine::ReactiveProperty<IconPointer> selectedIcon_;
    engine::Ref<engine::InputField> nicknameField_;
    std::shared_ptr<const engine::GameObjectTemplate> iconTemplate_;
    engine::Ref<engine::GameObject> iconParent_;
    std::shared_ptr<IProfileIconGenerator> profileIconGenerator_;
    std::shared_ptr<IProfileService> profileService_;
    std::shared_ptr<engine::IObjectResolver> objectResolver_;
    std::vector<engine::Ref<ProfileEditorIcon>> cells_;
    engine::Ref<ProfileEditorIcon> selectedProfileIcon_;
    engine::Ref<ProfileEditorIcon> savedProfileIcon_;
};

}  // namespace meta
