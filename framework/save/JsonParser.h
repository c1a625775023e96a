// Reads JSON text into the ordered tree the save format uses. Objects keep their keys in text
// order; each object being read keeps a hashed index of its keys, so an object of many keys (a
// dictionary of a thousand entries) is read in linear time. A repeated key keeps its first place
// and takes the last value, as the tree's own insertion does. Errors are the JSON library's parse
// errors.
#pragma once

#include <string_view>

#include "framework/save/JsonFormat.h"

namespace framework::json {

class JsonParser {
public:
    static Json Parse(std::string_view text);
};

}  // namespace framework::json
