/*
 * Finds the SpriteMaterial on the sprite renderer's own object, adding one if there is none, and
 * returns a reference into that component.
 */
#include "engine/render/SpriteMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

Material& SpriteMaterial::InstanceFor(SpriteRenderer& renderer) {
    GameObject& object = renderer.GetGameObject();
    SpriteMaterial* slot = object.GetComponent<SpriteMaterial>();
    if (slot == nullptr) {
        slot = &object.AddComponent<SpriteMaterial>();
    }
    return slot->Instance();
}

}  // namespace engine
