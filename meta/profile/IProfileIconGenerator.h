// The icons of profiles: the player's default one, a random one for an opponent, and every
// configured icon (the default first when there is one, then the others in their order).
#pragma once

#include <memory>
#include <vector>

#include "engine/base/TypeName.h"
#include "ui/components/IHaveIcon.h"

namespace meta {

using IconPointer = std::shared_ptr<const ui::IHaveIcon>;

class IProfileIconGenerator {
public:
    ENGINE_TYPE_NAME(IProfileIconGenerator)
    virtual ~IProfileIconGenerator() = default;
    virtual IconPointer GetDefaultIcon() const = 0;
    virtual IconPointer GetRandomIcon() const = 0;
    virtual std::vector<IconPointer> Icons() const = 0;
};

}  // namespace meta
