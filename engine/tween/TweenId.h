// The id of a tween: a string, an object's address, or none. Tweens are found, stopped and
// rewound by id; two ids are equal when they are the same string or the same address.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace engine {

class TweenId {
public:
    TweenId() = default;
    TweenId(std::string text) : value_(std::move(text)) {}
    TweenId(std::string_view text) : value_(std::string(text)) {}
    TweenId(const char* text) : value_(std::string(text)) {}
    template <class T>
    TweenId(const T* object) : value_(static_cast<const void*>(object)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TweenId& other) const = default;

private:
    std::variant<std::monostate, std::string, const void*> value_;
};

}  // namespace engine
