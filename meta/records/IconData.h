// A profile's icon as it is saved: the asset keys of the small and the large icon sprite. Set only
// by the constructors and by reading, so a saved icon is a plain value that no configuration
// object can change afterwards. Saved members, in order: SmallIconKey, LargeIconKey (strings).
#pragma once

#include <optional>
#include <string>

#include "engine/base/TypeName.h"
#include "ui/components/IHaveIcon.h"

namespace meta {

class IconData : public ui::IHaveIcon {
    ENGINE_TYPE_NAME(IconData)
public:
    IconData() = default;
    IconData(std::optional<std::string> smallIconKey, std::optional<std::string> largeIconKey)
        : smallIconKey_(std::move(smallIconKey)), largeIconKey_(std::move(largeIconKey)) {}
    // Copies the two keys of any icon.
    explicit IconData(const ui::IHaveIcon& icon) : IconData(icon.SmallIconKey(), icon.LargeIconKey()) {}

    std::optional<std::string> SmallIconKey() const override { return smallIconKey_; }
    std::optional<std::string> LargeIconKey() const override { return largeIconKey_; }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("SmallIconKey", self.smallIconKey_);
        v("LargeIconKey", self.largeIconKey_);
    }

private:
    std::optional<std::string> smallIconKey_;
    std::optional<std::string> largeIconKey_;
};

}  // namespace meta
