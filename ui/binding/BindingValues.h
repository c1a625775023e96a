// The element types binders look values up by. A lookup matches the element type exactly (an
// observable of another type is a miss, even one whose values would convert), so views register
// their observables with exactly these types: sprites, icon records, rarity records, and `Unit`
// for notifications that carry no value.
#pragma once

#include <memory>

#include "engine/assets/AssetTypes.h"
#include "engine/reactive/Unit.h"

namespace ui {

class IHaveIcon;
class IHaveRarity;

using SpriteValue = std::shared_ptr<const engine::Sprite>;
using HaveIconValue = std::shared_ptr<const IHaveIcon>;
using HaveRarityValue = std::shared_ptr<const IHaveRarity>;
using engine::Unit;

}  // namespace ui
