/*
 * Turns catalog JSON into a checked, searchable list of entries and packages. Parse measures the
 * nesting first, builds the JSON tree, then validates each package and entry before storing it, so
 * a single bad item throws and no partial catalog is returned. Entries sit in a vector in file
 * order, and a map from key to vector position serves Find; Add keeps the two in step. Label and
 * package lookups scan their lists instead.
 */
#include "engine/assets/ContentCatalog.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/File.h"
#include "engine/base/JsonText.h"

namespace engine {

namespace {

// A missing member and an explicit null both read as empty, so callers decide which members are
// required. Any other non-string value throws.
std::string StringMember(const nlohmann::json& object, const char* member) {
    auto it = object.find(member);
    if (it == object.end() || it->is_null()) {
        return {};
    }
    if (!it->is_string()) {
        throw FormatException(fmt::format("member '{}' is not a string", member));
    }
    return it->get<std::string>();
}

constexpr int kMaxDepth = 64;
// Far beyond any real package, and safe to add to offsets and sizes.
constexpr std::int64_t kMaxPackageSize = std::int64_t{1} << 40;

// Refuses nesting deeper than `kMaxDepth` before a tree is built: a hostile catalog nested a
// million levels deep would otherwise exhaust the stack.
void CheckDepth(std::string_view json) {
    int depth = 0;
    bool shallow = JsonText::ForEachOutsideStrings(json, [&depth](char c, std::size_t) {
        if (c == '[' || c == '{') {
            // The count rises before the comparison, so 64 open brackets pass and the 65th returns
            // false, which ends the scan. Brackets inside string values are not counted.
            return ++depth <= kMaxDepth;
        }
        if (c == ']' || c == '}') {
            --depth;
        }
        return true;
    });
    if (!shallow) {
        throw FormatException(fmt::format("the JSON is nested deeper than {} levels", kMaxDepth));
    }
}

std::int64_t PackageSize(const nlohmann::json& item, const std::string& name) {
    auto size = item.find("size");
    // Unsigned first: a count beyond the signed range must not wrap into a small one.
    const bool whole = size != item.end() && size->is_number_integer() &&
                       (!size->is_number_unsigned() ||
                        size->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxPackageSize));
    // The test of `whole` comes first because `size` may be the end iterator, which must not be
    // read. With it, 1234 passes, while 0, -5, 12.5 and "1234" are all refused.
    if (!whole || size->get<std::int64_t>() <= 0 || size->get<std::int64_t>() > kMaxPackageSize) {
        throw FormatException(fmt::format("package '{}' needs a size: a whole number of bytes from 1 to {}",
                                          name, kMaxPackageSize));
    }
    return size->get<std::int64_t>();
}

// A SHA-256 is 32 bytes, hence 64 hex digits. Upper-case digits are refused, so a digest has just
// one accepted spelling.
bool IsHex64(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

bool CatalogEntry::HasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

bool ContentCatalog::IsSafeRelativePath(std::string_view path) {
    // Backslash and colon are refused on every platform, since Windows reads them as a separator
    // and a drive mark. A NUL would cut the path short in C file calls.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The `<=` matters for a trailing slash: for "a/" the first step is "a" and start becomes 2,
    // equal to the size, so one more round finds an empty step and refuses the path. For "a/b"
    // start ends at 4 and the loop stops.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool ContentCatalog::IsSafeName(std::string_view name) {
    // Dots are allowed inside a name, as in "level.0", so the two names that mean a folder itself
    // or its parent need their own test.
    return !name.empty() && name != "." && name != ".." && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

ContentCatalog ContentCatalog::Parse(std::string_view json, std::string_view origin) {
    ContentCatalog catalog;
    try {
        CheckDepth(json);
        const nlohmann::json root = nlohmann::json::parse(json);
        if (!root.is_object()) {
            throw FormatException("the catalog is not a JSON object");
        }
        // Both lists are optional; a catalog without one simply leaves that part empty.
        if (auto packages = root.find("packages"); packages != root.end()) {
            for (const auto& item : *packages) {
                PackageInfo package;
                package.name = StringMember(item, "name");
                package.sha256 = StringMember(item, "sha256");
                // Checked before the size and digest, whose error messages quote the name.
                if (!IsSafeName(package.name)) {
                    throw FormatException(fmt::format("package name '{}' is not a plain name", package.name));
                }
                package.size = PackageSize(item, package.name);
                if (!IsHex64(package.sha256)) {
                    throw FormatException(
                        fmt::format("package '{}' needs a size and a SHA-256", package.name));
                }
                catalog.AddPackage(std::move(package));
            }
        }
        if (auto entries = root.find("entries"); entries != root.end()) {
            for (const auto& item : *entries) {
                CatalogEntry entry;
                entry.key = StringMember(item, "key");
                entry.name = StringMember(item, "name");
                entry.type = StringMember(item, "type");
                entry.file = StringMember(item, "file");
                entry.builder = StringMember(item, "builder");
                entry.package = StringMember(item, "package");
                if (auto labels = item.find("labels"); labels != item.end()) {
                    entry.labels = labels->get<std::vector<std::string>>();
                }
                if (auto settings = item.find("settings"); settings != item.end()) {
                    entry.settings = *settings;
                }
                // Key and type are the only required members of an entry. File, builder and
                // package may stay empty, and the checks below skip an empty file or package.
                if (entry.key.empty() || entry.type.empty()) {
                    throw FormatException("an entry needs a key and a type");
                }
                if (!entry.file.empty() && !IsSafeRelativePath(entry.file)) {
                    throw FormatException(
                        fmt::format("entry '{}' names the unsafe path '{}'", entry.key, entry.file));
                }
                if (!entry.package.empty() && !IsSafeName(entry.package)) {
                    throw FormatException(
                        fmt::format("entry '{}' names the package '{}', which is not a plain name", entry.key,
                                    entry.package));
                }
                if (entry.name.empty()) {
                    entry.name = entry.key;
                }
                // Copied first because the move below empties the entry, and the message for a
                // duplicate still needs its key.
                const std::string key = entry.key;
                if (!catalog.Add(std::move(entry))) {
                    throw FormatException(fmt::format("the key '{}' is listed twice", key));
                }
            }
        }
    } catch (const nlohmann::json::exception& error) {
        // JSON errors, such as a syntax error or a label that is not a string, leave as the same
        // exception type as the checks above, with the origin added.
        throw FormatException(fmt::format("Failed to read catalog '{}': {}", origin, error.what()));
    } catch (const FormatException& error) {
        throw FormatException(fmt::format("Failed to read catalog '{}': {}", origin, error.Message()));
    }
    return catalog;
}

ContentCatalog ContentCatalog::Load(const std::string& path) {
    return Parse(File::ReadAllText(path), path);
}

// The pointer refers into the entry vector, so a later Add may invalidate it. The same holds for
// the pointers from WithLabel, and for FindPackage after AddPackage.
const CatalogEntry* ContentCatalog::Find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const PackageInfo* ContentCatalog::FindPackage(std::string_view name) const {
    for (const auto& package : packages_) {
        if (package.name == name) {
            return &package;
        }
    }
    return nullptr;
}

bool ContentCatalog::HasLabel(std::string_view label) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [label](const auto& e) { return e.HasLabel(label); });
}

std::vector<const CatalogEntry*> ContentCatalog::WithLabel(std::string_view label) const {
    std::vector<const CatalogEntry*> result;
    for (const auto& entry : entries_) {
        if (entry.HasLabel(label)) {
            result.push_back(&entry);
        }
    }
    return result;
}

bool ContentCatalog::Add(CatalogEntry entry) {
    if (index_.contains(entry.key)) {
        return false;
    }
    // The size before the push is the position the new entry will take: 0 for the first, 1 for the
    // second. The key is copied into the map here, before the entry is moved away.
    index_.emplace(entry.key, entries_.size());
    entries_.push_back(std::move(entry));
    return true;
}

void ContentCatalog::AddPackage(PackageInfo package) {
    packages_.push_back(std::move(package));
}

}  // namespace engine
