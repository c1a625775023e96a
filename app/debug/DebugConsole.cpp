/*
 * Turns a line of text into a read or write on one entry of a list of named options. Factories
 * wrap typed callbacks so that properties share one 64-bit integer interface. Parse resolves a
 * command to an option and a checked value without calling a callback; Check stops there, while
 * Execute goes on to call the setter or the operation, so both judge a command alike. Pointers
 * handed out by Find and InCategory lead into the option vector, so adding should be finished
 * before they are kept.
 */
#include "app/debug/DebugConsole.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

namespace app {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 become where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Gives nullopt for an unknown word, so that a bad value stays distinct from "off". Nothing is
// trimmed: " on" is refused.
std::optional<std::int64_t> ParseToggle(std::string_view text) {
    const std::string value = Lower(text);
    if (value == "true" || value == "on" || value == "1") {
        return 1;
    }
    if (value == "false" || value == "off" || value == "0") {
        return 0;
    }
    return std::nullopt;
}

std::optional<std::int64_t> ParseNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    // Ten digits suffice for 2147483648 and keep the 64-bit sum below from overflowing. Leading
    // zeros count, so an eleven-digit "00000000001" is refused, as are a lone "-" and "+5".
    if (digits.empty() || digits.size() > 10 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
    }
    // The sign is applied before the range check, so -2147483648 passes while 2147483648 does not.
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return value;
}

const char* Expected(const DebugOption& option) {
    switch (option.kind) {
        case DebugOption::Kind::Toggle:
            return "true or false";
        case DebugOption::Kind::Number:
            return "a whole number";
        // Serves choices. Operations don't get this far, since Parse refuses their value earlier.
        default:
            return "one of its names";
    }
}

}  // namespace

DebugOption DebugOption::Toggle(std::string category, std::string name, std::function<bool()> get,
                                std::function<void(bool)> set) {
    DebugOption option;
    option.category = std::move(category);
    option.name = std::move(name);
    option.kind = Kind::Toggle;
    // The closure owns the typed getter and maps its bool to 1 or 0, the form that Parse produces
    // for the setter.
    option.get = [get = std::move(get)] { return static_cast<std::int64_t>(get() ? 1 : 0); };
    option.set = [set = std::move(set)](std::int64_t value) { set(value != 0); };
    return option;
}

DebugOption DebugOption::Choice(std::string category, std::string name, std::vector<std::string> choices,
                                std::function<std::int64_t()> get, std::function<void(std::int64_t)> set) {
    DebugOption option;
    option.category = std::move(category);
    option.name = std::move(name);
    option.kind = Kind::Choice;
    option.choices = std::move(choices);
    // Choice callbacks are stored unwrapped and work with the index into choices. Parse hands the
    // setter only indexes inside that list.
    option.get = std::move(get);
    option.set = std::move(set);
    return option;
}

DebugOption DebugOption::Number(std::string category, std::string name, std::function<std::int32_t()> get,
                                std::function<void(std::int32_t)> set) {
    DebugOption option;
    option.category = std::move(category);
    option.name = std::move(name);
    option.kind = Kind::Number;
    option.get = [get = std::move(get)] { return static_cast<std::int64_t>(get()); };
    // The narrowing loses nothing for a parsed command, because ParseNumber has already held the
    // value to 32 bits.
    option.set = [set = std::move(set)](std::int64_t value) { set(static_cast<std::int32_t>(value)); };
    return option;
}

DebugOption DebugOption::Operation(std::string category, std::string name, std::function<void()> run) {
    DebugOption option;
    option.category = std::move(category);
    option.name = std::move(name);
    option.kind = Kind::Operation;
    // Only run is filled in; get and set stay empty, which ValueText relies on to recognise an
    // option without a value.
    option.run = std::move(run);
    return option;
}

std::string DebugOption::ValueText() const {
    // Calling an empty std::function would throw, so an option without a getter yields empty text.
    if (!get) {
        return {};
    }
    const std::int64_t value = get();
    switch (kind) {
        case Kind::Toggle:
            return value != 0 ? "On" : "Off";
        case Kind::Choice:
            // A getter may report an index outside the list. With three choices, 1 gives the
            // second name, while 3 or -1 is shown as the bare number.
            return value >= 0 && value < static_cast<std::int64_t>(choices.size())
                       ? choices[static_cast<std::size_t>(value)]
                       : std::to_string(value);
        case Kind::Number:
            return std::to_string(value);
        case Kind::Operation:
            break;
    }
    return {};
}

void DebugConsole::Add(DebugOption option) {
    // Names must be unique across categories, because a command carries the name alone. The
    // comparison is case-sensitive.
    if (Find(option.name) != nullptr) {
        throw engine::ArgumentException("Failed to add debug option '" + option.name +
                                        "': it is listed already");
    }
    // Growing the vector may move its elements, which invalidates pointers obtained earlier from
    // Find or InCategory.
    options_.push_back(std::move(option));
}

std::vector<std::string> DebugConsole::Categories() const {
    std::vector<std::string> categories;
    // Remembered and appended after the loop, so the empty category comes last even if its option
    // was added first.
    bool uncategorised = false;
    for (const DebugOption& option : options_) {
        if (option.category.empty()) {
            uncategorised = true;
        } else if (std::find(categories.begin(), categories.end(), option.category) == categories.end()) {
            categories.push_back(option.category);
        }
    }
    if (uncategorised) {
        categories.emplace_back();
    }
    return categories;
}

std::vector<const DebugOption*> DebugConsole::InCategory(std::string_view category) const {
    std::vector<const DebugOption*> found;
    for (const DebugOption& option : options_) {
        if (option.category == category) {
            found.push_back(&option);
        }
    }
    return found;
}

const DebugOption* DebugConsole::Find(std::string_view name) const {
    for (const DebugOption& option : options_) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// Returns the refusal's message, or nullopt when the command is accepted. parsed.option is filled
// as soon as the name is found, even if the value is then refused.
std::optional<std::string> DebugConsole::Parse(std::string_view command, Parsed& parsed) const {
    // The split is at the first '=', so "A=b=c" names A with the value "b=c". Without one, equals
    // is npos and substr takes the whole command as the name.
    const std::size_t equals = command.find('=');
    const std::string_view name = command.substr(0, equals);
    const DebugOption* option = Find(name);
    if (option == nullptr) {
        return fmt::format("Unknown debug option '{}'", name);
    }
    parsed.option = option;
    if (equals == std::string_view::npos) {
        if (option->IsProperty()) {
            return fmt::format("The debug option '{}' needs a value: {}=VALUE", name, name);
        }
        return std::nullopt;
    }
    const std::string_view text = command.substr(equals + 1);
    if (!option->IsProperty()) {
        return fmt::format("The debug operation '{}' takes no value", name);
    }
    switch (option->kind) {
        case DebugOption::Kind::Toggle:
            parsed.value = ParseToggle(text);
            break;
        case DebugOption::Kind::Number:
            parsed.value = ParseNumber(text);
            break;
        default:
            for (std::size_t i = 0; i < option->choices.size(); ++i) {
                // Both sides are lowered, so with the choices "Low" and "High" the text "high"
                // gives index 1.
                if (Lower(option->choices[i]) == Lower(text)) {
                    parsed.value = static_cast<std::int64_t>(i);
                }
            }
            break;
    }
    if (!parsed.value) {
        return fmt::format("Invalid value '{}' for the debug option '{}': expected {}", text, name,
                           Expected(*option));
    }
    return std::nullopt;
}

std::optional<std::string> DebugConsole::Check(std::string_view command) const {
    Parsed parsed;
    return Parse(command, parsed);
}

std::optional<std::string> DebugConsole::Execute(std::string_view command) {
    Parsed parsed;
    if (auto refused = Parse(command, parsed)) {
        return refused;
    }
    // After acceptance a value is present exactly for properties: Parse refuses a property without
    // one and an operation with one. An exception from a callback passes on to the caller.
    if (parsed.value) {
        parsed.option->set(*parsed.value);
    } else {
        parsed.option->run();
    }
    return std::nullopt;
}

}  // namespace app
