/*
 * Builds a level's object tree from its JSON layout and stops at the first fault in it. Small
 * readers check one field each and throw with the path of the bad value; a loader fetches the
 * sprites and effects and gives each handle to a component on the root, which releases them when
 * the instance is destroyed. Tiles, pets and props share one placing step, and pets then get their
 * collider, effects, hint ring and view on top. The builder turns layout and JSON faults into one
 * exception type that names the template's key.
 */
#include "level/view/LevelTemplate.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Quaternion.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "level/effects/EffectConfig.h"
#include "level/effects/EffectTemplates.h"
#include "level/effects/HiddenItemEffectPlayer.h"
#include "level/effects/RewardLabelSettings.h"
#include "level/effects/SDFGenerator.h"
#include "level/view/HiddenItemColliderChanger.h"
#include "level/view/HiddenItemHighlighter.h"
#include "level/view/HiddenItemView.h"
#include "level/view/HiddenItemsViewController.h"

namespace level {

namespace {

// A layout problem, told with the path of the offending value ("pets[2].sprite").
class LayoutError : public std::exception {
public:
    explicit LayoutError(std::string reason) : reason_(std::move(reason)) {}
    const char* what() const noexcept override { return reason_.c_str(); }

private:
    std::string reason_;
};

// Joins with a dot below the top level: `pets[2]` and `sprite` give `pets[2].sprite`, while an
// empty path gives the bare name, as for `ring`.
std::string Key(const std::string& path, const char* name) {
    return path.empty() ? std::string(name) : path + "." + name;
}

std::string ReadString(const nlohmann::json& object, const std::string& path, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw LayoutError(Key(path, name) + " must be a non-empty text");
    }
    return it->get<std::string>();
}

// The fallback serves just an absent optional field. A field that is present must hold a number,
// so a null rotation or a quoted "15" fails instead of turning into the default.
float ReadNumber(const nlohmann::json& object, const std::string& path, const char* name, bool required,
                 float fallback) {
    auto it = object.find(name);
    if (it == object.end()) {
        if (required) {
            throw LayoutError(Key(path, name) + " is missing");
        }
        return fallback;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        throw LayoutError(Key(path, name) + " must be a finite number");
    }
    return it->get<float>();
}

// The accepted range is that of a signed 16-bit integer. The type is tested first, so 10.0, which
// the JSON parser stores as floating point, is refused although its value is whole.
int ReadOrder(const nlohmann::json& object, const std::string& path) {
    auto it = object.find("sortingOrder");
    if (it == object.end()) {
        return 0;
    }
    if (!it->is_number_integer() || it->get<std::int64_t>() < -32768 || it->get<std::int64_t>() > 32767) {
        throw LayoutError(Key(path, "sortingOrder") + " must be an integer from -32768 to 32767");
    }
    return it->get<int>();
}

const nlohmann::json& ReadList(const nlohmann::json& layout, const char* name, bool required) {
    // Static because the function returns a reference: a local empty array would be gone by the
    // time the caller loops over it.
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = layout.find(name);
    if (it == layout.end()) {
        if (required) {
            throw LayoutError(std::string(name) + " is missing");
        }
        return empty;
    }
    if (!it->is_array()) {
        throw LayoutError(std::string(name) + " must be a list");
    }
    return *it;
}

// Loads every asset once per instance and hands the handles to the instance's holder.
class Loader {
public:
    explicit Loader(LevelTemplateAssets& holder) : holder_(holder) {}

    // Keeps loaded sprites by key, so a picture that repeats one sprite over ten tiles makes one
    // load and holds one handle. `path` serves the error text alone.
    std::shared_ptr<const engine::Sprite> Sprite(const std::string& key, const std::string& path) {
        auto it = sprites_.find(key);
        if (it != sprites_.end()) {
            return it->second;
        }
        auto handle = engine::Assets::LoadAssetAsync<engine::Sprite>(key);
        std::shared_ptr<engine::Sprite> sprite = handle.WaitForCompletion();
        // Held before the null check, so the handle of a failed load also has an owner that
        // releases it when the instance is destroyed.
        holder_.Hold(handle);
        if (sprite == nullptr) {
            throw LayoutError(path + " names sprite '" + key + "', which did not load: " + Why(handle));
        }
        sprites_[key] = sprite;
        return sprite;
    }

    std::shared_ptr<const EffectConfig> Effects(const std::string& key) {
        auto handle = engine::Assets::LoadAssetAsync<EffectConfig>(key);
        std::shared_ptr<EffectConfig> config = handle.WaitForCompletion();
        holder_.Hold(handle);
        if (config == nullptr) {
            throw LayoutError("effectConfig names '" + key +
                              "', which did not load as an effect config: " + Why(handle));
        }
        return config;
    }

private:
    template <class H>
    static std::string Why(const H& handle) {
        // An exception pointer yields its text by being rethrown. A load without an error, or with
        // one not derived from std::exception, falls through to the wording about the type.
        if (std::exception_ptr error = handle.OperationException()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                return e.what();
            } catch (...) {
            }
        }
        return "it is not of that type";
    }

    LevelTemplateAssets& holder_;
    std::map<std::string, std::shared_ptr<const engine::Sprite>> sprites_;
};

// A sprite object under `parent` placed as the layout says.
engine::GameObject& Place(engine::GameObject& parent, const std::string& name, const nlohmann::json& entry,
                          const std::string& path, Loader& loader, bool withTransform) {
    // The fields are read and checked before the object is created, so a bad entry leaves no
    // half-set object of its own behind.
    if (!entry.is_object()) {
        throw LayoutError(path + " must be an object");
    }
    std::shared_ptr<const engine::Sprite> sprite =
        loader.Sprite(ReadString(entry, path, "sprite"), path + ".sprite");
    const float x = ReadNumber(entry, path, "x", true, 0.0f);
    const float y = ReadNumber(entry, path, "y", true, 0.0f);
    // Without the transform, as for tiles, `rotation` and `scale` are not even read: a value there
    // has no effect and raises no error.
    const float rotation = withTransform ? ReadNumber(entry, path, "rotation", false, 0.0f) : 0.0f;
    const float scale = withTransform ? ReadNumber(entry, path, "scale", false, 1.0f) : 1.0f;
    // Tested after narrowing to float, so 1e-50, which becomes 0, is refused along with 0 and
    // negative scales.
    if (!(scale > 0.0f)) {
        throw LayoutError(Key(path, "scale") + " must be above 0");
    }
    const int order = ReadOrder(entry, path);
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    engine::Transform& transform = object.GetTransform();
    transform.SetLocalPosition({x, y, 0.0f});
    transform.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, rotation));
    transform.SetLocalScale({scale, scale, 1.0f});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSortingOrder(order);
    return object;
}

// The order of the parts matters: the changer takes the collider and renderer, and the view takes
// the changer, player and highlighter, so each is added before the part that refers to it.
void BuildPet(engine::GameObject& pets, std::size_t index, const nlohmann::json& entry,
              const std::shared_ptr<const EffectConfig>& effects,
              const std::shared_ptr<const engine::Sprite>& ring, Loader& loader) {
    const std::string path = "pets[" + std::to_string(index) + "]";
    if (!entry.is_object()) {
        throw LayoutError(path + " must be an object");
    }
    // An id may be left out. When given it must equal the list position, because the controller
    // pairs item i with the i-th active view: the third pet says 2.
    if (auto id = entry.find("id"); id != entry.end()) {
        if (!id->is_number_integer() || id->get<std::int64_t>() != static_cast<std::int64_t>(index)) {
            throw LayoutError(path + ".id must be " + std::to_string(index) +
                              ": pets are listed in id order");
        }
    }
    engine::GameObject& pet = Place(pets, "Pet_" + std::to_string(index), entry, path, loader, true);
    auto& renderer = *pet.GetComponent<engine::SpriteRenderer>();
    auto& collider = pet.AddComponent<engine::CircleCollider2D>();
    const engine::Bounds local = renderer.LocalBounds();
    // The radius is the length of the extents vector times the multiplier of a default-made
    // `InputConfig`: extents of 0.3 and 0.4 give 0.5 before the multiplier.
    collider.SetRadius(engine::Vector2{local.extents.x, local.extents.y}.Magnitude() *
                       InputConfig().minClickAreaMultiplier);
    auto& changer = pet.AddComponent<HiddenItemColliderChanger>();
    changer.SetTargets(collider, renderer);
    auto& player = pet.AddComponent<HiddenItemEffectPlayer>();
    player.SetTargetSpriteRenderer(&renderer);
    auto& highlighter = pet.AddComponent<HiddenItemHighlighter>();

    engine::GameObject& ringObject = engine::GameObject::Create("Ring", &pet);
    auto& ringRenderer = ringObject.AddComponent<engine::SpriteRenderer>();
    ringRenderer.SetSprite(ring);
    ringRenderer.SetSortingOrder(renderer.SortingOrder() + 1);
    // Both sizes come from the bare sprites, in units. The ring is a child of the pet and inherits
    // its scale, so putting the pet's scale in here would count it twice.
    const engine::Vector2 petSize = renderer.SpriteSize() * (1.0f / renderer.PixelsPerUnit());
    const engine::Vector2 ringSize = ringRenderer.SpriteSize() * (1.0f / ringRenderer.PixelsPerUnit());
    const float ringLargest = std::max(ringSize.x, ringSize.y);
    // Compares the longer sides: a pet of 2 by 1 units and a ring 4 units wide give 1.3 * 2 / 4 =
    // 0.65. A ring sprite without a size keeps scale 1 rather than dividing by zero.
    const float ringScale =
        ringLargest > 0.0f ? LevelTemplate::RingSizeOverPet * std::max(petSize.x, petSize.y) / ringLargest
                           : 1.0f;
    ringObject.GetTransform().SetLocalScale({ringScale, ringScale, 1.0f});
    ringObject.AddComponent<HighlightPulse>();
    highlighter.SetHighlight(ringObject);

    auto& view = pet.AddComponent<HiddenItemView>();
    view.SetParts(effects, changer, player, highlighter);
}

}  // namespace

void LevelTemplateAssets::OnDestroy() {
    for (const auto& handle : handles_) {
        handle.Release();
    }
    handles_.clear();
}

// `Build` loads an `EffectConfig` by type and is itself found by `BuilderName`, so this has to run
// before the first level template is instantiated.
void LevelTemplate::Register() {
    EffectConfig::RegisterContentType();
    SDFGenerator::RegisterContentType();
    RewardLabelSettings::RegisterContentType();
    EffectTemplates::Register();
    engine::ContentTypes::RegisterBuilder(BuilderName, Build);
}

engine::GameObject& LevelTemplate::Build(const engine::LoadContext& context) {
    const std::string& key = context.Entry().key;
    try {
        nlohmann::json layout;
        try {
            // A standard exception from reading or parsing is rewrapped as a layout fault, so it
            // reaches the outer handler and gets the same prefix with the key.
            layout = context.ReadJson();
        } catch (const std::exception& error) {
            throw LayoutError(error.what());
        }
        if (!layout.is_object()) {
            throw LayoutError("the layout must be a JSON object");
        }
        engine::GameObject& root = engine::GameObject::Create(key);
        // The holder comes before the loader, which keeps a reference to it and hands it handles
        // from the first load on.
        auto& holder = root.AddComponent<LevelTemplateAssets>();
        root.AddComponent<HiddenItemsViewController>();
        Loader loader(holder);
        std::shared_ptr<const EffectConfig> effects = loader.Effects(ReadString(layout, "", "effectConfig"));
        std::shared_ptr<const engine::Sprite> ring = loader.Sprite(ReadString(layout, "", "ring"), "ring");

        engine::GameObject& picture = engine::GameObject::Create("Picture", &root);
        const nlohmann::json& tiles = ReadList(layout, "tiles", true);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            Place(picture, "Tile_" + std::to_string(i), tiles[i], "tiles[" + std::to_string(i) + "]", loader,
                  false);
        }
        engine::GameObject& pets = engine::GameObject::Create("Pets", &root);
        const nlohmann::json& petList = ReadList(layout, "pets", true);
        // Created in list order, which makes the child order under `Pets` the order the controller
        // pairs by.
        for (std::size_t i = 0; i < petList.size(); ++i) {
            BuildPet(pets, i, petList[i], effects, ring, loader);
        }
        engine::GameObject& props = engine::GameObject::Create("Props", &root);
        const nlohmann::json& propList = ReadList(layout, "props", false);
        for (std::size_t i = 0; i < propList.size(); ++i) {
            Place(props, "Prop_" + std::to_string(i), propList[i], "props[" + std::to_string(i) + "]", loader,
                  true);
        }
        return root;
    } catch (const LayoutError& error) {
        // Just layout and JSON faults are translated; another kind of exception leaves `Build` as
        // it was thrown.
        throw engine::FormatException("Failed to build level template '" + key + "': " + error.what());
    } catch (const nlohmann::json::exception& error) {
        throw engine::FormatException("Failed to build level template '" + key + "': " + error.what());
    }
}

}  // namespace level
