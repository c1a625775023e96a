/*
 * Builds the template objects of particle bursts and praise labels from the settings of their
 * catalog entries. `Register` ties the two builders to their names; each creates an object under
 * the entry's key, adds its components and fills them from the settings, mostly with defaults for
 * absent ones. Sprites go through `LoadSprite`, which keeps the load handle on the new object
 * itself. JSON errors are rethrown as a FormatException that names the template.
 */
#include "level/effects/EffectTemplates.h"

#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "level/effects/EffectMaterials.h"
#include "level/effects/RewardLabel.h"

namespace level {

namespace {

// Gives the sprite an instance loaded back when the instance goes.
class HeldSprite : public engine::Component {
public:
    engine::AsyncOperationHandle<std::shared_ptr<engine::Sprite>> handle;

protected:
    void OnDestroy() override { handle.Release(); }
};

// Blocks until the sprite has loaded. The handle is stored in the holder's `HeldSprite` before the
// result is checked, so the holder is responsible for its release from the start.
std::shared_ptr<engine::Sprite> LoadSprite(engine::GameObject& holder, const std::string& key,
                                           const std::string& templateKey) {
    auto& held = holder.AddComponent<HeldSprite>();
    held.handle = engine::Assets::LoadAssetAsync<engine::Sprite>(key);
    std::shared_ptr<engine::Sprite> sprite = held.handle.WaitForCompletion();
    if (sprite == nullptr) {
        throw engine::FormatException("Failed to build template '" + templateKey + "': sprite '" + key +
                                      "' did not load");
    }
    return sprite;
}

// An absent setting gives the fallback and a plain number a range made from that one value.
// Anything else is read as a pair: [0.3, 0.6] becomes {0.3, 0.6}. `at` throws for a shorter array
// or a non-array, and the builder's handler reports it.
engine::ParticleRange Range(const nlohmann::json& settings, const char* name,
                            engine::ParticleRange fallback) {
    auto it = settings.find(name);
    if (it == settings.end()) {
        return fallback;
    }
    if (it->is_number()) {
        return {it->get<float>()};
    }
    return {it->at(0).get<float>(), it->at(1).get<float>()};
}

engine::GameObject& BuildBurst(const engine::LoadContext& context) {
    const nlohmann::json& settings = context.Entry().settings;
    const std::string& key = context.Entry().key;
    try {
        auto& burst = engine::GameObject::Create(key);
        auto& particles = burst.AddComponent<engine::ParticleSystem>();
        auto& main = particles.Main();
        main.Duration = settings.value("duration", 0.2f);
        main.Looping = false;
        // An instance starts when `HiddenItemEffectPlayer::PlayVFX` calls `Play`, not when it is
        // created.
        main.PlayOnAwake = false;
        main.StartLifetime = Range(settings, "lifetime", {0.3f, 0.6f});
        main.StartSpeed = Range(settings, "speed", {1.0f, 2.5f});
        main.StartSize = Range(settings, "size", {0.05f, 0.12f});
        main.GravityModifier = settings.value("gravity", 0.0f);
        // In world space, particles already in flight do not follow the pet that the instance is
        // parented to.
        main.SimulationSpace = engine::ParticleSimulationSpace::World;
        if (auto colors = settings.find("colors"); colors != settings.end()) {
            for (const auto& color : *colors) {
                main.StartColorChoices.push_back(EffectMaterials::ReadColor(color));
            }
        }
        // There is no steady emission, just one burst at time 0, of 12 particles unless "count"
        // says otherwise.
        particles.Emission().RateOverTime = 0.0f;
        particles.Emission().Bursts = {{0.0f, settings.value("count", 12)}};
        particles.ColorOverLifetime().Enabled = true;
        // The colour stays white while alpha runs from 1 at birth to 0 at the end of life, so
        // particles fade out instead of vanishing.
        particles.ColorOverLifetime().Color =
            engine::Gradient({{engine::Color::White(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
        auto& renderer = particles.Renderer();
        renderer.SpriteKey = settings.value("sprite", std::string());
        renderer.SortingOrder = settings.value("sortingOrder", 500);
        if (!renderer.SpriteKey.empty()) {
            renderer.SpriteAsset = LoadSprite(burst, renderer.SpriteKey, key);
        }
        return burst;
    } catch (const nlohmann::json::exception& error) {
        throw engine::FormatException("Failed to build template '" + key + "': " + error.what());
    }
}

engine::GameObject& BuildLabel(const engine::LoadContext& context) {
    const nlohmann::json& settings = context.Entry().settings;
    const std::string& key = context.Entry().key;
    try {
        auto& label = engine::GameObject::Create(key);
        auto& renderer = label.AddComponent<engine::SpriteRenderer>();
        renderer.SetSortingOrder(settings.value("sortingOrder", 600));
        // Unlike the burst's optional sprite, a label's is required: `at` throws when the setting
        // is absent, and the handler below names the template.
        renderer.SetSprite(LoadSprite(label, settings.at("sprite").get<std::string>(), key));
        auto& animation = label.AddComponent<RewardLabelAnimation>();
        // `Manager` refers to the animation, so that component has to be added first.
        label.AddComponent<RewardLabel>().Manager = animation;
        return label;
    } catch (const nlohmann::json::exception& error) {
        throw engine::FormatException("Failed to build template '" + key + "': " + error.what());
    }
}

}  // namespace

void EffectTemplates::Register() {
    engine::ContentTypes::RegisterBuilder(ParticleBurstBuilder, BuildBurst);
    engine::ContentTypes::RegisterBuilder(RewardLabelBuilder, BuildLabel);
}

}  // namespace level
