// Upgrade of the reward-track part of a JSON player record to 0.2.4, which renamed two of its
// fields: the new names take the old values and the old keys stay.
#pragma once

#include "framework/save/IMigrationRule.h"

namespace framework {

class RewardProgressDataChanges : public IMigrationRule {
public:
    std::string TargetVersion() const override { return "0.2.4"; }
    nlohmann::ordered_json Apply(nlohmann::ordered_json object) override;
};

}  // namespace framework
