// The found effects over stepped frames: the fade and the tint, the distance-field glow with and
// without a generator, the pooled particle effect and its return, the praise-label particles and
// the sound, and the end state alone for a forced effect.
#include <gtest/gtest.h>

#include "engine/render/SpriteMaterial.h"
#include "level/effects/HiddenItemEffectPlayer.h"
#include "tests/level/view/HiddenPetsFixture.h"

namespace level {
namespace {

// Each channel has its own non-fatal check, so one failed colour reports all the channels that
// differ. The 1e-4 margin leaves room for rounding in a colour reached by stepping.
void ExpectColor(engine::Color got, engine::Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
}

class FoundEffectsTest : public testing::HiddenPetsTest {
protected:
    void SetUp() override {
        HiddenPetsTest::SetUp();
        // Waiting for completion makes the config usable in the next lines. If it is missing, the
        // fatal assertion ends SetUp and the test body does not run, so Effect() never
        // dereferences a null config.
        effects = engine::Assets::LoadAssetAsync<EffectConfig>("EffectConfig").WaitForCompletion();
        ASSERT_NE(effects, nullptr);
        sprite = engine::Assets::LoadAssetAsync<engine::Sprite>("Pet").WaitForCompletion();
    }

    struct Pet {
        engine::GameObject* object;
        HiddenItemEffectPlayer* player;
        engine::SpriteRenderer* renderer;
    };

    // BuildScope() must have run before, because the player is injected from the container. The
    // order inside matters too: the renderer gets its sprite and the player its dependencies
    // before Initialize, which already prepares the glow sprites that a test may read before it
    // plays anything. The returned pointers do not own the objects.
    Pet MakePet(std::shared_ptr<const EffectData> effect, bool hard = false) {
        auto& object = engine::GameObject::Create("Pet");
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprite);
        auto& player = object.AddComponent<HiddenItemEffectPlayer>();
        container->Inject(player);
        player.Initialize(std::move(effect), hard);
        return {&object, &player, &renderer};
    }

    std::shared_ptr<EffectData> Effect(HiddenItemType type) const {
        // Returns a copy, so a test can change the effect, such as emptying its particle list,
        // without changing the loaded config for the next pet. The type must be listed:
        // GetEffectConfig gives null for one that is not, and this line dereferences the result.
        return std::make_shared<EffectData>(*effects->GetEffectConfig(type));
    }

    // The pooled particle effects now under the pet.
    static std::vector<std::string> Bursts(const Pet& pet) {
        // Looks at direct children only. An effect that has gone back to the pool is no longer a
        // child, so an empty result also stands for "already returned".
        std::vector<std::string> names;
        for (engine::GameObject* child : pet.object->Children()) {
            if (child->GetComponent<engine::ParticleSystem>() != nullptr) {
                names.push_back(child->Name());
            }
        }
        return names;
    }

    std::shared_ptr<EffectConfig> effects;
    std::shared_ptr<engine::Sprite> sprite;
};

TEST_F(FoundEffectsTest, DisappearFadesOverItsDurationAndAtOnceWhenForced) {
    BuildScope();
    auto fade = Effect(HiddenItemType::Special);
    ASSERT_EQ(fade->Type(), EffectType::Disappear);
    Pet pet = MakePet(fade);
    pet.player->PlayAnimation();
    // Half of the 30 steps: the wide margin accepts an alpha from 0.25 to 0.75, so the test fixes
    // the length of the fade and not its easing.
    Step(15);
    EXPECT_NEAR(pet.renderer->GetColor().a, 0.5f, 0.25f);
    Step(15);
    EXPECT_FLOAT_EQ(pet.renderer->GetColor().a, 0.0f);
    // Red stays at 1, which tells a fade from a tint.
    EXPECT_FLOAT_EQ(pet.renderer->GetColor().r, 1.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"clip_pet_found_2"}));

    // Drops the first pet's sound, so that Played() below can only hold what the forced pet
    // caused.
    audioBackend->ClearCalls();
    Pet forced = MakePet(fade);
    forced.player->ForceAnimation();
    // Checked before any step: a forced effect reaches its end state inside the call. The 60 steps
    // after it would bring out a sound or particles that were merely delayed.
    EXPECT_FLOAT_EQ(forced.renderer->GetColor().a, 0.0f);
    Step(60);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Bursts(forced).empty());
}

TEST_F(FoundEffectsTest, FillTintsToItsColour) {
    BuildScope();
    auto fill = Effect(HiddenItemType::Regular);
    Pet pet = MakePet(fill);
    pet.player->PlayAnimation();
    Step(30);
    ExpectColor(pet.renderer->GetColor(), fill->FillColor());
    Pet forced = MakePet(fill);
    forced.player->ForceAnimation();
    // The forced pet has the full tint with no step at all, where the played one was given 30.
    ExpectColor(forced.renderer->GetColor(), fill->FillColor());
}

TEST_F(FoundEffectsTest, ParticleEffectGoesBackToThePoolAfterDurationAndLifetime) {
    BuildScope();
    Pet pet = MakePet(Effect(HiddenItemType::Regular));
    pet.player->PlayAnimation();
    Step();
    ASSERT_EQ(Bursts(pet), (std::vector<std::string>{"SparkleBurst"}));
    // 0.2 s of emission and at most 0.5 s of life.
    Step(36);
    EXPECT_EQ(Bursts(pet).size(), 1u);
    // The checks fall 37 and 49 steps after the start. At 60 frames a second the 0.7 s would be 42
    // frames, so the effect must still be there at the first check and gone at the second.
    Step(12);
    EXPECT_TRUE(Bursts(pet).empty());
}

TEST_F(FoundEffectsTest, PraiseParticlesComeExactlyWithALabel) {
    // Set before BuildScope() so that the scope is built with it. A range of 2 to 2 takes the
    // chance out: finds 2 and 4 get a label and StarBurst, finds 1 and 3 get SparkleBurst.
    labelSettings = LoadLabelSettings(2, 2, {"Label_Great"}, {});
    BuildScope();
    std::vector<std::string> seen;
    for (int find = 0; find < 4; ++find) {
        // A new pet for each find keeps the particles of earlier finds out of the count.
        Pet pet = MakePet(Effect(HiddenItemType::Regular));
        pet.player->PlayAnimation();
        Step();
        auto bursts = Bursts(pet);
        ASSERT_EQ(bursts.size(), 1u);
        seen.push_back(bursts[0]);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"SparkleBurst", "StarBurst", "SparkleBurst", "StarBurst"}));
}

TEST_F(FoundEffectsTest, AnEmptyParticleListSkipsTheParticlesButNotTheSound) {
    BuildScope();
    auto effect = Effect(HiddenItemType::Regular);
    effect->generalVFXReferences.clear();
    Pet pet = MakePet(effect);
    pet.player->PlayAnimation();
    Step(2);
    EXPECT_TRUE(Bursts(pet).empty());
    EXPECT_TRUE(Logged(engine::LogType::Warning, "lists no general particle effect"));
    EXPECT_EQ(Played(), (std::vector<std::string>{"clip_pet_found_1"}));
}

TEST_F(FoundEffectsTest, GlowRedrawsThePetFromItsDistanceField) {
    BuildScope();
    auto glow = Effect(HiddenItemType::Event);
    Pet pet = MakePet(glow);
    // Both sprites exist before PlayAnimation, so the distance field is made during Initialize and
    // not at the moment of the find.
    ASSERT_NE(pet.player->SpriteWithEffect(), nullptr);
    ASSERT_NE(pet.player->SpriteWithEffectMask(), nullptr);
    pet.player->PlayAnimation();
    // No step lies between the call and these checks: the glow swaps the sprite and sets the
    // colour at once.
    EXPECT_NE(pet.renderer->GetSprite(), sprite);
    ExpectColor(pet.renderer->GetColor(), glow->FillColor());
    auto* material = pet.object->GetComponent<engine::SpriteMaterial>();
    ASSERT_NE(material, nullptr);
    EXPECT_FALSE(material->Instance().GetTexture("_BaseA").IsEmpty());
    EXPECT_FALSE(material->Instance().GetTexture("_BaseB").IsEmpty());
    // The glow reaches past the pet's own pixels: the disc ends 10 px from the centre.
    const auto& baked = *pet.renderer->GetSprite()->texture;
    // Four bytes a pixel, row after row, with alpha as the fourth. With a width of 32, pixel (28,
    // 16) has its alpha at (16 * 32 + 28) * 4 + 3 = 2163.
    auto alphaAt = [&baked](int x, int y) {
        return baked.rgba[static_cast<std::size_t>((y * baked.width + x) * 4 + 3)];
    };
    EXPECT_EQ(alphaAt(16, 16), 255);
    // This pixel is 12 px from the centre, 2 px outside the disc, so it must be partly
    // transparent. The corner is about 22.6 px away and must be fainter still.
    EXPECT_GT(alphaAt(16 + 12, 16), 0);
    EXPECT_LT(alphaAt(16 + 12, 16), 255);
    EXPECT_LT(alphaAt(0, 0), alphaAt(16 + 12, 16));
    EXPECT_EQ(Played(), (std::vector<std::string>{"clip_pet_found_3"}));
}

TEST_F(FoundEffectsTest, GlowWithoutAGeneratorPlaysTheTint) {
    BuildScope();
    // Must come before MakePet, since Initialize is where the generator would be used.
    tournament->DogEffectProcessor = nullptr;
    auto glow = Effect(HiddenItemType::Event);
    Pet pet = MakePet(glow);
    EXPECT_EQ(pet.player->SpriteWithEffect(), nullptr);
    pet.player->PlayAnimation();
    Step(31);
    EXPECT_EQ(pet.renderer->GetSprite(), sprite);
    ExpectColor(pet.renderer->GetColor(), glow->FillColor());
    EXPECT_TRUE(Logged(engine::LogType::Warning, "has no distance-field generator"));
    Pet forced = MakePet(glow);
    forced.player->ForceAnimation();
    Step();
    ExpectColor(forced.renderer->GetColor(), glow->FillColor());
}

TEST_F(FoundEffectsTest, EffectConfigListsEachTypeOnce) {
    // Two entries for one type can be assigned freely; OnAfterLoad is what rejects them.
    EffectConfig config;
    config.SetName("Twice");
    config.typeToEffectConfigList = {{HiddenItemType::Regular, std::make_shared<EffectData>()},
                                     {HiddenItemType::Regular, std::make_shared<EffectData>()}};
    EXPECT_THROW(config.OnAfterLoad(), engine::FormatException);
    EXPECT_EQ(effects->GetEffectConfig(HiddenItemType::Any), nullptr);
}

}  // namespace
}  // namespace level
