/*
 * Fills the popup's bound values from its payload; an empty title id is what marks a popup without
 * a title, while the message id is set regardless.
 */
#include "level/popups/TextPopup.h"

namespace level {

void TextPopup::Initialize(TextPopupData data) {
    showTitle_.SetValue(!data.titleStringId.empty());
    if (showTitle_.Value()) {
        titleTextId_.SetValue(data.titleStringId);
    }
    messageTextId_.SetValue(data.messageStringId);
}

void TextPopup::GatherObservableProperties() {
    AddObservableProperty(SHOW_TITLE, showTitle_);
    AddObservableProperty(TITLE_TEXT_ID, titleTextId_);
    AddObservableProperty(MESSAGE_TEXT_ID, messageTextId_);
}

}  // namespace level
