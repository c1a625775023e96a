// levelgen: the level content generator.
//   levelgen layout <levels.json> <folder>   writes one <key>.layout.json per level into <folder>
//   levelgen render <levels.json> <layouts folder> <repo content folder> <output folder>
//                                             draws, packs and checks the whole level content
#include <cstdio>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "tools/levelgen/LayoutStage.h"

int main(int argc, char** argv) {
    try {
        std::string command = argc > 1 ? argv[1] : "";
        if (command == "layout" && argc == 4) {
            int written = levelgen::LayoutStage::Run(argv[2], argv[3]);
            std::printf("levelgen: wrote %d layouts\n", written);
            return 0;
        }
        std::fprintf(stderr,
                     "usage: levelgen layout <levels.json> <folder>\n"
                     "       levelgen render <levels.json> <layouts> <content> <output>\n");
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
