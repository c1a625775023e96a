/*
 * Limits an input field to a set length and to ASCII letters, digits and the underscore, so "é",
 * "-" or a space yields '\0'.
 */
#include "meta/profile/InputFieldFilter.h"

namespace meta {

char32_t InputFieldFilter::Validate(const std::string&, int, char32_t addedChar) {
    const bool digit = addedChar >= U'0' && addedChar <= U'9';
    const bool upper = addedChar >= U'A' && addedChar <= U'Z';
    const bool lower = addedChar >= U'a' && addedChar <= U'z';
    return digit || upper || lower || addedChar == U'_' ? addedChar : U'\0';
}

void InputFieldFilter::Awake() {
    engine::InputField* field = inputField_.Get();
    // A field assigned beforehand wins; otherwise one on the same object is used.
    if (field == nullptr) {
        field = GetGameObject().GetComponent<engine::InputField>();
        inputField_ = field;
    }
    if (field == nullptr) {
        return;
    }
    field->SetCharacterLimit(characterLimit_);
    field->SetValidator(&InputFieldFilter::Validate);
}

}  // namespace meta
