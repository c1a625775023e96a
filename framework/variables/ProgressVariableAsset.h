// Variable data assets: authored defaults of progress variables, loaded by the label
// "ProgressVariable". The key of a variable is the asset's name, without the "(Copy)" the editor
// appends to a duplicated asset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

class ProgressVariableAsset {
public:
    static constexpr std::string_view COPY_SUFFIX = "(Copy)";

    explicit ProgressVariableAsset(std::string name) : name_(std::move(name)) {}
    virtual ~ProgressVariableAsset() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Derived from the name on first use and kept until the asset is loaded again.
    const std::string& Key() {
        if (variableName_.empty()) {
            std::string_view name = name_;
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
    std::string name_;
    std::string variableName_;
};

template <class T>
class ProgressVariableRef : public ProgressVariableAsset {
public:
    ProgressVariableRef(std::string name, T defaultValue)
        : ProgressVariableAsset(std::move(name)), defaultValue_(defaultValue) {}
    const T& DefaultValue() const { return defaultValue_; }

private:
    T defaultValue_;
};

class ProgressBoolRef : public ProgressVariableRef<bool> {
public:
    using ProgressVariableRef<bool>::ProgressVariableRef;
};

class ProgressIntRef : public ProgressVariableRef<std::int32_t> {
public:
    using ProgressVariableRef<std::int32_t>::ProgressVariableRef;
};

}  // namespace framework
