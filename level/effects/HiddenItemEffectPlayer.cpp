/*
 * Keeps a distance field ready for the pet's sprite and shows the found look in two ways:
 * `PlayAnimation` starts the effect with its label, particles and sound, while `ForceAnimation`
 * sets the end look alone. Injection and `Initialize` may come in either order, so both end in
 * `PrepareIfNeeded`, which does nothing until its inputs are there. Work that spans frames runs in
 * static coroutines that hold a `Ref` instead of `this`, because the pet can be destroyed while
 * they wait.
 */
#include "level/effects/HiddenItemEffectPlayer.h"

#include <algorithm>

#include "engine/async/FrameWaits.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteMaterial.h"
#include "engine/tween/Tweens.h"
#include "level/effects/SDFGenerator.h"

namespace level {

void HiddenItemEffectPlayer::InjectFrom(engine::IObjectResolver& resolver) {
    Construct(resolver.Resolve<IRewardLabelsService>(),
              resolver.Resolve<framework::ISceneObjectPoolService>(),
              resolver.TryResolve<events::LeaderboardConfig>(), resolver.TryResolve<engine::AudioManager>());
}

void HiddenItemEffectPlayer::Construct(std::shared_ptr<IRewardLabelsService> rewardLabelsService,
                                       std::shared_ptr<framework::ISceneObjectPoolService> poolService,
                                       std::shared_ptr<const events::LeaderboardConfig> eventsConfig,
                                       std::shared_ptr<engine::AudioManager> audio) {
    rewardLabelsService_ = std::move(rewardLabelsService);
    poolService_ = std::move(poolService);
    eventsConfig_ = std::move(eventsConfig);
    audio_ = std::move(audio);
    // Tells `ApplySdfEffect` that injection is over: from here on a missing generator is final,
    // not merely late.
    constructed_ = true;
    PrepareIfNeeded();
}

void HiddenItemEffectPlayer::Awake() {
    // A renderer given earlier through `SetTargetSpriteRenderer` is kept; the object's own is just
    // the default.
    if (!targetSpriteRenderer_) {
        targetSpriteRenderer_ = GetComponent<engine::SpriteRenderer>();
    }
}

void HiddenItemEffectPlayer::Initialize(std::shared_ptr<const EffectData> effectData, bool isHard) {
    effectData_ = std::move(effectData);
    isHard_ = isHard;
    // The old field has to go before preparing, since `PrepareIfNeeded` returns early while one
    // exists and the previous field would stay in use.
    spriteWithEffect_.reset();
    spriteWithEffectMask_.reset();
    PrepareIfNeeded();
}

// False for a missing renderer or sprite as well as for a missing generator, so once injected
// `ApplySdfEffect` takes the tint path in each of these cases. The effect's type is left to the
// caller.
bool HiddenItemEffectPlayer::CanUseDistanceField() const {
    engine::SpriteRenderer* renderer = targetSpriteRenderer_.Get();
    return renderer != nullptr && renderer->GetSprite() != nullptr && eventsConfig_ != nullptr &&
           eventsConfig_->DogEffectProcessor != nullptr &&
           eventsConfig_->DogEffectProcessor->GeneratorMaterial;
}

// May be called repeatedly: it returns at once for other effect types, when a field already exists
// or while an input is missing. The mask comes back through the second argument of
// `CreateSpriteSdf`.
void HiddenItemEffectPlayer::PrepareIfNeeded() {
    if (effectData_ == nullptr || effectData_->Type() != EffectType::SdfMaterial ||
        spriteWithEffect_ != nullptr || !CanUseDistanceField()) {
        return;
    }
    try {
        spriteWithEffect_ = eventsConfig_->DogEffectProcessor->CreateSpriteSdf(
            *targetSpriteRenderer_->GetSprite(), spriteWithEffectMask_);
    } catch (const std::exception& error) {
        engine::Log::Error("Failed to make the distance field of '" + Name() + "': " + error.what(), Name());
        // The mask may have been filled before the throw, so both are cleared to keep a mask from
        // staying without its sprite.
        spriteWithEffect_.reset();
        spriteWithEffectMask_.reset();
    }
}

void HiddenItemEffectPlayer::FallBackToFill(bool animated) {
    // One warning per player, however often the effect is played.
    if (!warnedNoGenerator_) {
        warnedNoGenerator_ = true;
        engine::Log::Warning("[HiddenItems] '" + Name() +
                                 "' has no distance-field generator for its effect: plays its tint instead",
                             Name());
    }
    if (animated) {
        TweenColor(effectData_->FillColor(), effectData_->Duration());
    } else if (engine::SpriteRenderer* renderer = targetSpriteRenderer_.Get()) {
        renderer->SetColor(effectData_->FillColor());
    }
}

void HiddenItemEffectPlayer::TweenColor(engine::Color end, float duration) {
    // The lambdas hold their own `Ref` because the renderer can go away before the tween ends; the
    // getter then gives a clear colour and the setter does nothing. The link ties the tween to
    // this component.
    engine::Ref<engine::SpriteRenderer> target = targetSpriteRenderer_;
    if (!target) {
        return;
    }
    engine::Tweens::Color(
        [target] {
            engine::SpriteRenderer* r = target.Get();
            return r != nullptr ? r->GetColor() : engine::Color::Clear();
        },
        [target](const engine::Color& c) {
            if (engine::SpriteRenderer* r = target.Get()) {
                r->SetColor(c);
            }
        },
        end, duration)
        .SetLink(*this);
}

void HiddenItemEffectPlayer::PlayAnimation() {
    if (effectData_ == nullptr) {
        return;
    }
    switch (effectData_->Type()) {
        case EffectType::SdfMaterial:
            // Started without being awaited, as it may have to wait some frames for injection; the
            // token ends that wait when this component is destroyed.
            ApplySdfEffect(engine::Ref<HiddenItemEffectPlayer>(this), true, DestroyCancellationToken())
                .Forget();
            break;
        case EffectType::Disappear:
            if (engine::SpriteRenderer* renderer = targetSpriteRenderer_.Get()) {
                // The end colour is the current one with alpha 0, so a tint survives the fade: (1,
                // 0.8, 0.8, 1) goes to (1, 0.8, 0.8, 0).
                TweenColor(renderer->GetColor().WithAlpha(0.0f), effectData_->Duration());
            }
            break;
        default:
            TweenColor(effectData_->FillColor(), effectData_->Duration());
            break;
    }
    PlayEffects();
}

void HiddenItemEffectPlayer::ForceAnimation() {
    if (effectData_ == nullptr) {
        return;
    }
    engine::SpriteRenderer* renderer = targetSpriteRenderer_.Get();
    switch (effectData_->Type()) {
        case EffectType::SdfMaterial:
            // `false` matters just for the tint fallback, which then sets the colour at once. A
            // finished field is swapped in without a tween either way.
            ApplySdfEffect(engine::Ref<HiddenItemEffectPlayer>(this), false, DestroyCancellationToken())
                .Forget();
            break;
        case EffectType::Disappear:
            if (renderer != nullptr) {
                renderer->SetColor(renderer->GetColor().WithAlpha(0.0f));
            }
            break;
        default:
            if (renderer != nullptr) {
                renderer->SetColor(effectData_->FillColor());
            }
            break;
    }
}

void HiddenItemEffectPlayer::PlayEffects() {
    const engine::Vector3 position = GetTransform().Position();
    // This call also counts the find, so it must run once per find; its result picks the particle
    // list below. `ForceAnimation` stays clear of it, which keeps pets found earlier from being
    // counted again.
    const bool labelShown =
        rewardLabelsService_ != nullptr && rewardLabelsService_->TryPlayRewardLabelAt(position, isHard_);
    const std::string key =
        labelShown ? effectData_->GetRandomRewardLabelVFXKey() : effectData_->GetRandomGeneralVFXKey();
    if (key.empty()) {
        engine::Log::Warning("[HiddenItems] The effect of '" + Name() + "' lists no " +
                                 (labelShown ? "praise" : "general") + " particle effect: none plays",
                             Name());
    } else if (poolService_ != nullptr) {
        PlayVFX(engine::Ref<HiddenItemEffectPlayer>(this), poolService_, key, DestroyCancellationToken())
            .Forget();
    }
    if (audio_ != nullptr) {
        audio_->PlaySound(effectData_->Sound());
    }
}

// Returns with the field applied, or with the tint when injection has happened and
// `CanUseDistanceField` is false. Before injection it simply tries again on the next frame. `self`
// is tested on each round because the player may be gone after the wait.
engine::Task<> HiddenItemEffectPlayer::ApplySdfEffect(engine::Ref<HiddenItemEffectPlayer> self, bool animated,
                                                      engine::CancellationToken token) {
    // The field may still be missing when the pet is shown found before its injection; once
    // injected without a generator it never comes, and the tint stands in for it.
    while (self && self->spriteWithEffect_ == nullptr) {
        if (self->constructed_) {
            self->PrepareIfNeeded();
            if (self->spriteWithEffect_ == nullptr && !self->CanUseDistanceField()) {
                self->FallBackToFill(animated);
                co_return;
            }
            if (self->spriteWithEffect_ != nullptr) {
                break;
            }
        }
        co_await engine::NextFrame(token);
    }
    if (HiddenItemEffectPlayer* player = self.Get()) {
        player->ApplyBakedSdf();
    }
}

void HiddenItemEffectPlayer::ApplyBakedSdf() {
    engine::SpriteRenderer* renderer = targetSpriteRenderer_.Get();
    if (renderer == nullptr || spriteWithEffect_ == nullptr) {
        return;
    }
    // Without a custom material the plain distance-field sprite is what gets shown.
    std::shared_ptr<const engine::Sprite> shown = spriteWithEffect_;
    if (const auto& custom = effectData_->CustomMaterial()) {
        engine::Material& instance = engine::SpriteMaterial::InstanceFor(*renderer);
        // The assignment overwrites the renderer's own material instance, so the mask textures
        // have to be set after it. The shared material of the effect stays unchanged.
        instance = *custom;
        instance.SetTexture("_BaseA", engine::MaterialTexture(spriteWithEffectMask_));
        instance.SetTexture("_BaseB", engine::MaterialTexture(spriteWithEffectMask_));
        // Sprites are drawn as a texture times a tint, so the material's look is baked once into
        // the texture the renderer shows.
        if (instance.PassCount() > 0 && spriteWithEffect_->texture != nullptr) {
            const auto& field = spriteWithEffect_->texture;
            // The target matches the field's texture in size, but is at least 1 by 1.
            engine::RenderTexture target(std::max(field->width, 1), std::max(field->height, 1));
            engine::Graphics::Blit(engine::MaterialTexture(std::shared_ptr<const engine::Texture2D>(field)),
                                   target, instance, 0);
            std::shared_ptr<engine::Texture2D> baked = engine::ReadPixels(target);
            baked->SetName(spriteWithEffect_->Name() + "_Baked");
            // Keeping the field's pixels per unit and pivot leaves size and position unchanged:
            // 200 pixels at 100 per unit remain 2 units wide.
            bakedSprite_ = engine::Graphics::SpriteFromTexture(
                std::move(baked), spriteWithEffect_->pixelsPerUnit, spriteWithEffect_->pivot);
            shown = bakedSprite_;
        }
    }
    renderer->SetSprite(shown);
    renderer->SetColor(effectData_->FillColor());
}

// Pool and key are taken by value so that they outlive the player while the coroutine is
// suspended. The instance goes back to the pool after its particles have died.
engine::Task<> HiddenItemEffectPlayer::PlayVFX(engine::Ref<HiddenItemEffectPlayer> self,
                                               std::shared_ptr<framework::ISceneObjectPoolService> pool,
                                               std::string key, engine::CancellationToken token) {
    engine::Transform* parent = self ? &self->GetTransform() : nullptr;
    engine::Ref<engine::GameObject> instance = co_await pool->GetAsync(key, parent);
    engine::GameObject* object = instance.Get();
    if (object == nullptr) {
        co_return;
    }
    float wait = 0.0f;
    if (auto* particles = object->GetComponentInChildren<engine::ParticleSystem>()) {
        particles->Play();
        // The last particle can be born at the end of the emission and live the longest lifetime:
        // with the burst template's defaults, 0.2 + 0.6 = 0.8 seconds. Without a particle system
        // the wait is 0.
        wait = particles->Main().Duration + particles->Main().StartLifetime.Max;
    }
    try {
        co_await engine::Delay(wait, engine::DelayType::Scaled, token);
    } catch (const engine::OperationCanceledException&) {
        // The pet went away: its particle effect still goes back to the pool when it lives on.
    }
    // The instance is parented to the pet and may have been destroyed with it during the wait, so
    // it is tested again before its return.
    if (instance) {
        pool->Return(instance);
    }
}

void HiddenItemEffectPlayer::OnDestroy() {
    spriteWithEffect_.reset();
    spriteWithEffectMask_.reset();
    bakedSprite_.reset();
}

}  // namespace level
