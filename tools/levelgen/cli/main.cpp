// levelgen: the level content generator.
//   levelgen layout <levels.json> <folder>   writes one <key>.layout.json per level into <folder>
//   levelgen render <levels.json> <layouts folder> <repo content folder> <output folder>
//                                             draws, packs and checks the whole level content
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "tools/levelgen/LayoutStage.h"
#include "tools/levelgen/RenderStage.h"

int main(int argc, char** argv) {
    try {
        std::string command = argc > 1 ? argv[1] : "";
        if (command == "layout" && argc == 4) {
            int written = levelgen::LayoutStage::Run(argv[2], argv[3]);
            std::printf("levelgen: wrote %d layouts\n", written);
            return 0;
        }
        if (command == "render" && argc == 6) {
            auto start = std::chrono::steady_clock::now();
            levelgen::RenderStage::Run(argv[2], argv[3], argv[4], argv[5]);
            auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("levelgen: rendered and checked the level content in %.1f s\n", seconds);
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
