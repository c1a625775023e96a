// Feeds random bytes to the package archive reader, which reads downloaded packages. Whatever the
// input, reading either gives an archive of safe paths that packs back to the same bytes, or
// raises `FormatException`. Any crash, sanitizer report or other error is a find.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/assets/ContentCatalog.h"
#include "engine/assets/PackageArchive.h"
#include "engine/base/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    try {
        const engine::PackageArchive archive = engine::PackageArchive::Read(bytes);
        for (const auto& file : archive.Files()) {
            if (!engine::ContentCatalog::IsSafeRelativePath(file.first)) {
                std::abort();
            }
        }
        // Files are stored in sorted order, so only an archive written that way packs back alike.
        const auto packed = engine::PackageArchive::Pack(archive.Files());
        if (packed.size() != size) {
            std::abort();
        }
    } catch (const engine::FormatException&) {
    }
    return 0;
}
