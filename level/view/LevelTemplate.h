// The level template: the registered builder "LevelTemplate" that turns a level's layout file (the
// catalog entry's file, in the level's package) into the level's scene objects: the picture tiles,
// the pets with everything a pet view needs, and the foreground props that may cover them.
//
// Layout (JSON):
//   { "effectConfig": "EffectConfig",      content key of the found effects shared by the pets
//     "ring": "HighlightRing",             sprite key of the hint ring
//     "tiles": [ { "sprite": "Park_Tile_0", "x": -2.56, "y": 2.56, "sortingOrder": 0 } ],
//     "pets":  [ { "id": 0, "sprite": "Park_Pet_0", "x": 1.2, "y": -0.4, "rotation": 15,
//                  "scale": 1, "sortingOrder": 10 } ],
//     "props": [ { "sprite": "Park_Bush", "x": 1.3, "y": -0.6, "sortingOrder": 20 } ] }
// Positions are world units, rotations degrees about z, "rotation" and "scale" default to 0 and 1,
// "sortingOrder" to 0. Pets are listed in id order, ids from 0: a pet's id is its place in the list
// and the item it shows. Sprites load by key when the template is instantiated and are released
// with the instance. A malformed layout or an unknown key fails the instantiation with
// "Failed to build level template '<key>': <reason>".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/ContentObject.h"
#include "engine/assets/LoadContext.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace level {

// Holds the assets an instance loaded; releases them when the instance goes.
class LevelTemplateAssets : public engine::Behaviour {
    ENGINE_TYPE_NAME(LevelTemplateAssets)
public:
    void Hold(engine::AsyncOperationHandle<> handle) { handles_.push_back(std::move(handle)); }
    std::size_t HeldCount() const { return handles_.size(); }

protected:
    void OnDestroy() override;

private:
    std::vector<engine::AsyncOperationHandle<>> handles_;
};

class LevelTemplate {
public:
    static constexpr const char* BuilderName = "LevelTemplate";
    static constexpr float RingSizeOverPet = 1.3f;

    // Registers the builder, the effects' template builders and the content types they read.
    static void Register();
    static engine::GameObject& Build(const engine::LoadContext& context);
};

}  // namespace level
