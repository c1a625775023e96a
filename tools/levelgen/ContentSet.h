// The generated content before it is written: the files of the content folder, the catalog
// entries that name them, and the packages (files and entries of each). `Finish` packs every
// package, merges the entries into the hand-written catalog and fills in each package's size and
// SHA-256, so nothing of the result depends on the order files were added in.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace levelgen {

using Bytes = std::vector<std::uint8_t>;
using OrderedJson = nlohmann::ordered_json;

struct PackageContent {
    std::map<std::string, Bytes> files;  // paths inside the package
    std::vector<OrderedJson> entries;    // catalog entries, files relative to the package
};

class ContentSet {
public:
    // A file of the content folder (or of `package` when it is not empty) and its catalog entry.
    void AddFile(const std::string& package, const std::string& path, Bytes bytes);
    void AddText(const std::string& package, const std::string& path, const std::string& text);
    void AddEntry(const std::string& package, OrderedJson entry);
    // While on, added entries are shared content that yields to a hand-written entry of the same
    // key (the hand-written art and settings win); level entries replace hand-written ones.
    void SetYieldToHandWritten(bool yield) { yield_ = yield; }

    // Packs the packages into "remote/<name>.qpak", writes each package's own "catalog.json" and
    // gives the merged catalog text: the hand-written entries whose keys the generator does not
    // replace, then the generated ones; packages no entry names any longer are dropped.
    std::string Finish(const nlohmann::json& handWritten);

    const std::map<std::string, Bytes>& Files() const { return files_; }
    const std::map<std::string, PackageContent>& Packages() const { return packages_; }
    const std::vector<OrderedJson>& Entries() const { return entries_; }

private:
    std::map<std::string, Bytes> files_;
    std::vector<OrderedJson> entries_;
    std::map<std::string, PackageContent> packages_;
    std::set<std::string> yielding_;
    bool yield_ = false;
};

// Entries of a sprite and of a data file.
OrderedJson SpriteEntry(const std::string& key, const std::string& file, int x, int y, int w, int h,
                        int pixelsPerUnit);
OrderedJson DataEntry(const std::string& key, const std::string& type, const std::string& file);

}  // namespace levelgen
