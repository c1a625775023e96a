// The holder of the big-level line in the player record.
#pragma once

#include <memory>

#include "app/data/LevelData.h"
#include "engine/base/TypeName.h"

namespace app {

struct ExtraLevelProgressData {
    ENGINE_TYPE_NAME(ExtraLevelProgressData)
    static constexpr const char* BIG_LINE_NAME = "BigLevelProgressData";

    std::shared_ptr<LevelData> BigLevelProgressData;

    // The line's own read hook runs just Migrate, so the missing records and id sets are filled
    // here. A null line stays null, and the name passed serves the warning text.
    void OnAfterRead() {
        if (BigLevelProgressData) {
            BigLevelProgressData->RepairAfterRead(BIG_LINE_NAME);
        }
    }

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("BigLevelProgressData", self.BigLevelProgressData);
    }
};

}  // namespace app
