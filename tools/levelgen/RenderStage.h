// The render stage: the level table and the committed layouts in, the whole generated content
// out, into the build tree's content folder (never the repository). Per level: the picture in
// 1024² tiles, a pet atlas and a prop atlas, the level template, the level config, and from
// Level_2 on (and for every big level) a package of its own; then the shared art, the sounds and
// music, the found effects' and praise labels' settings, and the catalog merged with the
// hand-written one. The files the hand-written catalog names are copied along, so the output is a
// complete content folder. The content check runs on the result; any fault fails the stage.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/levelgen/ContentCheck.h"
#include "tools/levelgen/ContentSet.h"
#include "tools/levelgen/Layout.h"
#include "tools/levelgen/LevelTable.h"

namespace levelgen {

struct RenderInput {
    LevelTable table;
    std::vector<Layout> layouts;  // one per row, regular rows first
    nlohmann::json handCatalog;
    std::vector<int> bigLevelRequiredLevels;
    // The hand-written found effects' and praise labels' settings, when the content has them.
    std::string handEffectConfig, handRewardLabels;
};

struct RenderOutput {
    ContentSet content;
    std::string catalog;  // the merged catalog's text
    CheckedSet checked;
};

class RenderStage {
public:
    static constexpr int TileSize = 1024;

    // Reads the table, the layouts and the hand-written catalog and settings.
    static RenderInput Load(const std::string& tablePath, const std::string& layoutFolder,
                            const std::string& contentFolder);
    // Renders every level, or only those named in `only` (the shared content is always made).
    static RenderOutput Render(const RenderInput& input, const std::set<std::string>& only = {});
    // Render, check, then write into `outputFolder` (the hand-written files copied from
    // `contentFolder`). Throws std::runtime_error listing the faults when the check fails.
    static void Run(const std::string& tablePath, const std::string& layoutFolder,
                    const std::string& contentFolder, const std::string& outputFolder);

    static std::string PackageOf(const LevelRow& row);
    static std::string TemplateKey(const LevelRow& row);
};

}  // namespace levelgen
