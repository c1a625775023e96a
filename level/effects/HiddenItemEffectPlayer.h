// The found effect of one hidden pet, by the effect of its item type: the sprite fades out, is
// tinted, or is redrawn from its distance field with the effect's material (tournament pets). An
// animated effect also counts the find for the praise labels, spawns a pooled particle effect at
// the pet (the praise list when a label showed) and plays the effect's sound; the end state alone
// (a pet already found when the level is shown) touches nothing else.
//
// The distance field is made once per preparation, by whichever of injection and `Initialize`
// runs last with the sprite, the effect and the tournament config's generator all present.
// Without a generator a distance-field effect warns and plays the effect's tint instead, so a
// found pet always looks found. The tournament config and the audio manager are optional in the
// scope; the praise labels and the pools are not.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/world/SpriteRenderer.h"
#include "events/contracts/LeaderboardConfig.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/pools/ISceneObjectPoolService.h"
#include "level/effects/EffectConfig.h"
#include "level/effects/IRewardLabelsService.h"

namespace level {

class HiddenItemEffectPlayer : public engine::Behaviour, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(HiddenItemEffectPlayer)
public:
    void InjectFrom(engine::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<IRewardLabelsService> rewardLabelsService,
                   std::shared_ptr<framework::ISceneObjectPoolService> poolService,
                   std::shared_ptr<const events::LeaderboardConfig> eventsConfig,
                   std::shared_ptr<engine::AudioManager> audio);
    // The effect of the item's current type; drops the distance field and prepares again.
    void Initialize(std::shared_ptr<const EffectData> effectData, bool isHard);

    void PlayAnimation();
    void ForceAnimation();

    void SetTargetSpriteRenderer(engine::SpriteRenderer* renderer) { targetSpriteRenderer_ = renderer; }
    const std::shared_ptr<const EffectData>& CurrentEffect() const { return effectData_; }
    const std::shared_ptr<engine::Sprite>& SpriteWithEffect() const { return spriteWithEffect_; }
    const std::shared_ptr<const engine::Texture2D>& SpriteWithEffectMask() const {
        return spriteWithEffectMask_;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool CanUseDistanceField() const;
    void PrepareIfNeeded();
    // Plays the tint when a distance-field effect has no generator to work with.
    void FallBackToFill(bool animated);
    void TweenColor(engine::Color end, float duration);
    void PlayEffects();
    void ApplyBakedSdf();
    static engine::Task<> ApplySdfEffect(engine::Ref<HiddenItemEffectPlayer> self, bool animated,
                                         engine::CancellationToken token);
    static engine::Task<> PlayVFX(engine::Ref<HiddenItemEffectPlayer> self,
                                  std::shared_ptr<framework::ISceneObjectPoolService> pool, std::string key,
                                  engine::CancellationToken token);

    engine::Ref<engine::SpriteRenderer> targetSpriteRenderer_;
    std::shared_ptr<const EffectData> effectData_;
    std::shared_ptr<IRewardLabelsService> rewardLabelsService_;
    std::shared_ptr<framework::ISceneObjectPoolService> poolService_;
    std::shared_ptr<const events::LeaderboardConfig> eventsConfig_;
    std::shared_ptr<engine::AudioManager> audio_;
    std::shared_ptr<engine::Sprite> spriteWithEffect_;
    std::shared_ptr<const engine::Texture2D> spriteWithEffectMask_;
    std::shared_ptr<engine::Sprite> bakedSprite_;
    bool isHard_ = false;
    bool warnedNoGenerator_ = false;
    bool constructed_ = false;
};

}  // namespace level
