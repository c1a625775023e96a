// Subscriptions of the scroll view's controls to optional buttons and input fields: an absent
// button or field is skipped.
#pragma once

#include <functional>
#include <string>

#include "engine/reactive/AuthoredEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace ui::scroll {

class UIExtensions {
public:
    static engine::ListenerHandle SubscribeOnClick(engine::Button* button, std::function<void()> action);
    static void UnsubscribeOnClick(engine::Button* button, engine::ListenerHandle handle);
    static engine::ListenerHandle SubscribeOnSubmit(engine::InputField* inputField,
                                                    std::function<void(const std::string&)> action);
    static void UnsubscribeOnSubmit(engine::InputField* inputField, engine::ListenerHandle handle);
};

}  // namespace ui::scroll
