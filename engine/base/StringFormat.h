// Composite formatting of the game's texts: "{index[,alignment][:format]}" items, "{{" and "}}"
// for literal braces. Numbers take the standard formats D, N, F, G, R and X with an optional
// precision ("D2", "N0", "F1", "X8") and custom patterns of '0', '#', '.', ',', '%', ';' sections
// and quoted literals ("0.0", "#,##0"). Without a format, integers print plainly and floats in
// their shortest round-trip form ("2.5", "3", "0.1"); bools print "True"/"False"; strings and
// types with a ToString() member print that text. A missing argument, a malformed item or an
// unknown format throws `FormatException`. Standard formats round the exact binary value,
// midpoints away from zero ("F2" of 1.005 is "1.00"); custom patterns first take the value at 15
// significant digits (7 for a float), so "0.00" of 1.005 is "1.01". A result that shows only
// zeros carries no minus sign.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/CultureInfo.h"

namespace engine {

template <typename T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a formatting call. It refers to the caller's text for the duration of the
// call, so it lives only as a temporary inside `StringFormat`.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Char, Text };

    template <typename T>
    FormatArg(const T& value) {  // NOLINT: implicit so calls read naturally
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            kind_ = Kind::Bool;
            unsigned_ = value ? 1 : 0;
        } else if constexpr (std::is_same_v<U, char>) {
            kind_ = Kind::Char;
            text_ = std::string_view(&value, 1);
        } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
            kind_ = Kind::Signed;
            signed_ = value;
            bits_ = sizeof(U) * 8;
        } else if constexpr (std::is_integral_v<U>) {
            kind_ = Kind::Unsigned;
            unsigned_ = value;
            bits_ = sizeof(U) * 8;
        } else if constexpr (std::is_same_v<U, float>) {
            kind_ = Kind::Float;
            double_ = value;
        } else if constexpr (std::is_floating_point_v<U>) {
            kind_ = Kind::Double;
            double_ = static_cast<double>(value);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            kind_ = Kind::Text;
            if constexpr (std::is_pointer_v<U>) {
                text_ = value == nullptr ? std::string_view() : std::string_view(value);
            } else {
                text_ = std::string_view(value);
            }
        } else if constexpr (HasToString<U>) {
            kind_ = Kind::Text;
            owned_ = value.ToString();
            ownsText_ = true;
        } else {
            static_assert(sizeof(U) == 0, "a format argument needs a number, a text or a ToString() member");
        }
    }
    FormatArg(const FormatArg&) = delete;
    FormatArg& operator=(const FormatArg&) = delete;

    Kind GetKind() const { return kind_; }
    std::int64_t Signed() const { return signed_; }
    std::uint64_t Unsigned() const { return unsigned_; }
    double Double() const { return double_; }
    int Bits() const { return bits_; }
    std::string_view Text() const { return ownsText_ ? std::string_view(owned_) : text_; }

private:
    Kind kind_ = Kind::Text;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double double_ = 0;
    int bits_ = 0;
    std::string_view text_;
    std::string owned_;
    bool ownsText_ = false;
};

class StringFormat {
public:
    template <typename... Args>
    static std::string Format(const CultureInfo& culture, std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatList(culture, format, std::span<const FormatArg>(list.data(), list.size()));
    }

    // In the current culture.
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return Format(CultureInfo::Current(), format, args...);
    }

    static std::string FormatList(const CultureInfo& culture, std::string_view format,
                                  std::span<const FormatArg> args);

    // One value with its default text ("2.5", "3", "True") or with a format ("D3", "0.00").
    static std::string ToString(const FormatArg& value, const CultureInfo& culture);
    static std::string ToString(const FormatArg& value, std::string_view format, const CultureInfo& culture);
};

}  // namespace engine
