// Upgrades a stored JSON progress record to a target version: every rule whose target version
// lies above the record's stored "Version" and not above the target runs, in ascending version
// order, and the record's "Version" becomes the target.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/IMigrationRule.h"

namespace framework {

class JsonMigrator {
public:
    explicit JsonMigrator(std::vector<std::shared_ptr<IMigrationRule>> rules);

    // Fails with `engine::FormatException` when `json` is not a JSON object or a version is not
    // a version.
    std::string Migrate(std::string_view json, std::string_view targetVersion) const;

    // Negative, zero or positive as `version1` is below, equal to or above `version2`. Versions
    // have two to four numeric parts; a missing part is below any present one (1.2 < 1.2.0).
    static int CompareVersions(std::string_view version1, std::string_view version2);

private:
    std::vector<std::shared_ptr<IMigrationRule>> rules_;
};

}  // namespace framework
