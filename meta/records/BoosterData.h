// The balance object that describes one booster for the views showing a booster reward: its kind
// and its two icon sprites. Its id is its asset name ("BoneBoosterData"); other data assets point
// at it through links, so every holder shares the object the balance hands out. The icon keys are
// the references' runtime keys; nothing is loaded for them here.
//
// JSON: {"boosterId": "Bone", "smallIconRef": "<sprite key>", "largeIconRef": "<sprite key>"}.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReference.h"
#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"
#include "meta/records/BoosterId.h"
#include "ui/components/IHaveIcon.h"

namespace meta {

class BoosterData : public framework::BalanceObjectAsset, public ui::IHaveIcon {
    ENGINE_TYPE_NAME(BoosterData)
public:
    static constexpr const char* CONTENT_TYPE = "BoosterData";

    BoosterData() = default;

    meta::BoosterId BoosterId() const { return boosterId; }
    std::optional<std::string> SmallIconKey() const override;
    std::optional<std::string> LargeIconKey() const override;

    // Lets the asset system read assets of the type "BoosterData".
    static void RegisterContentType();

    meta::BoosterId boosterId = meta::BoosterId::Magnifier;
    engine::AssetReference smallIconRef;
    engine::AssetReference largeIconRef;
};

void from_json(const nlohmann::json& json, BoosterData& data);

}  // namespace meta
