// The value of a notification that carries none: `Subject<Unit>` (also `Subject<>`) signals
// that something happened.
#pragma once

namespace engine {

struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace engine
