// Feeds random text to the catalog reader, which reads catalogs from downloaded packages.
// Whatever the input, reading either gives a catalog whose paths and names are safe or raises
// `FormatException`. Any crash, sanitizer report or other error is a find.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/ContentCatalog.h"
#include "engine/base/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::ContentCatalog catalog = engine::ContentCatalog::Parse(text, "fuzz");
        for (const auto& entry : catalog.Entries()) {
            if ((!entry.file.empty() && !engine::ContentCatalog::IsSafeRelativePath(entry.file)) ||
                (!entry.package.empty() && !engine::ContentCatalog::IsSafeName(entry.package)) ||
                catalog.Find(entry.key) == nullptr) {
                std::abort();
            }
        }
        for (const auto& package : catalog.Packages()) {
            if (!engine::ContentCatalog::IsSafeName(package.name) || package.size <= 0) {
                std::abort();
            }
        }
    } catch (const engine::FormatException&) {
    }
    return 0;
}
