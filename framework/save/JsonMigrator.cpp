/*
 * Runs JSON text through a chain of rules, with version strings deciding which of them apply. The
 * constructor sorts the rules once, so Migrate can walk them front to back and hand the tree from
 * one Apply to the next. Sorting and walking both compare through CompareVersions, which relies on
 * ParseVersion to turn text into four numbers and to throw on malformed text.
 */
#include "framework/save/JsonMigrator.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/base/Exceptions.h"
#include "framework/save/JsonParser.h"

namespace framework {
namespace {

using Json = nlohmann::ordered_json;

// Parts not given stay -1, below every accepted number: "1.2" gives {1, 2, -1, -1} and "1.2.0"
// gives {1, 2, 0, -1}.
std::array<long long, 4> ParseVersion(std::string_view text) {
    std::array<long long, 4> parts{-1, -1, -1, -1};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The count test stops a fifth part before it is written past the array. The empty test
        // catches "1..2" and a trailing dot, the end test "1a", and the error code also covers
        // numbers too large for int.
        if (count == parts.size() || part.empty() || error != std::errc() ||
            end != part.data() + part.size() || value < 0) {
            throw engine::FormatException("Failed to parse version '" + std::string(text) +
                                          "': expected two to four dot-separated non-negative numbers");
        }
        parts[count++] = value;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    if (count < 2) {
        throw engine::FormatException("Failed to parse version '" + std::string(text) +
                                      "': expected two to four dot-separated non-negative numbers");
    }
    return parts;
}

}  // namespace

JsonMigrator::JsonMigrator(std::vector<std::shared_ptr<IMigrationRule>> rules) : rules_(std::move(rules)) {
    // Stability keeps rules with equal target versions in the order they were passed in.
    std::stable_sort(rules_.begin(), rules_.end(), [](const auto& a, const auto& b) {
        return CompareVersions(a->TargetVersion(), b->TargetVersion()) < 0;
    });
}

int JsonMigrator::CompareVersions(std::string_view version1, std::string_view version2) {
    auto a = ParseVersion(version1);
    auto b = ParseVersion(version2);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

std::string JsonMigrator::Migrate(std::string_view json, std::string_view targetVersion) const {
    Json object;
    try {
        object = json::JsonParser::Parse(json);
    } catch (const nlohmann::json::exception& error) {
        throw engine::FormatException(std::string("Failed to migrate a progress record: ") + error.what());
    }
    if (!object.is_object()) {
        throw engine::FormatException("Failed to migrate a progress record: the text is not a JSON object");
    }
    std::string version = "0.0.0";
    if (auto found = object.find("Version"); found != object.end() && !found->is_null()) {
        version = found->is_string() ? found->get<std::string>() : found->dump();
    }
    for (const auto& rule : rules_) {
        std::string ruleVersion = rule->TargetVersion();
        // `version` stays the stored one throughout the loop. From 1.2 to 1.3, rules for 1.2.0 and
        // 1.3 run, but one for 1.3.0 does not.
        if (CompareVersions(ruleVersion, version) > 0 && CompareVersions(ruleVersion, targetVersion) <= 0) {
            object = rule->Apply(std::move(object));
        }
    }
    object["Version"] = std::string(targetVersion);
    return object.dump(2);
}

}  // namespace framework
