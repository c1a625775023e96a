// The popup offered when a big level's clock ran out: restart, revive by video with the seconds it
// gives back ("+60 sec") and the way back to the lobby.
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "engine/reactive/ReactiveProperty.h"
#include "level/popups/LevelLosePopup.h"

namespace level {

class TimeOutPopup : public LevelLosePopup<TimeOutPopupData> {
    ENGINE_TYPE_NAME(TimeOutPopup)
public:
    static constexpr const char* RESTORE_SECONDS_STRING = "restoreSecondsString";

    const engine::IReadOnlyReactiveProperty<std::string>& RestoreSecondsString() const {
        return restoreSecondsString_;
    }

protected:
    void InitializeMore(const TimeOutPopupData& data) override;
    void GatherObservableProperties() override;

private:
    engine::ReactiveProperty<std::string> restoreSecondsString_;
};

}  // namespace level
