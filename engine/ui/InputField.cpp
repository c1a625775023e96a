/*
 * Edits one line of text while the field has focus. Update feeds typed input through Append,
 * handles Backspace and submits on Return. Text changes end in Set, which sanitizes and cuts the
 * text, updates the shown component and then notifies if asked. Losing focus goes through
 * DeactivateInputField, which reports the end of the edit.
 */
#include "engine/ui/InputField.h"

#include "engine/base/Utf16.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The text cut to at most `limit` UTF-16 units without splitting a character.
std::string CutToLimit(const std::string& text, int limit) {
    if (limit <= 0) {
        return text;
    }
    std::u16string units = Utf16::FromUtf8(text);
    if (units.size() <= static_cast<std::size_t>(limit)) {
        return text;
    }
    std::size_t cut = static_cast<std::size_t>(limit);
    // A cut right after a high surrogate would leave half a pair, so the whole character goes: two
    // letters and a pair with limit 3 keep only the letters.
    if (units[cut - 1] >= 0xD800 && units[cut - 1] < 0xDC00) {
        --cut;
    }
    return Utf16::ToUtf8(units.substr(0, cut));
}

// Removes the last character (code point) of a UTF-8 text.
void PopCharacter(std::string& text) {
    while (!text.empty()) {
        auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so popping goes on until its lead byte
        // is gone; a three-byte character takes three rounds.
        if ((c & 0xC0) != 0x80) {
            return;
        }
    }
}

}  // namespace

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    ShowText();
}

void InputField::Set(std::string text, bool notify) {
    std::string cut = CutToLimit(Utf16::Sanitize(text), limit_);
    // Text that is unchanged after cutting raises no event, even when notification was asked for.
    if (cut == text_) {
        return;
    }
    text_ = std::move(cut);
    ShowText();
    if (notify) {
        onValueChanged_.Invoke(text_);
    }
}

void InputField::ShowText() {
    if (Text* shown = textComponent_.Get()) {
        shown->SetText(text_);
    }
}

void InputField::Append(std::string_view utf8) {
    std::u16string units = Utf16::FromUtf8(utf8);
    std::string next = text_;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            // Joins a surrogate pair into one code point: D83D and DE00 give 10000 + F400 + 200 =
            // 1F600, all in hex.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            ++i;
        }
        if (c == U'\n' || c == U'\r') {
            continue;  // single line
        }
        if (validator_) {
            // The validator sees the text accepted so far, including earlier characters of this
            // call, and may replace the character or return 0 to drop it.
            c = validator_(next, static_cast<int>(Utf16::Length(next)), c);
            if (c == U'\0') {
                continue;
            }
        }
        std::string candidate = next;
        Utf16::AppendUtf8(candidate, c);
        if (limit_ > 0 && Utf16::Length(candidate) > static_cast<std::size_t>(limit_)) {
            break;
        }
        next = std::move(candidate);
    }
    // Set runs once for the whole input, so several typed characters raise at most one change
    // event.
    Set(std::move(next), true);
}

void InputField::ActivateInputField() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        focused_ = true;
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a listener that deactivates the field again returns early and
    // the end is reported once.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::Submit() {
    onSubmit_.Invoke(text_);
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    ActivateInputField();
}

void InputField::OnDeselect(GameObject& deselected) {
    Selectable::OnDeselect(deselected);
    DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) {
        return;
    }
    if (!Input::InputString().empty()) {
        Append(Input::InputString());
    }
    // Runs after the typed text is added and before Return is checked, so a submit in the same
    // frame carries both edits.
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        std::string shorter = text_;
        PopCharacter(shorter);
        Set(std::move(shorter), true);
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        Submit();
    }
}

}  // namespace engine
