// The shipped found-pet effects as the game loads them: one effect per item type with its sound,
// its chime in the audio table and both particle lists, the praise labels, the generator, and
// every template they name builds.
#include <gtest/gtest.h>

#include "engine/audio/AudioEventTable.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "level/effects/EffectConfig.h"
#include "level/effects/RewardLabel.h"
#include "level/effects/RewardLabelSettings.h"
#include "level/effects/SDFGenerator.h"
#include "level/view/LevelTemplate.h"
#include "tests/engine/assets/ContentFixture.h"

namespace {

// Loads the effect assets by key and waits for each load on the spot, on top of the shared content
// fixture and the level templates that SetUp registers. One test starts at the effect config and
// follows each effect's references outwards, to the audio table and to the particle templates,
// which Instantiate builds for real. The other compares the label settings and the generator with
// their authored values, so a change to that content needs a change here too.
class EffectsContentTest : public contenttest::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Has to come after the shared set-up and before the first load, so that the level's
        // templates are known when a key asks for one.
        level::LevelTemplate::Register();
    }

    // Builds the template and destroys the instance again.
    template <class Check>
    void Instantiate(const std::string& key, Check check) {
        auto handle = engine::Assets::InstantiateAsync(key);
        engine::Ref<engine::GameObject> instance = handle.WaitForCompletion();
        // A fatal assertion leaves just this helper, not the calling test, so the remaining
        // references are still tried.
        ASSERT_TRUE(instance.IsAlive()) << key;
        check(*instance);
        // Reached even when an assertion inside `check` fails, because that returns from the
        // lambda alone.
        engine::Assets::ReleaseInstance(*instance);
    }
};

TEST_F(EffectsContentTest, EveryItemTypeHasAFoundEffectWithSoundAndParticles) {
    auto config = engine::Assets::LoadAssetAsync<level::EffectConfig>("EffectConfig").WaitForCompletion();
    ASSERT_NE(config, nullptr);
    auto events = engine::AudioEventTable::LoadContent("AudioEvents");
    struct Row {
        level::HiddenItemType type;
        level::EffectType effect;
        const char* sound;
    };
    for (Row row : {Row{level::HiddenItemType::Regular, level::EffectType::Fill, "pet_found_1"},
                    Row{level::HiddenItemType::Special, level::EffectType::Disappear, "pet_found_2"},
                    Row{level::HiddenItemType::Event, level::EffectType::SdfMaterial, "pet_found_3"}}) {
        auto effect = config->GetEffectConfig(row.type);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Type(), row.effect);
        EXPECT_EQ(effect->Sound().Key, row.sound);
        // Matching the key is not enough, as the config could name a sound that the audio table
        // does not hold.
        EXPECT_NE(events.Find(row.sound), nullptr) << row.sound;
        EXPECT_FALSE(effect->rewardLabelVFXReferences.empty());
        EXPECT_FALSE(effect->generalVFXReferences.empty());
        EXPECT_LT(effect->Duration(), 1.0f);
        for (const auto& list : {effect->rewardLabelVFXReferences, effect->generalVFXReferences}) {
            for (const auto& reference : list) {
                Instantiate(reference.RuntimeKey(), [](engine::GameObject& burst) {
                    auto* particles = burst.GetComponent<engine::ParticleSystem>();
                    ASSERT_NE(particles, nullptr);
                    // A particle born at the very end of the emission can still live for the
                    // longest lifetime, so the sum bounds the whole burst. A duration of 0.3 and a
                    // lifetime of 0.5 give 0.8 and pass; 0.5 and 0.5 give 1.0 and fail, as the
                    // limit is strict.
                    EXPECT_LT(particles->Main().Duration + particles->Main().StartLifetime.Max, 1.0f);
                    EXPECT_NE(particles->Renderer().SpriteAsset, nullptr);
                });
            }
        }
    }
    // Asked of the Event type alone, the row whose effect is SdfMaterial.
    EXPECT_NE(config->GetEffectConfig(level::HiddenItemType::Event)->CustomMaterial(), nullptr);
}

TEST_F(EffectsContentTest, PraiseLabelsAndTheGenerator) {
    auto labels =
        engine::Assets::LoadAssetAsync<level::RewardLabelSettings>("RewardLabelSettings").WaitForCompletion();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->minCollectedItemsToReward, 4);
    EXPECT_EQ(labels->maxCollectedItemsToReward, 6);
    EXPECT_EQ(labels->rewardLabelTemplates.size(), 4u);
    EXPECT_EQ(labels->rewardLabelTemplatesForHard.size(), 2u);
    // Built straight from the template and not through Assets, so it is destroyed directly below
    // instead of being released as an instance.
    engine::GameObject& label = labels->rewardLabelTemplates[0]->Instantiate();
    EXPECT_NE(label.GetComponent<level::RewardLabel>()->Manager.Get(), nullptr);
    engine::Object::DestroyImmediate(label);

    auto generator = engine::Assets::LoadAssetAsync<level::SDFGenerator>("SDFGenerator").WaitForCompletion();
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->Mode, level::SDFGenerator::TextureModes::A);
    EXPECT_FLOAT_EQ(generator->GradientSizePX, 12.0f);
    ASSERT_NE(generator->GeneratorMaterial, nullptr);
    // A pass index starts at 0 and a negative one means there is no pass of that name, so this
    // checks that the material's shader has the pass.
    EXPECT_GE(generator->GeneratorMaterial->FindPass("FinalPass"), 0);
    EXPECT_NE(engine::Assets::LoadAssetAsync<engine::Sprite>("HighlightRing").WaitForCompletion(), nullptr);
}

}  // namespace
