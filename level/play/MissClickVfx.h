// The miss mark: a sprite that pops in and fades out where a costly miss landed. Its tween is made
// once and replayed from the start every time the object becomes active, so a pooled instance
// taken again shows the whole animation again; when the tween ends, the object goes back to its
// pool through the `AutoReturn` on the same object.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/world/SpriteRenderer.h"

namespace level {

class MissClickVfx : public engine::Behaviour {
    ENGINE_TYPE_NAME(MissClickVfx)
public:
    MissClickVfx() = default;

    // Authored settings.
    engine::Ref<engine::SpriteRenderer> sprite;
    float popScale = 0.6f;
    float popDuration = 0.15f;
    float fadeDuration = 0.4f;

    bool IsPlaying() const { return tween_.IsPlaying(); }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ReturnToPool();

    engine::Sequence tween_;
};

}  // namespace level
