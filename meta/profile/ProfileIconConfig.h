// The authored profile icons: the player's default one and the others, from which opponents draw
// theirs at random (the default only when the list holds it too).
//
// JSON: {"defaultIcon": {"smallIcon": "<key>", "largeIcon": "<key>"}, "otherIcons": [{...}, ...]};
// a missing or null default means no default icon.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentObject.h"
#include "meta/profile/IProfileIconGenerator.h"
#include "ui/components/HaveIconConfig.h"

namespace meta {

class ProfileIconConfig : public engine::ContentObject, public IProfileIconGenerator {
public:
    ENGINE_TYPE_NAME(ProfileIconConfig)
    static constexpr const char* CONTENT_TYPE = "ProfileIconConfig";
    static void RegisterContentType();

    IconPointer GetDefaultIcon() const override { return defaultIcon; }
    // Fails on an empty list.
    IconPointer GetRandomIcon() const override;
    std::vector<IconPointer> Icons() const override;

    std::shared_ptr<ui::HaveIconConfig> defaultIcon;
    std::vector<std::shared_ptr<ui::HaveIconConfig>> otherIcons;
};

void from_json(const nlohmann::json& json, ProfileIconConfig& config);

}  // namespace meta
