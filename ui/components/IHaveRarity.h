// Anything a rarity view can colour: a pet of the collection hands itself to the view.
#pragma once

#include "engine/base/TypeName.h"
#include "ui/components/Rarity.h"

namespace ui {

class IHaveRarity {
    ENGINE_TYPE_NAME(IHaveRarity)
public:
    virtual ~IHaveRarity() = default;
    virtual ui::Rarity Rarity() const = 0;
};

}  // namespace ui
