// The layout stage against the committed layouts: re-running it must give the files byte for
// byte, since saved games point into them by pet id; and the table reader refuses what it cannot
// lay out.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Directory.h"
#include "engine/base/File.h"
#include "tools/levelgen/LayoutFile.h"
#include "tools/levelgen/LayoutGenerator.h"
#include "tools/levelgen/LayoutStage.h"

namespace {

using namespace levelgen;

// Checks the layout tools from the authored table to the written text. The table is loaded or
// parsed into rows, the generator turns a row into a layout, and the stage does this for the whole
// table and returns file names with their text. The tests compare that text with the folder in
// both directions, send it through the reader and back, and hold rows and layouts to the level
// plan. Nothing is written to disk, so a changed generator shows up here as a difference from the
// committed files.
const std::string kLevels = std::string(QUILLORY_CONTENT_DIR) + "/levels";

TEST(LayoutStageTest, ReproducesTheCommittedLayouts) {
    auto table = LevelTable::Load(kLevels + "/levels.json");
    ASSERT_EQ(table.levels.size(), 24u);
    ASSERT_EQ(table.bigLevels.size(), 3u);
    auto files = LayoutStage::Layouts(table);
    // One file per row: 24 levels and 3 big levels make 27.
    EXPECT_EQ(files.size(), 27u);
    for (const auto& [name, text] : files) {
        const std::string path = kLevels + "/" + name;
        ASSERT_TRUE(engine::File::Exists(path)) << name;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole layout files; the
        // message names the file instead.
        EXPECT_TRUE(engine::File::ReadAllText(path) == text)
            << name << " differs from what the layout stage writes";
    }
    // Nothing committed that the table no longer makes.
    for (const auto& file : engine::Directory::GetFiles(kLevels, "*.layout.json")) {
        // Keeps what follows the last slash, since the stage's map is keyed by bare file name.
        // Without a slash, npos + 1 wraps to 0 and the whole string stays.
        std::string name = file.substr(file.find_last_of('/') + 1);
        EXPECT_TRUE(files.contains(name)) << name;
    }
}

TEST(LayoutStageTest, LayoutFileRoundTrips) {
    auto table = LevelTable::Load(kLevels + "/levels.json");
    // One regular and one big level, so both kinds of row pass through the writer and reader.
    for (const auto* row : {&table.levels[4], &table.bigLevels[0]}) {
        std::string text = LayoutFile::Write(LayoutGenerator::Generate(*row));
        // Comparing the text of a second write finds any field that the reader drops or changes,
        // as long as the writer puts it out.
        EXPECT_EQ(LayoutFile::Write(LayoutFile::Read(text, row->key)), text) << row->key;
    }
}

TEST(LayoutStageTest, AuthoredTableMatchesTheLevelPlan) {
    auto table = LevelTable::Load(kLevels + "/levels.json");
    // Pet count of the last Normal row; rows of other difficulties neither move it nor are held to
    // it, so they may dip or peak in between.
    int previousNormal = 0;
    for (const auto& row : table.levels) {
        SCOPED_TRACE(row.key);
        auto layout = LayoutGenerator::Generate(row);
        EXPECT_EQ(static_cast<int>(layout.pets.size()), row.pets);
        EXPECT_EQ(layout.width, 2048);
        if (row.index == 0) {
            // -1 stands for infinite health, which the first level has.
            EXPECT_EQ(row.health, -1);
            EXPECT_TRUE(layout.props.empty());
            EXPECT_TRUE(layout.occluders.empty());
        } else if (row.IsHard()) {
            EXPECT_EQ(row.health, 3);
        } else {
            EXPECT_EQ(row.health, 5);
        }
        if (row.difficulty == "Normal") {
            EXPECT_GE(row.pets, previousNormal);
            previousNormal = row.pets;
        }
        size_t last = layout.petIndexesToBeFoundLast.size();
        // From index 3 on, two or three pets are kept for last; earlier levels keep none. The
        // conditional binds more loosely than ||, so both counts belong to its first branch.
        EXPECT_TRUE(row.index >= 3 ? last == 2 || last == 3 : last == 0);
        for (const auto& pet : layout.pets) {
            // Integer arithmetic makes this bound 224.
            EXPECT_GE(pet.scale, 350 * 64 / 100);  // the smallest scale, shrunk at most three times
            EXPECT_LE(pet.scale, 800);
        }
    }
    for (const auto& row : table.bigLevels) {
        EXPECT_EQ(row.PicturePixels(), 3072);
    }
    EXPECT_EQ(table.levels[3].TemplateName(), "0004_forest");
}

TEST(LayoutStageTest, RefusesBrokenTables) {
    // Each of the first four rows has one fault: a key without a number, an unknown theme, an
    // unknown difficulty, zero pets. The last text has no bigLevels list at all.
    const char* rows[] = {
        R"({"levels": [{"key": "Level_x", "theme": "park", "seed": 1, "size": 1024, "pixelsPerUnit": 200, "pets": 6,
            "difficulty": "Easy", "health": 5, "whistle": "CalculateFromTheEnd", "whistleDelta": 5}], "bigLevels": []})",
        R"({"levels": [{"key": "Level_0", "theme": "moon", "seed": 1, "size": 1024, "pixelsPerUnit": 200, "pets": 6,
            "difficulty": "Easy", "health": 5, "whistle": "CalculateFromTheEnd", "whistleDelta": 5}], "bigLevels": []})",
        R"({"levels": [{"key": "Level_0", "theme": "park", "seed": 1, "size": 1024, "pixelsPerUnit": 200, "pets": 6,
            "difficulty": "Brutal", "health": 5, "whistle": "CalculateFromTheEnd", "whistleDelta": 5}], "bigLevels": []})",
        R"({"levels": [{"key": "Level_0", "theme": "park", "seed": 1, "size": 1024, "pixelsPerUnit": 200, "pets": 0,
            "difficulty": "Easy", "health": 5, "whistle": "CalculateFromTheEnd", "whistleDelta": 5}], "bigLevels": []})",
        R"({"levels": []})",
    };
    for (const char* text : rows) {
        EXPECT_THROW(LevelTable::Parse(text, "table"), std::runtime_error) << text;
    }
    // A level that cannot hold its pets fails instead of writing a layout with fewer.
    LevelRow crowded;
    // Filled in directly, so the row skips the table parser and the generator itself has to refuse
    // it. Forty pets in a 300 by 300 square would have about 47 by 47 each.
    crowded.key = "Level_9";
    crowded.index = 9;
    crowded.theme = "park";
    crowded.size = 300;
    crowded.pets = 40;
    EXPECT_THROW(LayoutGenerator::Generate(crowded), std::runtime_error);
}

}  // namespace
