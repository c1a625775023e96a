// What a loader or a template builder sees of the catalog entry it works for: the entry itself and
// read access to the files beside it (the content folder, or the package the entry came from).
// Paths are checked the same way as catalog paths, so nothing reads outside its folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentCatalog.h"

namespace engine {

class LoadContext {
public:
    using FileReader = std::function<std::vector<std::uint8_t>(const std::string& relativePath)>;

    LoadContext(CatalogEntry entry, FileReader reader)
        : entry_(std::move(entry)), reader_(std::move(reader)) {}

    const CatalogEntry& Entry() const { return entry_; }
    // Throws IOException for a missing file, ArgumentException for an unsafe path.
    std::vector<std::uint8_t> ReadBytes(const std::string& relativePath) const;
    std::string ReadText(const std::string& relativePath) const;
    // The entry's own file parsed as JSON; throws FormatException when it is not JSON.
    nlohmann::json ReadJson() const;

private:
    CatalogEntry entry_;
    FileReader reader_;
};

}  // namespace engine
