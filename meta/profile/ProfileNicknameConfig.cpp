/*
 * Reads the nickname pool and draws distinct entries by shuffling it and copying its front.
 */
#include "meta/profile/ProfileNicknameConfig.h"

#include "engine/assets/ContentTypes.h"
#include "engine/base/Exceptions.h"
#include "engine/base/JsonFields.h"
#include "framework/util/CollectionExtensions.h"

namespace meta {

void ProfileNicknameConfig::RegisterContentType() {
    engine::ContentTypes::RegisterData<ProfileNicknameConfig>(CONTENT_TYPE);
}

std::vector<std::string> ProfileNicknameConfig::GetUniqueNicknames(int count) {
    // Must precede the cast below: -1 would become a huge unsigned number and be reported as too
    // few nicknames.
    if (count < 0) {
        throw engine::ArgumentOutOfRangeException(
            "count", "Failed to draw " + std::to_string(count) + " unique nicknames: the count is negative");
    }
    if (static_cast<std::size_t>(count) > uniqueNicknames.size()) {
        throw engine::InvalidOperationException("Not enough unique nicknames");
    }
    framework::CollectionExtensions::Shuffle(uniqueNicknames);
    // With a pool of five and a count of 2, positions 0 and 1 are returned. Entries differ by
    // position, so a name authored twice can appear twice.
    return std::vector<std::string>(uniqueNicknames.begin(), uniqueNicknames.begin() + count);
}

void from_json(const nlohmann::json& json, ProfileNicknameConfig& config) {
    engine::ReadField(json, "defaultNickname", config.defaultNickname);
    engine::ReadField(json, "uniqueNicknames", config.uniqueNicknames);
}

}  // namespace meta
