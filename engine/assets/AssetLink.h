// A field of a data asset that points at another loaded asset. In the JSON file it is the
// referenced catalog key (null or absent for none); when the holding asset loads, the link loads
// the referenced asset first and keeps the very object every other load of that key gets (the one
// the balance hands out, say). The link counts as one reference on that key for as long as the
// holding asset lives, and gives it back when the holding asset is destroyed.
//
// A key the catalog lacks, an asset that is not a T and a chain of links that leads back to an
// asset still loading each fail the holding asset's load, naming both keys. Links are resolved
// only inside a load through the asset system.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/base/TypeName.h"

namespace engine {

template <class T>
class AssetLink {
public:
    AssetLink() = default;

    // The referenced catalog key; empty for none.
    const std::string& Key() const { return key_; }
    bool IsSet() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& Get() const { return asset_; }
    T* operator->() const { return asset_.get(); }
    explicit operator bool() const { return IsSet(); }

    // Resolves `key` for the asset now loading; an empty key clears the link.
    void Resolve(const std::string& key) {
        if (key.empty()) {
            *this = AssetLink();
            return;
        }
        LinkedAsset linked = Assets::AcquireLink(key);
        auto typed = std::dynamic_pointer_cast<T>(linked.asset);
        if (typed == nullptr) {
            Assets::FailLinkType(linked, TypeNameOf<T>());
        }
        key_ = key;
        asset_ = std::move(typed);
        hold_ = std::move(linked.hold);
    }

private:
    std::string key_;
    std::shared_ptr<T> asset_;
    std::shared_ptr<const AssetHold> hold_;
};

template <class T>
void from_json(const nlohmann::json& json, AssetLink<T>& link) {
    link.Resolve(json.is_null() ? std::string() : json.get<std::string>());
}

template <class T>
void to_json(nlohmann::json& json, const AssetLink<T>& link) {
    json = link.Key().empty() ? nlohmann::json(nullptr) : nlohmann::json(link.Key());
}

}  // namespace engine
