// A music or sound event as settings and components name it: the content key of an entry of the
// audio event table. An empty key is an unset event; playing it does nothing.
#pragma once

#include <string>

namespace engine {

struct AudioEvent {
    std::string Key;

    AudioEvent() = default;
    AudioEvent(std::string key) : Key(std::move(key)) {}  // NOLINT: events are written as their keys
    AudioEvent(const char* key) : Key(key ? key : "") {}  // NOLINT

    bool IsSet() const { return !Key.empty(); }
    bool operator==(const AudioEvent&) const = default;
};

}  // namespace engine
