// The plain authored icon pair: two sprite references, whose keys are the references' runtime
// keys. A reference to nothing has no key. In JSON: {"smallIcon": "<key>", "largeIcon": "<key>"},
// either may be left out.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReference.h"
#include "engine/base/TypeName.h"
#include "ui/components/IHaveIcon.h"

namespace ui {

class HaveIconConfig : public IHaveIcon {
    ENGINE_TYPE_NAME(HaveIconConfig)
public:
    HaveIconConfig() = default;
    HaveIconConfig(engine::AssetReference small, engine::AssetReference large)
        : smallIcon(std::move(small)), largeIcon(std::move(large)) {}

    std::optional<std::string> SmallIconKey() const override { return KeyOf(smallIcon); }
    std::optional<std::string> LargeIconKey() const override { return KeyOf(largeIcon); }

    // The text form of a reference's runtime key; none for a reference to nothing.
    static std::optional<std::string> KeyOf(const engine::AssetReference& reference);

    engine::AssetReference smallIcon;
    engine::AssetReference largeIcon;
};

void from_json(const nlohmann::json& json, HaveIconConfig& config);
void to_json(nlohmann::json& json, const HaveIconConfig& config);

}  // namespace ui
