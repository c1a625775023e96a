// The content check: rules every shipped level must pass, run on the rendered content (the pet
// sprites' own pixels, the occluders' pixels, the picture) and on the level set as a whole. A
// fault names the level, the pet (or -1) and the rule; the render stage fails on any.
//
// Per pet: "reachable" (its sprite sits at least 0.3 units inside the picture, and some zoom and
// position bring it whole into the usable area), "tappable" (no
// other pet's tap circle at the largest factor reaches its opaque pixels; its tap point is one of
// its visible pixels, inside its circle), "visible" (at least 70 % of its opaque pixels are not
// under an occluder; at the level-start zoom it is at least 28 px across with a tap circle of at
// least 22 px; its outline stands out from the picture around it by a contrast of 1.3).
// Per level and set: "health", "items", "ids", "package", "keys", "effects", "big-levels",
// "praise", "sprites", "catalog".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/levelgen/ContentSet.h"
#include "tools/levelgen/Image.h"
#include "tools/levelgen/TemplateFormats.h"

namespace levelgen {

struct ContentFault {
    std::string level;
    int pet = -1;
    std::string rule;
    std::string detail;
    std::string Text() const;
};

struct CheckedSprite {
    Image image;
    int left = 0, top = 0;  // picture pixels of the top-left
};

struct CheckedLevel {
    std::string key;
    bool big = false;
    std::string package;  // empty: shipped with the game
    int health = 5;
    int petsToFind = 0;
    std::vector<int> firstIds, lastIds;
    int pixelsPerUnit = 200;
    Image picture;
    std::vector<CheckedSprite> pets;  // the template's items, in order
    std::vector<CheckedSprite> occluders;
    std::vector<std::pair<int, int>> tapPoints;  // picture pixels, per pet
    std::vector<std::string> spriteKeys;         // every sprite the template names
};

struct CheckedSet {
    std::vector<CheckedLevel> levels;
    std::vector<CheckedLevel> bigLevels;
    std::vector<TemplateFormats::Effect> effects;
    int ordinaryPraiseLabels = 0;
    std::vector<int> bigLevelRequiredLevels;  // CoreBigLevelRequiredLevel
    OrderedJson catalog;
    std::map<std::string, Bytes> archives;                        // package name → archive bytes
    std::map<std::string, std::vector<std::string>> packageKeys;  // package → keys its catalog adds
};

class ContentCheck {
public:
    static std::vector<ContentFault> Level(const CheckedLevel& level);
    static std::vector<ContentFault> Set(const CheckedSet& set);
    // Everything: the set rules and every level's.
    static std::vector<ContentFault> All(const CheckedSet& set);

    // The level camera's zoom fit and constraint on the 540 × 1200 reference phone with a 100-px
    // notch and a 150-px banner: the largest zoom for a level of width × height units, screen
    // pixels per unit at the level-start zoom (0.9 × the largest), and whether some zoom and
    // camera position the constraint allows bring a box (world units, level centred) into the
    // usable area.
    static double MaxZoom(double width, double height);
    static double StartZoomPixelsPerUnit(double width, double height);
    static bool Reachable(double width, double height, double left, double bottom, double right, double top);
};

}  // namespace levelgen
