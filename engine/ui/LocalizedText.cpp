/*
 * Builds the shown string from a table pattern and the local variables, and writes it to the Text
 * on the same object. A new entry, an added or changed variable, enabling and the string table's
 * change event all end in Refresh. Variables belong to the component and point back to it, which
 * is how a new value reaches the text.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalVariable::Changed() {
    // A variable that was never added to a text has no owner and just stores its value.
    if (owner_ != nullptr) {
        owner_->Refresh();
    }
}

void IntVariable::SetValue(int value) {
    value_ = value;
    Changed();
}

void StringVariable::SetValue(std::string value) {
    value_ = std::move(value);
    Changed();
}

LocalizedText::~LocalizedText() {
    subscription_.Dispose();
    for (auto& [name, variable] : variables_) {
        variable->owner_ = nullptr;
    }
}

void LocalizedText::SetEntry(std::string table, std::string entry) {
    table_ = std::move(table);
    entry_ = std::move(entry);
    Refresh();
}

IntVariable& LocalizedText::AddIntVariable(const std::string& name, int value) {
    auto variable = std::make_unique<IntVariable>(value);
    IntVariable& added = *variable;
    added.owner_ = this;
    // Adding a name again destroys the earlier variable, so references handed out for it must no
    // longer be used.
    variables_[name] = std::move(variable);
    Refresh();
    return added;
}

StringVariable& LocalizedText::AddStringVariable(const std::string& name, std::string value) {
    auto variable = std::make_unique<StringVariable>(std::move(value));
    StringVariable& added = *variable;
    added.owner_ = this;
    variables_[name] = std::move(variable);
    Refresh();
    return added;
}

LocalVariable* LocalizedText::FindVariable(const std::string& name) const {
    auto it = variables_.find(name);
    return it == variables_.end() ? nullptr : it->second.get();
}

std::string LocalizedText::Formatted() const {
    std::string pattern = StringTable::TryGet(table_, entry_).value_or(entry_);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i + 1);
            if (close != std::string::npos) {
                // An unknown name leaves its brace as plain text and the scan goes on with the
                // next character. Inserted values are not scanned again, so braces inside them
                // stay as they are.
                if (const LocalVariable* v = FindVariable(pattern.substr(i + 1, close - i - 1))) {
                    out += v->Formatted();
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

void LocalizedText::Refresh() {
    if (Text* text = GetComponent<Text>()) {
        text->SetText(Formatted());
    }
}

void LocalizedText::OnEnable() {
    // The subscription lasts only while enabled; the refresh after it picks up table changes made
    // in the meantime.
    subscription_ = StringTable::Changed().Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() {
    subscription_.Dispose();
}

}  // namespace engine
