// Variable data assets: authored defaults of progress variables, loaded by the label
// "ProgressVariable". The key of a variable is the asset's name, without the "(Copy)" the editor
// appends to a duplicated asset.
//
// In content they are JSON data assets of the types "ProgressBoolRef" and "ProgressIntRef" with one
// field, {"defaultValue": ...}; `RegisterContentTypes` makes the asset system know them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/ContentObject.h"

namespace framework {

class ProgressVariableAsset : public engine::ContentObject {
public:
    static constexpr std::string_view COPY_SUFFIX = "(Copy)";

    ProgressVariableAsset() = default;
    explicit ProgressVariableAsset(std::string name) { SetName(std::move(name)); }

    static void RegisterContentTypes();

    // Derived from the name on first use and kept until the asset is loaded again.
    const std::string& Key() {
        if (variableName_.empty()) {
            std::string_view name = Name();
            if (name.ends_with(COPY_SUFFIX)) {
                name.remove_suffix(COPY_SUFFIX.size());
            }
            variableName_ = std::string(name);
        }
        return variableName_;
    }

    // A loaded asset derives its key again from its current name.
    void OnAfterDeserialize() { variableName_.clear(); }

private:
    std::string variableName_;
};

template <class T>
class ProgressVariableRef : public ProgressVariableAsset {
public:
    ProgressVariableRef() = default;
    ProgressVariableRef(std::string name, T defaultValue)
        : ProgressVariableAsset(std::move(name)), defaultValue_(defaultValue) {}
    const T& DefaultValue() const { return defaultValue_; }

    friend void from_json(const nlohmann::json& json, ProgressVariableRef& asset) {
        asset.defaultValue_ = json.value("defaultValue", T{});
        asset.OnAfterDeserialize();
    }

private:
    T defaultValue_{};
};

class ProgressBoolRef : public ProgressVariableRef<bool> {
public:
    using ProgressVariableRef<bool>::ProgressVariableRef;
};

class ProgressIntRef : public ProgressVariableRef<std::int32_t> {
public:
    using ProgressVariableRef<std::int32_t>::ProgressVariableRef;
};

void from_json(const nlohmann::json& json, ProgressBoolRef& asset);
void from_json(const nlohmann::json& json, ProgressIntRef& asset);

}  // namespace framework
