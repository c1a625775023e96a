// Materials: a shader plus named properties (floats, colours, textures) and keywords. On the
// CPU a shader is a list of passes, each a C++ function run for every pixel of a blit, or a
// whole-target function run once per blit (for work that needs the whole image at once, such as
// a distance transform); passes are picked by index or by name. Sprite drawing reads the "_Color" tint and
// the "_MainTex" texture of a renderer's material. Copying a material makes an independent instance, which is
// how a renderer gets its own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"

namespace engine {

class Material;
class RenderTexture;
class Texture2D;

// A texture property: an 8-bit texture or a render target; sampled the same way.
class MaterialTexture {
public:
    MaterialTexture() = default;
    MaterialTexture(std::shared_ptr<const Texture2D> texture) : value_(std::move(texture)) {}
    MaterialTexture(std::shared_ptr<RenderTexture> target) : value_(std::move(target)) {}

    bool IsEmpty() const;
    int Width() const;
    int Height() const;
    // Nearest texel, v = 0 at the top, clamped; transparent black when empty.
    Color Sample(Vector2 uv) const;
    Color Pixel(int x, int y) const;
    const std::shared_ptr<const Texture2D>* AsTexture2D() const;
    const std::shared_ptr<RenderTexture>* AsRenderTexture() const;

private:
    std::variant<std::monostate, std::shared_ptr<const Texture2D>, std::shared_ptr<RenderTexture>> value_;
};

struct PassContext {
    const Material& material;
    const MaterialTexture& source;  // the blit's source, also readable as "_MainTex"
    Vector2 uv;                     // of the target pixel's centre, v = 0 at the top
    Vector2Int pixel;
    Vector2Int size;  // of the target
};

using PassFunction = std::function<Color(const PassContext&)>;

// What a whole-target pass sees: the material, the blit's source and the target it fills.
struct TargetPassContext {
    const Material& material;
    const MaterialTexture& source;
    RenderTexture& target;
};

using TargetPassFunction = std::function<void(const TargetPassContext&)>;

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    // Each returns the new pass's index.
    int AddPass(std::string name, PassFunction pass);
    int AddTargetPass(std::string name, TargetPassFunction pass);
    int PassCount() const { return static_cast<int>(passes_.size()); }
    // -1 when no pass has that name.
    int FindPass(const std::string& name) const;
    // Both throw ArgumentOutOfRangeException for an index the shader lacks; `Pass` of a
    // whole-target pass and `TargetPass` of a per-pixel pass are empty functions.
    const PassFunction& Pass(int index) const;
    const TargetPassFunction& TargetPass(int index) const;
    bool IsTargetPass(int index) const { return static_cast<bool>(TargetPass(index)); }

private:
    struct Entry {
        std::string name;
        PassFunction pixel;
        TargetPassFunction whole;
    };
    const Entry& At(int index) const;

    std::string name_;
    std::vector<Entry> passes_;
};

class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader = nullptr) : shader_(std::move(shader)) {}

    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
    int PassCount() const { return shader_ ? shader_->PassCount() : 0; }
    int FindPass(const std::string& name) const { return shader_ ? shader_->FindPass(name) : -1; }

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    // The default when the property was never set.
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(const std::string& name, Color value) { colors_[name] = value; }
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    void SetTexture(const std::string& name, MaterialTexture texture) {
        textures_[name] = std::move(texture);
    }
    const MaterialTexture& GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }

private:
    std::shared_ptr<const Shader> shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, MaterialTexture> textures_;
    std::set<std::string> keywords_;
};

}  // namespace engine
