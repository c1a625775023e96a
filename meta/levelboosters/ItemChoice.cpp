/*
 * Filters pet ids into the caller's buffer and, for the bone, draws one of them. The bone's passes
 * run in order of preference, each only if the buffer is still empty.
 */
#include "meta/levelboosters/ItemChoice.h"

#include <algorithm>

#include "engine/base/Random.h"

namespace meta {

std::int32_t ChooseBoneTarget(const std::vector<std::int32_t>& hidden, const std::vector<std::int32_t>& low,
                              const std::function<bool(std::int32_t)>& onScreen,
                              std::vector<std::int32_t>& buffer) {
    buffer.clear();
    for (std::int32_t id : hidden) {
        // With hidden 3, 5, 8 and low 5, only 3 and 8 are tested here; 5 gets its turn if neither
        // is on screen.
        if (std::find(low.begin(), low.end(), id) == low.end() && onScreen(id)) {
            buffer.push_back(id);
        }
    }
    if (buffer.empty()) {
        CollectOnScreen(low, onScreen, buffer);
    }
    if (buffer.empty()) {
        buffer.assign(hidden.begin(), hidden.end());
    }
    if (buffer.empty()) {
        return -1;
    }
    // Relies on `Range` leaving out its upper bound: three candidates give an index from 0 to 2.
    return buffer[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(buffer.size())))];
}

void CollectOnScreen(const std::vector<std::int32_t>& hidden,
                     const std::function<bool(std::int32_t)>& onScreen, std::vector<std::int32_t>& buffer) {
    buffer.clear();
    for (std::int32_t id : hidden) {
        if (onScreen(id)) {
            buffer.push_back(id);
        }
    }
}

}  // namespace meta
