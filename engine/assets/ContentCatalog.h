// The catalog: what content exists and where it lives. Each entry maps a content key to its asset
// type, its file (or, for object templates, the registered builder that makes it), its labels and
// the package that carries it; packages are listed with the size and SHA-256 of their archive, so
// a download can be verified against the catalog that shipped with the game.
//
// Catalog file (JSON):
//   { "entries": [ { "key": "Icon", "type": "Sprite", "file": "sprites/icon.png",
//                    "labels": ["Icons"], "package": "", "name": "Icon", "settings": {...} } ],
//     "packages": [ { "name": "level_0", "size": 1234, "sha256": "..." } ] }
// Paths are relative to the content folder (or to the package for entries of a package) and may not
// climb out of it: a catalog naming ".." or an absolute path is rejected as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct CatalogEntry {
    std::string key;
    std::string name;  // the asset's own name; the key when the file gives none
    std::string type;
    std::string file;     // relative to the content folder or to its package; may be empty
    std::string builder;  // object templates: the registered builder; the key when empty
    std::vector<std::string> labels;
    std::string package;      // empty: shipped with the game
    nlohmann::json settings;  // type-specific values (sprite rectangle, pivot, ...)

    bool HasLabel(std::string_view label) const;
};

struct PackageInfo {
    std::string name;
    std::int64_t size = 0;
    std::string sha256;  // lower-case hex
};

class ContentCatalog {
public:
    // Throws FormatException for a malformed catalog or an unsafe path or name.
    static ContentCatalog Parse(std::string_view json, std::string_view origin = "catalog");
    static ContentCatalog Load(const std::string& path);

    const std::vector<CatalogEntry>& Entries() const { return entries_; }
    const std::vector<PackageInfo>& Packages() const { return packages_; }
    const CatalogEntry* Find(std::string_view key) const;
    const PackageInfo* FindPackage(std::string_view name) const;
    bool HasLabel(std::string_view label) const;
    // Entries carrying the label, in catalog order.
    std::vector<const CatalogEntry*> WithLabel(std::string_view label) const;

    // Adds an entry at the end; a key that is already present is refused (returns false).
    bool Add(CatalogEntry entry);
    void AddPackage(PackageInfo package);

    // A path that stays inside its folder: relative, no "..", no empty or "." steps, no backslash.
    static bool IsSafeRelativePath(std::string_view path);
    // Package names are single path steps of letters, digits, '_', '-' and '.'.
    static bool IsSafeName(std::string_view name);

private:
    std::vector<CatalogEntry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<PackageInfo> packages_;
};

}  // namespace engine
