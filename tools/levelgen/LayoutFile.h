// The committed layout file of a level, content/levels/<key>.layout.json: the layout as JSON of
// whole numbers and colour strings in a fixed field order, so writing the same layout always gives
// the same bytes and a change shows as a readable diff.
#pragma once

#include <string>

#include "tools/levelgen/Layout.h"

namespace levelgen {

class LayoutFile {
public:
    static std::string Write(const Layout& layout);
    // Throws std::runtime_error ("Failed to read layout '<origin>': <reason>").
    static Layout Read(const std::string& text, const std::string& origin);
    static std::string FileName(const std::string& key) { return key + ".layout.json"; }
};

}  // namespace levelgen
