// The render stage and the content check: rendering is byte-for-byte repeatable, levels ship
// where they belong, and each kind of broken content is caught by its own rule. (The check of the
// whole shipped set runs as the CTest "content_check_levels", through the generator itself.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "tools/levelgen/ContentCheck.h"
#include "tools/levelgen/RenderStage.h"

namespace {

using namespace levelgen;

// Renders a small set of levels once and examines the result from several sides. Input() loads the
// table, layouts and hand-written catalog, Small() renders three levels from it, and both are kept
// for the whole process because the tests only read them. One test renders again to compare bytes,
// others look at the files, packages and catalog, and the last ones hand the checked data to
// ContentCheck. A test that needs different data changes its own copy, so the tests stay
// independent of their order.
const std::string kContent = QUILLORY_CONTENT_DIR;

// Loaded on the first call and kept as a function static, so tests that never ask for it do not
// pay for the load. It is const: copy it to change it.
const RenderInput& Input() {
    static const RenderInput input =
        RenderStage::Load(kContent + "/levels/levels.json", kContent + "/levels", kContent);
    return input;
}

// Level_0 to Level_2: two shipped with the game and one in a package, enough for every rule.
const RenderOutput& Small() {
    // Rendering happens once, on first use, and calls Input() in turn, so neither depends on the
    // order in which globals are set up.
    static const RenderOutput output = RenderStage::Render(Input(), {"Level_0", "Level_1", "Level_2"});
    return output;
}

// One line per fault for failure messages; no faults give an empty string.
std::string Describe(const std::vector<ContentFault>& faults) {
    std::string text;
    for (const auto& fault : faults) {
        text += fault.Text() + "\n";
    }
    return text;
}

TEST(RenderStageTest, RenderingTwiceGivesIdenticalBytes) {
    RenderOutput again = RenderStage::Render(Input(), {"Level_0", "Level_1", "Level_2"});
    EXPECT_EQ(again.catalog, Small().catalog);
    // Equal counts, together with finding each path of the first render in the second, prove that
    // both hold the same set of files.
    ASSERT_EQ(again.content.Files().size(), Small().content.Files().size());
    for (const auto& [path, bytes] : Small().content.Files()) {
        auto other = again.content.Files().find(path);
        // Must stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(other, again.content.Files().end()) << path;
        EXPECT_TRUE(other->second == bytes) << path << " differs between two renders";
    }
}

TEST(RenderStageTest, LevelsShipInTheirPlaces) {
    const auto& files = Small().content.Files();
    // Level 0 and 1 ship with the game; Level_2 comes as a package with its own catalog.
    EXPECT_TRUE(files.contains("levels/Level_0/template.json"));
    EXPECT_TRUE(files.contains("levels/Level_1/picture_1_1.png"));
    EXPECT_TRUE(files.contains("remote/level_2.qpak"));
    EXPECT_FALSE(files.contains("remote/level_0.qpak"));
    // Asserted first because at() below would throw on a missing package.
    ASSERT_TRUE(Small().content.Packages().contains("level_2"));
    const auto& package = Small().content.Packages().at("level_2");
    EXPECT_TRUE(package.files.contains("template.json"));
    EXPECT_TRUE(package.files.contains("pets.png"));
    EXPECT_TRUE(package.files.contains("catalog.json"));
    auto catalog = nlohmann::json::parse(Small().catalog);
    // Becomes true only if the catalog has a Level_2 entry without a package field, so a missing
    // entry fails just as a packaged one does.
    bool hasConfig = false;
    for (const auto& entry : catalog.at("entries")) {
        if (entry.at("key") == "Level_2") {
            hasConfig = !entry.contains("package");
        }
        // Hand-written entries stay unless the generator makes their key.
        EXPECT_NE(entry.value("file", ""), "data/Level_0.json");
    }
    EXPECT_TRUE(hasConfig) << "a level's config ships with the game so the level probe finds it";
    // The template the hidden-pets views build from: tiles, then the pets in id order, then props.
    auto layout = nlohmann::json::parse(files.at("levels/Level_1/template.json"));
    // A 2048 pixel picture cut into 1024 pixel tiles gives 2 by 2.
    EXPECT_EQ(layout.at("tiles").size(), 4u);
    ASSERT_EQ(layout.at("pets").size(), 8u);
    // Ids are also positions in the array. The sprite name below puts a literal 0 before the id,
    // which gives two digits only for ids under 10.
    for (int id = 0; id < 8; ++id) {
        EXPECT_EQ(layout.at("pets")[id].at("id"), id);
        EXPECT_EQ(layout.at("pets")[id].at("sprite"), "Level_1_Pet_0" + std::to_string(id));
    }
    EXPECT_EQ(layout.at("effectConfig"), "EffectConfig");
    // Tiles are 1024² and a pet sprite keeps its transparent margin.
    auto tile = Image::DecodePng(files.at("levels/Level_0/picture_0_0.png"));
    EXPECT_EQ(tile.Width(), 1024);
    EXPECT_EQ(tile.Height(), 1024);
    const auto& pet = Small().checked.levels[0].pets[0].image;
    for (int x = 0; x < pet.Width(); ++x) {
        // Samples the first and twelfth rows from the top and from the bottom across the full
        // width; index 3 of a pixel is its alpha.
        for (int y : {0, 11, pet.Height() - 12, pet.Height() - 1}) {
            ASSERT_EQ(pet.Pixel(x, y)[3], 0) << "pixel " << x << "," << y << " inside the margin";
        }
    }
}

TEST(RenderStageTest, SharedArtYieldsToHandWrittenEntries) {
    // A copy, so the edited catalog does not reach the other tests through the shared input.
    RenderInput input = Input();
    auto& hand = input.handCatalog["entries"];
    // Existing entries for both keys go first; otherwise the ones added below could be duplicates
    // already in the input and the uniqueness check would blame the renderer.
    hand.erase(std::remove_if(hand.begin(), hand.end(),
                              [](const nlohmann::json& e) {
                                  return e.at("key") == "EffectConfig" || e.at("key") == "Level_1";
                              }),
               hand.end());
    input.handCatalog["entries"].push_back(
        {{"key", "EffectConfig"}, {"type", "EffectConfig"}, {"file", "data/fx.json"}});
    input.handCatalog["entries"].push_back(
        {{"key", "Level_1"}, {"type", "LevelConfig"}, {"file", "data/old.json"}});
    auto catalog = nlohmann::json::parse(RenderStage::Render(input, {"Level_1"}).catalog);
    std::map<std::string, std::string> files;
    for (const auto& entry : catalog.at("entries")) {
        // emplace reports false when the key is already there, which catches a catalog that lists
        // both the hand-written and the generated entry.
        EXPECT_TRUE(files.emplace(entry.at("key"), entry.value("file", "")).second)
            << entry.at("key") << " twice";
    }
    // The two keys resolve in opposite ways: the hand-written EffectConfig wins over the shared
    // one, while a level's generated config replaces the hand-written entry.
    EXPECT_EQ(files["EffectConfig"], "data/fx.json");
    EXPECT_EQ(files["Level_1"], "data/levels/Level_1.json");
}

TEST(RenderStageTest, BrokenContentIsCaughtByItsRule) {
    CheckedSet base = Small().checked;
    base.bigLevelRequiredLevels.clear();  // no big level in this small set
    // The unbroken set has to pass, or a case below could match a fault that was there before its
    // change.
    ASSERT_TRUE(ContentCheck::All(base).empty()) << Describe(ContentCheck::All(base));

    // One way to break the set and the fault it must produce. A pet of -1 marks a fault that
    // belongs to a level or an asset and not to a single pet.
    struct Case {
        const char* name;
        std::function<void(CheckedSet&)> breakIt;
        std::string level;
        int pet;
        std::string rule;
    };
    // The expected level is where the check reports the fault, which need not be where the change
    // was made: erasing Level_1 is reported at Level_2, the first key after the gap.
    const Case cases[] = {
        {"a fully covered pet",
         [](CheckedSet& s) {
             // The cover starts as a copy of pet 2, so it has the same place and size. Painting
             // each pixel at full opacity, margin included, then hides the pet completely.
             auto& level = s.levels[1];
             CheckedSprite cover = level.pets[2];
             for (int y = 0; y < cover.image.Height(); ++y) {
                 for (int x = 0; x < cover.image.Width(); ++x) {
                     cover.image.Blend(x, y, {10, 90, 10}, 1.0);
                 }
             }
             level.occluders.push_back(cover);
         },
         "Level_1", 2, "visible"},
        {"a circle over a neighbour",
         [](CheckedSet& s) {
             // Pet 1 moves to 30 right of and 10 below pet 0, yet the fault is expected on pet 0,
             // the one that gets covered.
             auto& level = s.levels[1];
             level.pets[1].left = level.pets[0].left + 30;
             level.pets[1].top = level.pets[0].top + 10;
         },
         "Level_1", 0, "tappable"},
        {"a pet out of reach", [](CheckedSet& s) { s.levels[2].pets[3].left = 10; }, "Level_2", 3,
         "reachable"},
        {"a tap point off its pet",
         [](CheckedSet& s) {
             // Puts the tap point on the top-left corner of the pet's box.
             s.levels[0].tapPoints[1] = {s.levels[0].pets[1].left, s.levels[0].pets[1].top};
         },
         "Level_0", 1, "tappable"},
        {"a gap in the keys", [](CheckedSet& s) { s.levels.erase(s.levels.begin() + 1); }, "Level_2", -1,
         "keys"},
        {"health 0", [](CheckedSet& s) { s.levels[2].health = 0; }, "Level_2", -1, "health"},
        {"fewer item views than PetsToFind",
         [](CheckedSet& s) {
             // Both lists shrink together, so they still match each other and only the count
             // against PetsToFind is off.
             s.levels[1].pets.pop_back();
             s.levels[1].tapPoints.pop_back();
         },
         "Level_1", -1, "items"},
        {"a last id out of range",
         [](CheckedSet& s) {
             s.levels[2].lastIds = {4, 4};
         },
         "Level_2", -1, "ids"},
        {"a big-level count unlike the unlock list", [](CheckedSet& s) { s.bigLevelRequiredLevels = {5}; },
         "GlobalGameConfig", -1, "big-levels"},
        {"level 1 in a package", [](CheckedSet& s) { s.levels[1].package = "level_1"; }, "Level_1", -1,
         "package"},
        {"a missing effect type",
         [](CheckedSet& s) {
             s.effects.erase(std::remove_if(s.effects.begin(), s.effects.end(),
                                            [](const auto& e) { return e.itemType == "Event"; }),
                             s.effects.end());
         },
         "EffectConfig", -1, "effects"},
        {"an effect without particles", [](CheckedSet& s) { s.effects[0].generalVfx.clear(); },
         "EffectConfig", -1, "effects"},
        {"no ordinary praise label", [](CheckedSet& s) { s.ordinaryPraiseLabels = 0; }, "RewardLabelSettings",
         -1, "praise"},
        {"a sprite missing from its package",
         [](CheckedSet& s) { s.levels[2].spriteKeys.push_back("Level_2_Pet_99"); }, "Level_2", -1, "sprites"},
        {"a package unlike its catalog entry", [](CheckedSet& s) { s.archives["level_2"].push_back(0); },
         "level_2", -1, "catalog"},
    };
    for (const auto& c : cases) {
        // Each case breaks a fresh copy, so changes do not pile up from one case to the next.
        CheckedSet broken = base;
        c.breakIt(broken);
        auto faults = ContentCheck::All(broken);
        // Level, pet and rule must all match in one fault. Further faults are allowed, since one
        // change can break several rules.
        bool caught = std::any_of(faults.begin(), faults.end(), [&](const ContentFault& f) {
            return f.level == c.level && f.pet == c.pet && f.rule == c.rule;
        });
        EXPECT_TRUE(caught) << c.name << ": expected " << c.level << " pet " << c.pet << " " << c.rule
                            << ", got\n"
                            << Describe(faults);
    }
}

}  // namespace

namespace {

// The camera's reach on the reference phone: a pet box in a corner can be brought into the usable
// area above the banner and below the notch; a box wider than the usable view at the largest zoom
// cannot.
TEST(ContentCheckTest, ReachUsesTheCameraFormulas) {
    using levelgen::ContentCheck;
    // Half the picture's 10.24 units, scaled by 1200 / 950, comes to about 6.467.
    EXPECT_NEAR(ContentCheck::MaxZoom(10.24, 10.24), 5.12 * 1200 / 950, 1e-4);  // in float
    // 950 / 9.216 is about 103.08 pixels per unit.
    EXPECT_NEAR(ContentCheck::StartZoomPixelsPerUnit(10.24, 10.24), 950 / (0.9 * 10.24), 1e-3);
    // The picture is centred on the origin and spans -5.12 to 5.12. The box is given as left,
    // bottom, right, top, here touching the lower left corner.
    EXPECT_TRUE(ContentCheck::Reachable(10.24, 10.24, -5.12, -5.12, -4.5, -4.4));
    EXPECT_TRUE(ContentCheck::Reachable(10.24, 10.24, 4.4, 4.5, 5.12, 5.12));
    // This box lies inside the picture, so only its width of 8 units can rule it out.
    EXPECT_FALSE(ContentCheck::Reachable(10.24, 10.24, -4, -1, 4, 1));
    EXPECT_FALSE(ContentCheck::Reachable(10.24, 10.24, 5.0, 0, 5.5, 0.5));  // off the picture
}

}  // namespace
