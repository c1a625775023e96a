// Shows a localized string in the text on the same object. The string is looked up by table and
// entry key; "{name}" placeholders are replaced by the local variables of that name, integer or
// string ones, and setting a variable's value re-formats the shown text. A missing entry shows
// the key, so a gap in the tables is visible instead of blank.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Behaviour.h"
#include "engine/reactive/Disposable.h"

namespace engine {

class LocalizedText;

// A named value inside a localized string.
class LocalVariable {
public:
    virtual ~LocalVariable() = default;
    virtual std::string Formatted() const = 0;

protected:
    void Changed();

private:
    friend class LocalizedText;
    LocalizedText* owner_ = nullptr;
};

class IntVariable final : public LocalVariable {
public:
    explicit IntVariable(int value = 0) : value_(value) {}
    int Value() const { return value_; }
    void SetValue(int value);
    std::string Formatted() const override { return std::to_string(value_); }

private:
    int value_;
};

class StringVariable final : public LocalVariable {
public:
    explicit StringVariable(std::string value = {}) : value_(std::move(value)) {}
    const std::string& Value() const { return value_; }
    void SetValue(std::string value);
    std::string Formatted() const override { return value_; }

private:
    std::string value_;
};

class LocalizedText : public Behaviour {
public:
    ~LocalizedText() override;

    const std::string& Table() const { return table_; }
    const std::string& Entry() const { return entry_; }
    void SetEntry(std::string table, std::string entry);

    // Adds (or replaces) a variable and returns it.
    IntVariable& AddIntVariable(const std::string& name, int value = 0);
    StringVariable& AddStringVariable(const std::string& name, std::string value = {});
    // The variable of that name, or null.
    LocalVariable* FindVariable(const std::string& name) const;

    // The formatted string as it is shown.
    std::string Formatted() const;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string table_;
    std::string entry_;
    std::map<std::string, std::unique_ptr<LocalVariable>> variables_;
    Disposable subscription_;
};

}  // namespace engine
