/*
 * Reads textures, runs pass lookup for shaders and finds named properties for materials. A texture
 * value holds nothing, a shared 8-bit texture or a shared render target, and Sample turns a
 * normalized point into a texel position that Pixel then reads from whichever one is held. A
 * shader's passes sit in one vector, so the index handed out when a pass is added is its position
 * there, and lookups by index go through At for the range check.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/AssetTypes.h"
#include "engine/base/Exceptions.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// A null pointer in either alternative counts as empty, just like holding nothing. Width, Height
// and Pixel rely on this check before they dereference the pointer.
bool MaterialTexture::IsEmpty() const {
    if (auto* t = AsTexture2D()) {
        return !*t;
    }
    if (auto* r = AsRenderTexture()) {
        return !*r;
    }
    return true;
}

const std::shared_ptr<const Texture2D>* MaterialTexture::AsTexture2D() const {
    return std::get_if<std::shared_ptr<const Texture2D>>(&value_);
}

const std::shared_ptr<RenderTexture>* MaterialTexture::AsRenderTexture() const {
    return std::get_if<std::shared_ptr<RenderTexture>>(&value_);
}

int MaterialTexture::Width() const {
    if (IsEmpty()) {
        return 0;
    }
    if (auto* t = AsTexture2D()) {
        return (*t)->width;
    }
    return (*AsRenderTexture())->Width();
}

int MaterialTexture::Height() const {
    if (IsEmpty()) {
        return 0;
    }
    if (auto* t = AsTexture2D()) {
        return (*t)->height;
    }
    return (*AsRenderTexture())->Height();
}

Color MaterialTexture::Pixel(int x, int y) const {
    if (IsEmpty()) {
        return Color::Clear();
    }
    if (auto* r = AsRenderTexture()) {
        return (*r)->GetPixel(x, y);
    }
    const Texture2D& t = **AsTexture2D();
    // The buffer length is checked against the stated size, in std::size_t so the product is not
    // computed in int. A texture with too few bytes reads as clear instead of past its end.
    if (t.width <= 0 || t.height <= 0 ||
        t.rgba.size() < static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4) {
        return Color::Clear();
    }
    x = std::clamp(x, 0, t.width - 1);
    y = std::clamp(y, 0, t.height - 1);
    // Four bytes per texel, rows in order: texel (1, 2) of a 4-wide texture starts at byte (2 * 4
    // + 1) * 4 = 36.
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
    constexpr float k = 1.0f / 255.0f;
    return {t.rgba[i] * k, t.rgba[i + 1] * k, t.rgba[i + 2] * k, t.rgba[i + 3] * k};
}

Color MaterialTexture::Sample(Vector2 uv) const {
    // With a width of 4, u = 0.6 gives 2.4 and so column 2, while u = 1 gives column 4, which
    // Pixel clamps to 3.
    int x = static_cast<int>(std::floor(uv.x * static_cast<float>(Width())));
    int y = static_cast<int>(std::floor(uv.y * static_cast<float>(Height())));
    return Pixel(x, y);
}

int Shader::AddPass(std::string name, PassFunction pass) {
    // The whole-target function is left empty; IsTargetPass tells the two kinds of pass apart by
    // that.
    passes_.push_back(Entry{std::move(name), std::move(pass), {}});
    return static_cast<int>(passes_.size()) - 1;
}

int Shader::AddTargetPass(std::string name, TargetPassFunction pass) {
    passes_.push_back(Entry{std::move(name), {}, std::move(pass)});
    return static_cast<int>(passes_.size()) - 1;
}

int Shader::FindPass(const std::string& name) const {
    // Names are not checked for duplicates when added, so the first pass with the name wins.
    for (std::size_t i = 0; i < passes_.size(); ++i) {
        if (passes_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const Shader::Entry& Shader::At(int index) const {
    if (index < 0 || index >= PassCount()) {
        throw ArgumentOutOfRangeException(
            fmt::format("Failed to find pass '{}' of shader '{}': it has {} passes", index, name_,
                        PassCount()),
            "index");
    }
    return passes_[static_cast<std::size_t>(index)];
}

const PassFunction& Shader::Pass(int index) const {
    return At(index).pixel;
}

const TargetPassFunction& Shader::TargetPass(int index) const {
    return At(index).whole;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

const MaterialTexture& Material::GetTexture(const std::string& name) const {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const MaterialTexture empty;
    auto it = textures_.find(name);
    return it == textures_.end() ? empty : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return floats_.count(name) != 0 || colors_.count(name) != 0 || textures_.count(name) != 0;
}

}  // namespace engine
