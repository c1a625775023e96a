// The CPU shaders of the found-item effects: the distance-field generator's (a seed pass, an
// exact signed-distance pass and "FinalPass", all whole-target passes) and the glow that draws a
// distance-field sprite with its pet's own pixels.
#pragma once

#include <memory>

#include "engine/render/Material.h"

namespace level {

class SdfShaders {
public:
    // Pass 0 with "FIRSTPASS": the seeds, red 1 where channel "_Channel" of the source is at least
    // one half. Pass 0 without it: the signed distance in pixels of those seeds, in red. "FinalPass":
    // the colours of "_SourceTex" with channel "_Channel" replaced by the field of the source's
    // signed distances (one half on the edge, 0 at "_Feather" x the larger side outside, 1 as far
    // inside).
    static std::shared_ptr<const engine::Shader> CreateGenerator();
    // One pass over a distance-field texture: "_BaseA" (the pet's pixels) over a glow of colour
    // "_GlowColor" (white by default) that fades out across the field's outer half.
    static std::shared_ptr<const engine::Shader> CreateGlow();
};

}  // namespace level
