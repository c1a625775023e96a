/*
 * Adds and removes listeners on controls that may be null, so callers need no checks of their own.
 * Subscribing yields the handle that the matching unsubscribe call needs later, along with the
 * same control.
 */
#include "ui/scroll/UIExtensions.h"

namespace ui::scroll {

engine::ListenerHandle UIExtensions::SubscribeOnClick(engine::Button* button, std::function<void()> action) {
    // Without a button the action is dropped and a default handle comes back, which
    // UnsubscribeOnClick ignores if the button is still null.
    return button == nullptr ? engine::ListenerHandle{} : button->OnClick().AddListener(std::move(action));
}

void UIExtensions::UnsubscribeOnClick(engine::Button* button, engine::ListenerHandle handle) {
    if (button != nullptr) {
        button->OnClick().RemoveListener(handle);
    }
}

engine::ListenerHandle UIExtensions::SubscribeOnSubmit(engine::InputField* inputField,
                                                       std::function<void(const std::string&)> action) {
    return inputField == nullptr ? engine::ListenerHandle{}
                                 : inputField->OnSubmit().AddListener(std::move(action));
}

void UIExtensions::UnsubscribeOnSubmit(engine::InputField* inputField, engine::ListenerHandle handle) {
    if (inputField != nullptr) {
        inputField->OnSubmit().RemoveListener(handle);
    }
}

}  // namespace ui::scroll
