// Keeps a nickname field to the characters a nickname may hold: at most `characterLimit` (12) of
// 0-9, A-Z, a-z and "_". Set up once, when the component wakes; anything else typed is dropped.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace meta {

class InputFieldFilter : public engine::Behaviour {
    ENGINE_TYPE_NAME(InputFieldFilter)
public:
    static constexpr int DEFAULT_CHARACTER_LIMIT = 12;

    // The character to insert, or '\0' to drop it.
    static char32_t Validate(const std::string& text, int charIndex, char32_t addedChar);

    // Authoring, before the object wakes.
    void SetInputField(engine::InputField* field) { inputField_ = field; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::InputField> inputField_;
    int characterLimit_ = DEFAULT_CHARACTER_LIMIT;
};

}  // namespace meta
