// The testers' console: a table of named options in categories, which the debug panel lists and
// the command line drives. A property (a toggle, a choice among names, or a whole number) is read
// and set through one integer (0 or 1, the choice's index, the number); an operation takes no
// argument.
//
// The command form: "NAME" runs an operation, "NAME=VALUE" sets a property. Toggles take
// true/false, on/off or 1/0; choices take one of their names (any case); numbers take an optional
// "-" and decimal digits within the 32-bit range. An unknown name, a value for an operation, a
// property without value and a bad value are refused with a message that names them, and nothing
// changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

struct DebugOption {
    enum class Kind { Toggle, Choice, Number, Operation };

    std::string category;  // empty: listed after the named categories
    std::string name;
    Kind kind = Kind::Operation;
    std::vector<std::string> choices;
    std::function<std::int64_t()> get;
    std::function<void(std::int64_t)> set;
    std::function<void()> run;

    static DebugOption Toggle(std::string category, std::string name, std::function<bool()> get,
                              std::function<void(bool)> set);
    static DebugOption Choice(std::string category, std::string name, std::vector<std::string> choices,
                              std::function<std::int64_t()> get, std::function<void(std::int64_t)> set);
    static DebugOption Number(std::string category, std::string name, std::function<std::int32_t()> get,
                              std::function<void(std::int32_t)> set);
    static DebugOption Operation(std::string category, std::string name, std::function<void()> run);

    bool IsProperty() const { return kind != Kind::Operation; }
    // The property's value as the panel shows it: "On"/"Off", the choice's name, the number.
    std::string ValueText() const;
};

class DebugConsole {
public:
    // Throws ArgumentException for a name already listed.
    void Add(DebugOption option);
    const std::vector<DebugOption>& Options() const { return options_; }
    // The named categories in the order of their first option, then "" when any option has none.
    std::vector<std::string> Categories() const;
    std::vector<const DebugOption*> InCategory(std::string_view category) const;
    const DebugOption* Find(std::string_view name) const;

    // Why the command would be refused, or nothing when it is fine; changes nothing.
    std::optional<std::string> Check(std::string_view command) const;
    // Runs or sets; the refusal's message when it is refused.
    std::optional<std::string> Execute(std::string_view command);

    // Keeps the owner of the options' callbacks alive as long as the console.
    void Hold(std::shared_ptr<void> owner) { owner_ = std::move(owner); }

private:
    struct Parsed {
        const DebugOption* option = nullptr;
        std::optional<std::int64_t> value;
    };
    std::optional<std::string> Parse(std::string_view command, Parsed& parsed) const;

    std::vector<DebugOption> options_;
    std::shared_ptr<void> owner_;
};

}  // namespace app
