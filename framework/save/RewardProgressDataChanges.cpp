/*
 * Copies two values within the RewardData object to new keys, replacing anything those keys held,
 * and returns the record.
 */
#include "framework/save/RewardProgressDataChanges.h"

namespace framework {

nlohmann::ordered_json RewardProgressDataChanges::Apply(nlohmann::ordered_json object) {
    auto reward = object.find("RewardData");
    // A record with no RewardData, or with something other than an object there such as null,
    // passes through unchanged.
    if (reward == object.end() || !reward->is_object()) {
        return object;
    }
    // Copied out first: adding a key may move the object's other entries.
    if (auto count = reward->find("RewardCount"); count != reward->end()) {
        nlohmann::ordered_json value = *count;
        (*reward)["CurrentNumberOfLevels"] = std::move(value);
    }
    if (auto received = reward->find("RewardIsReceived"); received != reward->end()) {
        nlohmann::ordered_json value = *received;
        (*reward)["AwardIsReceived"] = std::move(value);
    }
    return object;
}

}  // namespace framework
