/*
 * Lays out the whole table in memory before it touches the folder, so a row that cannot be read or
 * laid out throws before any file is written.
 */
#include "tools/levelgen/LayoutStage.h"

#include "engine/base/Directory.h"
#include "engine/base/File.h"
#include "tools/levelgen/LayoutFile.h"
#include "tools/levelgen/LayoutGenerator.h"

namespace levelgen {

std::map<std::string, std::string> LayoutStage::Layouts(const LevelTable& table) {
    // Keyed by file name, so Run's count is the number of distinct files.
    std::map<std::string, std::string> files;
    for (const auto* rows : {&table.levels, &table.bigLevels}) {
        for (const auto& row : *rows) {
            files[LayoutFile::FileName(row.key)] = LayoutFile::Write(LayoutGenerator::Generate(row));
        }
    }
    return files;
}

int LayoutStage::Run(const std::string& tablePath, const std::string& folder) {
    auto files = Layouts(LevelTable::Load(tablePath));
    engine::Directory::CreateDirectory(folder);
    for (const auto& [name, text] : files) {
        engine::File::WriteAllText(folder + "/" + name, text);
    }
    return static_cast<int>(files.size());
}

}  // namespace levelgen
