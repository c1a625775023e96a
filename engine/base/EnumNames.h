// Names of enumeration values, for content files, logs and text codes. An enumeration gets its
// table once, in its own namespace, right after its declaration:
//
//     enum class BoosterId : std::uint8_t { Magnifier = 0, Bone = 1, Whistle = 2 };
//     ENGINE_ENUM_NAMES(BoosterId, {BoosterId::Magnifier, "Magnifier"}, {BoosterId::Bone, "Bone"},
//                       {BoosterId::Whistle, "Whistle"})
//
// `EnumNames::ToString` gives the name, or the decimal number for a value the table lacks (a byte
// read from a newer file, say); `EnumNames::TryParse` accepts exactly the names of the table. The
// macro also gives the enumeration its JSON form: written as its name (a value without one as its
// number), read from a name of the table or from an integer of the underlying type. Any other
// text fails, so a misspelt value in authored content is reported instead of read as the first one.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"

namespace engine {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EngineEnumNameTable(e);
};

class EnumNames {
public:
    // The table entries in declaration order.
    template <NamedEnum E>
    static constexpr auto Table() {
        return EngineEnumNameTable(E{});
    }

    // The value's name; empty when the table has none.
    template <NamedEnum E>
    static constexpr std::string_view NameOf(E value) {
        for (const auto& entry : Table<E>()) {
            if (entry.value == value) {
                return entry.name;
            }
        }
        return {};
    }

    template <NamedEnum E>
    static std::string ToString(E value) {
        std::string_view name = NameOf(value);
        if (!name.empty()) {
            return std::string(name);
        }
        return std::to_string(static_cast<std::underlying_type_t<E>>(value) + 0);
    }

    // Exact, case-sensitive match against the table.
    template <NamedEnum E>
    static constexpr std::optional<E> TryParse(std::string_view name) {
        for (const auto& entry : Table<E>()) {
            if (entry.name == name) {
                return entry.value;
            }
        }
        return std::nullopt;
    }

    template <NamedEnum E>
    static void WriteJson(nlohmann::json& json, E value) {
        std::string_view name = NameOf(value);
        if (name.empty()) {
            json = static_cast<std::underlying_type_t<E>>(value);
        } else {
            json = std::string(name);
        }
    }

    template <NamedEnum E>
    static void ReadJson(const nlohmann::json& json, E& value) {
        using U = std::underlying_type_t<E>;
        if (json.is_string()) {
            auto parsed = TryParse<E>(json.get_ref<const std::string&>());
            if (!parsed) {
                throw FormatException("Failed to read an enumeration value: '" + json.get<std::string>() +
                                      "' is not one of its names");
            }
            value = *parsed;
            return;
        }
        if (json.is_number_integer()) {
            // Through 64 bits so a number outside the underlying type is caught, not wrapped.
            if (json.is_number_unsigned()) {
                auto number = json.get<std::uint64_t>();
                if (number <= static_cast<std::uint64_t>(std::numeric_limits<U>::max())) {
                    value = static_cast<E>(static_cast<U>(number));
                    return;
                }
            } else {
                auto number = json.get<std::int64_t>();
                if (number >= static_cast<std::int64_t>(std::numeric_limits<U>::min()) &&
                    (number < 0 || static_cast<std::uint64_t>(number) <=
                                       static_cast<std::uint64_t>(std::numeric_limits<U>::max()))) {
                    value = static_cast<E>(static_cast<U>(number));
                    return;
                }
            }
            throw FormatException("Failed to read an enumeration value: " + json.dump() +
                                  " is out of its range");
        }
        throw FormatException(std::string("Failed to read an enumeration value: expected a name, found ") +
                              json.type_name());
    }
};

}  // namespace engine

// Declares the name table of an enumeration and its JSON form; use in the enumeration's namespace.
#define ENGINE_ENUM_NAMES(Enum, ...)                                   \
    constexpr auto EngineEnumNameTable(Enum) {                         \
        return std::to_array<::engine::EnumName<Enum>>({__VA_ARGS__}); \
    }                                                                  \
    inline void to_json(::nlohmann::json& json, Enum value) {          \
        ::engine::EnumNames::WriteJson(json, value);                   \
    }                                                                  \
    inline void from_json(const ::nlohmann::json& json, Enum& value) { \
        ::engine::EnumNames::ReadJson(json, value);                    \
    }
