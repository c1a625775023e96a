// The material instance of one sprite renderer: added next to the renderer, it holds a copy of
// whatever material is assigned, so changing its properties (a found-item effect tweening a
// float, setting "_BaseA") affects this renderer only. Drawing reads the "_Color" tint and the
// "_MainTex" texture from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class SpriteRenderer;

class SpriteMaterial : public Component {
public:
    // The instance of the renderer's object, made (empty) on first use.
    static Material& InstanceFor(SpriteRenderer& renderer);
    // Copies the material into this renderer's own instance.
    void SetMaterial(const Material& material) { instance_ = material; }
    Material& Instance() { return instance_; }
    const Material& Instance() const { return instance_; }

private:
    Material instance_;
};

}  // namespace engine
