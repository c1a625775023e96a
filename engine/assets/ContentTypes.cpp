/*
 * Keeps one process-wide table of loaders by asset type name and one of builders by template
 * builder name, and supplies the loaders for the engine's own kinds. A loader takes a LoadContext,
 * reads through it and returns a finished object, or throws when the data does not fit. Sprite and
 * Texture entries meet in one PNG decoder, which shares live textures through a cache kept beside
 * the tables. The template loader looks its builder up at load time, so the builder must be
 * registered by then. Nothing here locks the shared state, so callers must keep registration and
 * loading from overlapping on different threads.
 */
#include "engine/assets/ContentTypes.h"

#include <map>
#include <unordered_map>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "engine/assets/AssetTypes.h"
#include "engine/base/Exceptions.h"

namespace engine {

namespace {

struct Registry {
    std::unordered_map<std::string, ContentTypes::Loader> loaders;
    std::unordered_map<std::string, GameObjectTemplate::Builder> builders;
    // Textures shared by the sprites of one atlas while any of them is alive.
    std::map<std::string, std::weak_ptr<Texture2D>> textures;
};

// The local static is built on first use, so a registration made during static initialization of
// another source file still finds ready tables.
Registry& State() {
    static Registry registry;
    return registry;
}

// The key joins package and path, so "a.png" in package "ui" is cached as "ui/a.png" and stays
// apart from the same path in another package. The cache holds weak pointers: a texture nobody
// holds any more is decoded again, and callers who get a shared one must treat it as common to all
// its holders.
std::shared_ptr<Texture2D> DecodePng(const LoadContext& context, const std::string& path) {
    const std::string cacheKey = context.Entry().package + "/" + path;
    auto& cache = State().textures;
    if (auto it = cache.find(cacheKey); it != cache.end()) {
        if (auto texture = it->second.lock()) {
            return texture;
        }
    }
    const auto bytes = context.ReadBytes(path);
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels, so the buffer is RGBA whatever layout the file
    // has.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        throw FormatException("Failed to decode '" + path + "': " + stbi_failure_reason());
    }
    auto texture = std::make_shared<Texture2D>();
    texture->width = width;
    texture->height = height;
    // Widening before the multiplication keeps the byte count out of int range limits: 2 by 3
    // pixels give 24 bytes.
    texture->rgba.assign(pixels,
                         pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    texture->SetName(path);
    // Assigns rather than inserts, because an expired entry may still occupy the key.
    cache[cacheKey] = texture;
    return texture;
}

// A member of another type counts as missing: "pixelsPerUnit": "50" gives the fallback, not 50 and
// not an error.
float Number(const nlohmann::json& settings, const char* member, float fallback) {
    auto it = settings.find(member);
    return it != settings.end() && it->is_number() ? it->get<float>() : fallback;
}

std::shared_ptr<ContentObject> LoadSprite(const LoadContext& context) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = DecodePng(context, context.Entry().file);
    // Settings that are not an object are treated as empty, so the lookups below simply miss. The
    // conditional yields a temporary, which the reference keeps alive to the end of the function.
    const nlohmann::json& settings =
        context.Entry().settings.is_object() ? context.Entry().settings : nlohmann::json::object();
    sprite->rect =
        Rect(0, 0, static_cast<float>(sprite->texture->width), static_cast<float>(sprite->texture->height));
    // The order is x, y, width, height. On a 64 by 64 texture [32, 0, 32, 64] just fits, while
    // [40, 0, 32, 64] reaches 72 and is refused.
    if (auto rect = settings.find("rect"); rect != settings.end()) {
        const auto values = rect->get<std::vector<float>>();
        if (values.size() != 4 || values[0] < 0 || values[1] < 0 || values[2] <= 0 || values[3] <= 0 ||
            values[0] + values[2] > static_cast<float>(sprite->texture->width) ||
            values[1] + values[3] > static_cast<float>(sprite->texture->height)) {
            throw FormatException("Failed to load sprite '" + context.Entry().key +
                                  "': its rectangle is outside the texture");
        }
        sprite->rect = Rect(values[0], values[1], values[2], values[3]);
    }
    sprite->pixelsPerUnit = Number(settings, "pixelsPerUnit", 100.0f);
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(sprite->pixelsPerUnit > 0)) {
        throw FormatException("Failed to load sprite '" + context.Entry().key +
                              "': pixels per unit must be positive");
    }
    // A pivot without exactly two values is ignored and the sprite keeps its default, unlike a bad
    // rectangle or border, which throws.
    if (auto pivot = settings.find("pivot"); pivot != settings.end()) {
        const auto values = pivot->get<std::vector<float>>();
        if (values.size() == 2) {
            sprite->pivot = Vector2(values[0], values[1]);
        }
    }
    // Measured against the sprite's rectangle, which must therefore be settled first. Values 0 and
    // 2 share the width, 1 and 3 the height: in a 32 wide rectangle 16 and 16 fit, 20 and 16 do
    // not.
    if (auto border = settings.find("border"); border != settings.end()) {
        const auto values = border->get<std::vector<float>>();
        if (values.size() != 4 || values[0] < 0 || values[1] < 0 || values[2] < 0 || values[3] < 0 ||
            values[0] + values[2] > sprite->rect.width || values[1] + values[3] > sprite->rect.height) {
            throw FormatException("Failed to load sprite '" + context.Entry().key +
                                  "': its border does not fit its rectangle");
        }
        sprite->border = Vector4(values[0], values[1], values[2], values[3]);
    }
    return sprite;
}

template <class T>
std::shared_ptr<ContentObject> LoadBytes(const LoadContext& context) {
    auto asset = std::make_shared<T>();
    asset->bytes = context.ReadBytes(context.Entry().file);
    return asset;
}

// The builder is copied into the template, so registering another under the same name later does
// not change templates already loaded. The context is copied too, because the builder reads from
// it at each instantiation, after this load has ended.
std::shared_ptr<ContentObject> LoadTemplate(const LoadContext& context) {
    const std::string& name = context.Entry().builder.empty() ? context.Entry().key : context.Entry().builder;
    const auto* builder = ContentTypes::FindBuilder(name);
    if (builder == nullptr) {
        throw KeyNotFoundException("Failed to load template '" + context.Entry().key +
                                   "': no builder named '" + name + "' is registered");
    }
    return std::make_shared<GameObjectTemplate>(*builder, std::make_shared<LoadContext>(context));
}

}  // namespace

void ContentTypes::Register(std::string typeName, Loader loader) {
    State().loaders[std::move(typeName)] = std::move(loader);
}

// The pointer survives later registrations of other names, since the map does not move its
// elements; registering the same name again changes the function behind it.
const ContentTypes::Loader* ContentTypes::FindLoader(std::string_view typeName) {
    auto& loaders = State().loaders;
    auto it = loaders.find(std::string(typeName));
    return it == loaders.end() ? nullptr : &it->second;
}

void ContentTypes::RegisterBuilder(std::string builderName, GameObjectTemplate::Builder builder) {
    State().builders[std::move(builderName)] = std::move(builder);
}

const GameObjectTemplate::Builder* ContentTypes::FindBuilder(std::string_view builderName) {
    auto& builders = State().builders;
    auto it = builders.find(std::string(builderName));
    return it == builders.end() ? nullptr : &it->second;
}

// May run before or after the game registers its kinds: a taken name is skipped here, and Register
// overwrites, so the game's loader wins either way.
void ContentTypes::RegisterEngineTypes() {
    // A kind the game registered itself (a decoding audio loader, say) is kept.
    auto add = [](const char* name, Loader loader) { State().loaders.try_emplace(name, std::move(loader)); };
    add("Sprite", LoadSprite);
    add("Texture", [](const LoadContext& context) -> std::shared_ptr<ContentObject> {
        return DecodePng(context, context.Entry().file);
    });
    add("AudioClip", LoadBytes<AudioClip>);
    add("Font", LoadBytes<Font>);
    add("Binary", LoadBytes<BinaryAsset>);
    add("Template", LoadTemplate);
}

// Textures in use stay alive with their holders, but a later load decodes a new copy instead of
// sharing theirs.
void ContentTypes::ClearCaches() {
    State().textures.clear();
}

}  // namespace engine
