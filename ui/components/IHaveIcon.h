// Anything shown with an icon: the asset keys of its small and its large icon sprite. Views load
// the sprite under the key they need; an absent key shows nothing new.
#pragma once

#include <optional>
#include <string>

#include "engine/base/TypeName.h"

namespace ui {

class IHaveIcon {
    ENGINE_TYPE_NAME(IHaveIcon)
public:
    virtual ~IHaveIcon() = default;
    virtual std::optional<std::string> SmallIconKey() const = 0;
    virtual std::optional<std::string> LargeIconKey() const = 0;
};

}  // namespace ui
