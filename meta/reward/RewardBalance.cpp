/*
 * Turns the authored JSON list into reward steps and refuses a list that RewardService::FindStep
 * could not walk. from_json only fills Rewards; OnAfterLoad then checks and numbers the steps and
 * stores the pass length that FindStep divides by. The checks must run before any lookup, because
 * PassLength() stays 0 until they first succeed.
 */
#include "meta/reward/RewardBalance.h"

#include <fmt/format.h>

#include "engine/assets/ContentTypes.h"
#include "engine/base/Exceptions.h"

namespace meta {

void RewardBalance::OnAfterLoad() {
    if (Rewards.empty()) {
        throw engine::FormatException(
            fmt::format("Failed to load '{}': it must hold at least one step", Name()));
    }
    std::int64_t length = 0;
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        const auto& step = Rewards[i];
        if (step == nullptr || step->boosterData == nullptr) {
            throw engine::FormatException(
                fmt::format("Failed to load '{}': step {} must name the booster it pays", Name(), i));
        }
        // Zero is allowed here: such a step adds nothing to the pass, and the check on the sum
        // below refuses a list of nothing but zeros.
        if (step->LevelsCount < 0) {
            throw engine::FormatException(
                fmt::format("Failed to load '{}': a step's LevelsCount must not be negative, step {} has {}",
                            Name(), i, step->LevelsCount));
        }
        step->Number = static_cast<std::int32_t>(i);
        length += step->LevelsCount;
    }
    if (length == 0) {
        throw engine::FormatException(
            fmt::format("Failed to load '{}': at least one step must have a positive LevelsCount", Name()));
    }
    passLength_ = length;
}

void RewardBalance::RegisterContentType() {
    engine::ContentTypes::RegisterData<RewardBalance>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, RewardBalance& balance) {
    balance.Rewards.clear();
    // Without a "Rewards" key the list stays empty, which OnAfterLoad refuses.
    if (auto found = json.find("Rewards"); found != json.end()) {
        for (const auto& entry : *found) {
            auto step = std::make_shared<RewardData>();
            entry.get_to(*step);
            balance.Rewards.push_back(std::move(step));
        }
    }
}

}  // namespace meta
