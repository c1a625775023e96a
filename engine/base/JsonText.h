// Looks at JSON text without parsing it: the characters outside string literals, in order. Lets a
// caller check the shape of untrusted or damaged text (how deep it nests, where the first object
// closes) before, or instead of, building a tree from it.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

class JsonText {
public:
    // Calls `visit(c, index)` for every character outside string literals (the quotes included
    // in neither); stops early when it returns false. Returns false when it was stopped.
    template <class Visit>
    static bool ForEachOutsideStrings(std::string_view text, Visit&& visit) {
        bool inString = false;
        bool escaped = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (inString) {
                if (escaped) {
                    escaped = false;
                } else if (c == '\\') {
                    escaped = true;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (!visit(c, i)) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace engine
