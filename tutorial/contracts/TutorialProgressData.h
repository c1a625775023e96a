// The tutorials' part of the saved player record: whether the main tutorial is completed and the
// completion flags by tutorial id. The flags map is shared on purpose: the tutorial service keeps
// working on the very map object of the loaded record, so what it writes is what gets saved.
#pragma once

#include <memory>
#include <string>

#include "engine/base/TypeName.h"
#include "framework/save/OrderedDictionary.h"

namespace tutorial {

class TutorialProgressData {
public:
    ENGINE_TYPE_NAME(TutorialProgressData)
    using FlagMap = framework::OrderedDictionary<std::string, bool>;

    bool IsMainTutorialCompleted = false;
    // Null only when a record that had no map is loaded.
    std::shared_ptr<FlagMap> Flags = std::make_shared<FlagMap>();

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("IsMainTutorialCompleted", self.IsMainTutorialCompleted);
        v("Flags", self.Flags);
    }
};

}  // namespace tutorial
