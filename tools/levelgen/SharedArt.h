// The art every level shares, drawn from the same primitives as the levels: the found effect's
// ring, sparkle and star, the praise words in the engine's font, the miss mark, the UI atlas
// (nine-sliced panel and buttons, hearts, clock, curtain, confetti), and the big-level icons made
// from their pictures. Added to a ContentSet with their catalog entries.
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/ContentSet.h"
#include "tools/levelgen/Image.h"

namespace levelgen {

class SharedArt {
public:
    // Praise words: the ordinary ones first, then those for hard-to-find pets.
    static const std::vector<std::string>& PraiseWords();
    static const std::vector<std::string>& HardPraiseWords();
    // Key of the praise label template of a word ("RewardLabel_Great").
    static std::string LabelKey(const std::string& word);

    static void Add(ContentSet& content);
    // Small (64²) and large (256²) icons of a big level from its picture.
    static void AddBigLevelIcons(ContentSet& content, const std::string& levelKey, const Image& picture);
    // A box-filtered copy `size` pixels square.
    static Image Downscaled(const Image& picture, int size);
};

}  // namespace levelgen
