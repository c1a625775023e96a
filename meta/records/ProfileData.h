// What the game shows for a participant: a nickname and an icon. The player's own profile is part
// of the saved player record; tournament opponents carry profiles of the same form.
//
// Name and icon are reactive values for the views. The profile never keeps a configuration object
// as its icon: `SetIcon` copies the keys of whatever icon it is given into a new `IconData`, and
// `Icon` hands out a new copy on every call. Only the stored form (`SetIconData`, which reading
// uses) keeps the very `IconData` it is given.
//
// Saved members, in order: iconData (an `IconData` record, absent for no icon), Name (string,
// absent or empty kept apart), IsPlayer (bool).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/TypeName.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/reactive/ReactiveProperty.h"
#include "meta/records/IconData.h"
#include "ui/components/IHaveIcon.h"

namespace meta {

class ProfileData {
    ENGINE_TYPE_NAME(ProfileData)
public:
    using IconPointer = std::shared_ptr<const ui::IHaveIcon>;

    // No name and no icon; an opponent's profile unless `isPlayer`.
    ProfileData() = default;
    explicit ProfileData(bool isPlayer) : isPlayer_(isPlayer) {}

    const std::optional<std::string>& Name() const { return reactiveName_.Value(); }
    // Observers of the name hear each change once and nothing for an equal name.
    void SetName(std::optional<std::string> name) { reactiveName_.SetValue(std::move(name)); }

    // A new IconData with the current icon's keys; null while there is no icon.
    std::shared_ptr<IconData> Icon() const;
    // Stores a new IconData copied from `icon`; null removes the icon.
    void SetIcon(const IconPointer& icon);

    // The stored member: reads as `Icon`, keeps the given object itself.
    std::shared_ptr<IconData> GetIconData() const { return Icon(); }
    void SetIconData(std::shared_ptr<IconData> icon) { reactiveIcon_.SetValue(std::move(icon)); }

    bool IsPlayer() const { return isPlayer_; }

    const engine::IReadOnlyReactiveProperty<std::optional<std::string>>& ReactiveName() const {
        return reactiveName_;
    }
    const engine::IReadOnlyReactiveProperty<IconPointer>& ReactiveIcon() const { return reactiveIcon_; }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v.Property("iconData", self, &ProfileData::GetIconData, &ProfileData::SetIconData);
        v.Property("Name", self, &ProfileData::Name, &ProfileData::SetName);
        v("IsPlayer", self.isPlayer_);
    }

private:
    engine::ReactiveProperty<std::optional<std::string>> reactiveName_;
    engine::ReactiveProperty<IconPointer> reactiveIcon_;
    bool isPlayer_ = false;
};

}  // namespace meta
