// A single-line text field. A click selects it and starts editing; while focused it takes the
// frame's typed text, Backspace removes the last character and Return submits. Every added
// character goes through the validator first (when one is set): it gets the text so far, the
// insert position and the character, and returns the character to insert or '\0' to drop it.
// The character limit (0 = none) counts UTF-16 units, as the text is measured everywhere else.
#pragma once

#include <functional>
#include <string>

#include "engine/reactive/AuthoredEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    const std::string& GetText() const { return text_; }
    // Replaces the text (cut to the limit) and raises value-changed when it differs.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);
    void SetValidator(Validator validator) { validator_ = std::move(validator); }
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Adds typed text as if it were entered, character by character, through the validator.
    void Append(std::string_view utf8);
    void Submit();

    AuthoredEvent<std::string>& OnValueChanged() { return onValueChanged_; }
    AuthoredEvent<std::string>& OnEndEdit() { return onEndEdit_; }
    AuthoredEvent<std::string>& OnSubmit() { return onSubmit_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect(GameObject& deselected) override;

protected:
    void Update() override;

private:
    void Set(std::string text, bool notify);
    void ShowText();

    std::string text_;
    int limit_ = 0;
    Validator validator_;
    Ref<Text> textComponent_;
    bool focused_ = false;
    AuthoredEvent<std::string> onValueChanged_;
    AuthoredEvent<std::string> onEndEdit_;
    AuthoredEvent<std::string> onSubmit_;
};

}  // namespace engine
