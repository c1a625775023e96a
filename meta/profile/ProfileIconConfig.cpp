/*
 * Reads the authored icons from JSON and serves them as a default, a random draw or one combined
 * list. Reading fills the two public fields, and the getters work straight from them.
 */
#include "meta/profile/ProfileIconConfig.h"

#include "engine/assets/ContentTypes.h"
#include "framework/util/CollectionExtensions.h"

namespace meta {

void ProfileIconConfig::RegisterContentType() {
    engine::ContentTypes::RegisterData<ProfileIconConfig>(CONTENT_TYPE);
}

IconPointer ProfileIconConfig::GetRandomIcon() const {
    return framework::CollectionExtensions::GetRandom(otherIcons);
}

std::vector<IconPointer> ProfileIconConfig::Icons() const {
    std::vector<IconPointer> icons;
    icons.reserve(otherIcons.size() + 1);
    // With a default and four others the list has five entries, the default first; without a
    // default it has four.
    if (defaultIcon != nullptr) {
        icons.push_back(defaultIcon);
    }
    for (const auto& icon : otherIcons) {
        icons.push_back(icon);
    }
    return icons;
}

namespace {

std::shared_ptr<ui::HaveIconConfig> ReadIcon(const nlohmann::json& json) {
    if (json.is_null()) {
        return nullptr;
    }
    return std::make_shared<ui::HaveIconConfig>(json.get<ui::HaveIconConfig>());
}

}  // namespace

void from_json(const nlohmann::json& json, ProfileIconConfig& config) {
    // A missing key leaves the field as it was, while an explicit null clears it.
    if (auto found = json.find("defaultIcon"); found != json.end()) {
        config.defaultIcon = ReadIcon(*found);
    }
    if (auto found = json.find("otherIcons"); found != json.end()) {
        // Cleared first so that a second read replaces the list instead of adding to it.
        config.otherIcons.clear();
        for (const auto& icon : *found) {
            config.otherIcons.push_back(ReadIcon(icon));
        }
    }
}

}  // namespace meta
