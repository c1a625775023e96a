// The saved record of the progress variables: the bool and the int variables by key, in the
// order the variables were created.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/TypeName.h"
#include "framework/save/OrderedDictionary.h"

namespace framework {

class ProgressVariablesData {
public:
    ENGINE_TYPE_NAME(ProgressVariablesData)
    using BoolMap = OrderedDictionary<std::string, bool>;
    using IntMap = OrderedDictionary<std::string, std::int32_t>;

    // Null only when a file written before the member existed is loaded.
    std::optional<BoolMap> BoolVariables = BoolMap{};
    std::optional<IntMap> IntVariables = IntMap{};

    // Empties both dictionaries.
    void Reset() {
        BoolVariables.emplace();
        IntVariables.emplace();
    }

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("BoolVariables", self.BoolVariables);
        v("IntVariables", self.IntVariables);
    }
};

}  // namespace framework
