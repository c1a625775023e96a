// Packs sprites into one picture in shelves: tallest first (ties by the order they were added),
// left to right on a fixed width, a new shelf below when a row is full. The atlas is as tall as
// its shelves, rounded up to a multiple of 4.
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/Image.h"

namespace levelgen {

struct AtlasSlot {
    std::string key;
    int x = 0, y = 0, width = 0, height = 0;
};

class Atlas {
public:
    explicit Atlas(int width = 2048, int padding = 2) : width_(width), padding_(padding) {}
    void Add(std::string key, Image image);
    // Places everything and draws the atlas; `slots` come back in the order they were added.
    Image Build(std::vector<AtlasSlot>& slots) const;

private:
    int width_;
    int padding_;
    std::vector<std::pair<std::string, Image>> items_;
};

}  // namespace levelgen
