// Decoding of whole texts read from files: the byte-order mark, when present, picks the encoding
// (UTF-8, UTF-16 LE/BE, UTF-32 LE/BE) and is dropped; without one the bytes are UTF-8. The result
// is always valid UTF-8: bad sequences become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class TextEncoding {
public:
    static std::string Decode(std::string_view bytes);
};

}  // namespace engine
