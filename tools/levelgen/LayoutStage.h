// The layout stage over the whole table: every regular and big level laid out and written as its
// layout file. `Layouts` gives the files' texts without writing, for the test that compares them
// with the committed ones.
#pragma once

#include <map>
#include <string>

#include "tools/levelgen/LevelTable.h"

namespace levelgen {

class LayoutStage {
public:
    // File name → text, for every level of the table.
    static std::map<std::string, std::string> Layouts(const LevelTable& table);
    // Writes the layouts into `folder`; returns how many.
    static int Run(const std::string& tablePath, const std::string& folder);
};

}  // namespace levelgen
