// A general popup of a message and an optional title, both given as localized-text ids. Shown
// without a title, it hides the title and keeps the previous title id bound.
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "engine/reactive/ReactiveProperty.h"
#include "ui/core/UIPopup.h"

namespace level {

struct TextPopupData {
    std::string titleStringId;
    std::string messageStringId;
};

class TextPopup : public ui::UIPopupT<TextPopupData> {
    ENGINE_TYPE_NAME(TextPopup)
public:
    static constexpr const char* SHOW_TITLE = "showTitle";
    static constexpr const char* TITLE_TEXT_ID = "titleTextId";
    static constexpr const char* MESSAGE_TEXT_ID = "messageTextId";

    void Initialize(TextPopupData data) override;

    const engine::IReadOnlyReactiveProperty<bool>& ShowTitle() const { return showTitle_; }
    const engine::IReadOnlyReactiveProperty<std::string>& TitleTextId() const { return titleTextId_; }
    const engine::IReadOnlyReactiveProperty<std::string>& MessageTextId() const { return messageTextId_; }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override {}

private:
    engine::ReactiveProperty<bool> showTitle_{false};
    engine::ReactiveProperty<std::string> titleTextId_;
    engine::ReactiveProperty<std::string> messageTextId_;
};

}  // namespace level
