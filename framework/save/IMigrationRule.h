// One upgrade step of a stored JSON progress record: the rule rewrites the object so it matches the
// record as of `TargetVersion`. `JsonMigrator` applies the rules in version order.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace framework {

class IMigrationRule {
public:
    virtual ~IMigrationRule() = default;
    // Dot-separated version ("0.2.4") the record reaches once this rule has run.
    virtual std::string TargetVersion() const = 0;
    // Returns the object to continue with (the same one, changed, or a replacement).
    virtual nlohmann::ordered_json Apply(nlohmann::ordered_json object) = 0;
};

// A rule written for one game's records, as opposed to the framework's own.
class ICustomMigrationRule : public IMigrationRule {};

}  // namespace framework
