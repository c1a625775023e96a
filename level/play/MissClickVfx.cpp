/*
 * Plays the miss mark by building one tween sequence on the first enable and restarting that same
 * sequence on later ones. Scale and alpha are reset before each restart, and completion leads to
 * the pool return.
 */
#include "level/play/MissClickVfx.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/pools/AutoReturn.h"

namespace level {

void MissClickVfx::OnEnable() {
    auto& transform = GetTransform();
    if (!tween_.IsValid()) {
        tween_ = engine::Sequence::Create();
        tween_.Append(
            engine::TransformTweens::ScaleLocal(transform, 1.0f, popDuration).SetEase(engine::Ease::OutBack));
        if (auto* renderer = sprite.Get()) {
            // The callbacks hold a Ref rather than the raw pointer, so they can test whether the
            // renderer still exists.
            engine::Ref<engine::SpriteRenderer> target = renderer;
            // Inserted at 0, the fade runs alongside the pop: with the defaults the sequence lasts
            // 0.4 s, not 0.55.
            tween_.Insert(0.0f, engine::Tweens::Alpha(
                                    [target] { return target ? target->GetColor() : engine::Color::White(); },
                                    [target](engine::Color color) {
                                        if (target) {
                                            target->SetColor(color);
                                        }
                                    },
                                    0.0f, fadeDuration)
                                    .SetEase(engine::Ease::InQuad));
        }
        // Without auto-kill off, the finished sequence would not survive for the next enable to
        // restart.
        tween_.SetAutoKill(false).SetLink(*this).OnComplete([this] { ReturnToPool(); });
    }
    transform.SetLocalScale({popScale, popScale, popScale});
    if (auto* renderer = sprite.Get()) {
        auto color = renderer->GetColor();
        color.a = 1.0f;
        renderer->SetColor(color);
    }
    tween_.Restart();
}

void MissClickVfx::OnDestroy() {
    if (tween_.IsValid()) {
        tween_.Kill();
    }
}

void MissClickVfx::ReturnToPool() {
    if (auto* autoReturn = GetGameObject().GetComponent<framework::AutoReturn>()) {
        autoReturn->ReturnToPool();
    }
}

}  // namespace level
