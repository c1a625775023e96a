/*
 * Adds the formatted bonus seconds to the shared lose popup.
 */
#include "level/popups/TimeOutPopup.h"

namespace level {

void TimeOutPopup::InitializeMore(const TimeOutPopupData& data) {
    restoreSecondsString_.SetValue("+" + std::to_string(data.RestoreSeconds) + " sec");
}

void TimeOutPopup::GatherObservableProperties() {
    // The base call registers the properties common to the lose popups.
    LevelLosePopup::GatherObservableProperties();
    AddObservableProperty(RESTORE_SECONDS_STRING, restoreSecondsString_);
}

}  // namespace level
