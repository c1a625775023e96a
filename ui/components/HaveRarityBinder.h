// Colours an image by the rarity of every record of a named observable; none is ignored. The
// authored entries are mapped by the rarity's number as one byte when the stored fields load, a
// later entry for the same rarity replacing an earlier one. A rarity without an entry is an
// authoring error: it is logged and the image keeps its colour.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/binding/BindingValues.h"
#include "ui/binding/PropertyBinder.h"
#include "ui/components/IHaveRarity.h"
#include "ui/components/Rarity.h"

namespace ui {

class HaveRarityBinder : public PropertyBinder<HaveRarityValue> {
    ENGINE_TYPE_NAME(HaveRarityBinder)

public:
    struct RaritySprite {
        ui::Rarity Rarity = ui::Rarity::Common;
        engine::Color Color;
    };

    void SetHaveRarityImage(engine::Image* image) { haveRarityImage_ = image; }
    // Authoring: the map follows at the next load of the stored fields.
    void SetRaritySprites(std::vector<RaritySprite> entries) { raritySprites_ = std::move(entries); }

protected:
    engine::Disposable InternalBindProperty(const engine::IObservable<HaveRarityValue>& observable) override;
    void OnAfterLoad() override;

private:
    void Apply(const IHaveRarity& value);

    engine::Ref<engine::Image> haveRarityImage_;
    std::vector<RaritySprite> raritySprites_;
    std::map<std::uint8_t, engine::Color> rarityColorMap_;
};

}  // namespace ui
