// A serializable reference to an asset by its id in the catalog, as settings assets store it. The
// two validation hooks say what the reference may point at; a subclass narrows them. In JSON a
// reference is its key as text; null, or an empty text, is a reference to nothing. Nothing is
// loaded when a reference is read.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentObject.h"

namespace engine {

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string guid) : guid_(std::move(guid)) {}
    virtual ~AssetReference() = default;

    const std::string& AssetGuid() const { return guid_; }
    // The key the asset system loads the referenced asset by.
    const std::string& RuntimeKey() const { return guid_; }
    bool RuntimeKeyIsValid() const { return !guid_.empty(); }

    virtual bool ValidateAsset(const ContentObject* asset) const { return asset != nullptr; }
    virtual bool ValidateAsset(const std::string& path) const { return !path.empty(); }

private:
    std::string guid_;
};

inline void from_json(const nlohmann::json& json, AssetReference& reference) {
    reference = AssetReference(json.is_null() ? std::string() : json.get<std::string>());
}

inline void to_json(nlohmann::json& json, const AssetReference& reference) {
    json = reference.RuntimeKeyIsValid() ? nlohmann::json(reference.RuntimeKey()) : nlohmann::json(nullptr);
}

}  // namespace engine
