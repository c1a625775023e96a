// A serializable reference to an asset by its id in the catalog, as settings assets store it. The
// two validation hooks say what the reference may point at; a subclass narrows them.
#pragma once

#include <string>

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

}  // namespace engine
