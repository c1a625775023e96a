/*
 * Settles every position first and draws afterwards, since the atlas height is known only once the
 * last shelf is placed. Sprites are placed by falling height, but slots are written by Add order,
 * so callers can match them up.
 */
#include "tools/levelgen/Atlas.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace levelgen {

void Atlas::Add(std::string key, Image image) {
    items_.emplace_back(std::move(key), std::move(image));
}

Image Atlas::Build(std::vector<AtlasSlot>& slots) const {
    std::vector<std::size_t> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return items_[a].second.Height() > items_[b].second.Height();
    });
    slots.assign(items_.size(), {});
    int x = 0, y = 0, shelf = 0;
    for (std::size_t index : order) {
        const Image& image = items_[index].second;
        if (image.Width() > width_) {
            throw std::runtime_error("Failed to pack atlas '" + items_[index].first +
                                     "': wider than the atlas");
        }
        // Padding is not needed at the right edge, so a sprite may end exactly there.
        if (x + image.Width() > width_) {
            x = 0;
            y += shelf + padding_;
            shelf = 0;
        }
        slots[index] = {items_[index].first, x, y, image.Width(), image.Height()};
        x += image.Width() + padding_;
        shelf = std::max(shelf, image.Height());
    }
    // Shelves ending at 13 give 16; an atlas with no sprites is 4 high.
    int height = std::max((y + shelf + 3) / 4 * 4, 4);
    Image atlas(width_, height);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        atlas.Paste(items_[i].second, slots[i].x, slots[i].y);
    }
    return atlas;
}

}  // namespace levelgen
