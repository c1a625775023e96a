/*
 * Gathers generated files and catalog entries in memory, then turns them into one catalog text
 * plus packed archives. An entry for a package is held twice: plain in the package's own list, and
 * tagged with the package name in the merged list. Finish settles key clashes with the
 * hand-written catalog first, then packs. It also puts the archives among the loose files, so
 * Files() is complete only after Finish has run.
 */
#include "tools/levelgen/ContentSet.h"

#include <algorithm>

#include "engine/assets/PackageArchive.h"
#include "engine/assets/Sha256.h"

namespace levelgen {

void ContentSet::AddFile(const std::string& package, const std::string& path, Bytes bytes) {
    if (package.empty()) {
        // A second file with the same path replaces the first.
        files_[path] = std::move(bytes);
    } else {
        packages_[package].files[path] = std::move(bytes);
    }
}

void ContentSet::AddText(const std::string& package, const std::string& path, const std::string& text) {
    AddFile(package, path, Bytes(text.begin(), text.end()));
}

void ContentSet::AddEntry(const std::string& package, OrderedJson entry) {
    if (yield_) {
        // The flag is read at the moment of adding and remembered by key, so switching it off
        // later does not change entries already added.
        yielding_.insert(entry.at("key").get<std::string>());
    }
    if (package.empty()) {
        entries_.push_back(std::move(entry));
        return;
    }
    // The copy goes in before the tag below is set, so the package's own catalog carries no
    // "package" field.
    packages_[package].entries.push_back(entry);
    entry["package"] = package;
    entries_.push_back(std::move(entry));
}

std::string ContentSet::Finish(const nlohmann::json& handWritten) {
    OrderedJson catalog;
    std::set<std::string> handKeys;
    for (const auto& entry : handWritten.at("entries")) {
        handKeys.insert(entry.at("key").get<std::string>());
    }
    // This must run before the generated keys are collected: a dropped key left in that set would
    // make the loop below skip the hand-written entry too, and the key would vanish.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const OrderedJson& entry) {
                                      const auto key = entry.at("key").get<std::string>();
                                      return yielding_.contains(key) && handKeys.contains(key);
                                  }),
                   entries_.end());
    std::set<std::string> generated;
    for (const auto& entry : entries_) {
        generated.insert(entry.at("key").get<std::string>());
    }
    catalog["labels"] =
        handWritten.contains("labels") ? OrderedJson(handWritten.at("labels")) : OrderedJson::array();
    catalog["entries"] = OrderedJson::array();
    std::set<std::string> usedPackages;
    for (const auto& entry : handWritten.at("entries")) {
        if (!generated.contains(entry.at("key").get<std::string>())) {
            catalog["entries"].push_back(OrderedJson(entry));
            if (entry.contains("package")) {
                usedPackages.insert(entry.at("package").get<std::string>());
            }
        }
    }
    for (const auto& entry : entries_) {
        catalog["entries"].push_back(entry);
    }
    catalog["packages"] = OrderedJson::array();
    if (handWritten.contains("packages")) {
        for (const auto& package : handWritten.at("packages")) {
            std::string name = package.at("name").get<std::string>();
            // A hand-written package stays only if a kept entry names it and no generated package
            // has its name, which prevents two records for one name.
            if (usedPackages.contains(name) && !packages_.contains(name)) {
                catalog["packages"].push_back(OrderedJson(package));
            }
        }
    }
    for (auto& [name, package] : packages_) {
        OrderedJson own;
        own["entries"] = package.entries;
        std::string text = own.dump(1) + "\n";
        package.files[engine::PackageArchive::CatalogFile] = Bytes(text.begin(), text.end());
        // The catalog has to be among the files by now, since the size and hash below describe the
        // finished archive.
        Bytes archive = engine::PackageArchive::Pack(package.files);
        OrderedJson info;
        info["name"] = name;
        info["size"] = archive.size();
        info["sha256"] = engine::Sha256::HexOf(archive);
        catalog["packages"].push_back(info);
        files_["remote/" + name + ".qpak"] = std::move(archive);
    }
    return catalog.dump(1) + "\n";
}

OrderedJson SpriteEntry(const std::string& key, const std::string& file, int x, int y, int w, int h,
                        int pixelsPerUnit) {
    OrderedJson entry;
    entry["key"] = key;
    entry["type"] = "Sprite";
    entry["file"] = file;
    entry["settings"] = {{"rect", {x, y, w, h}}, {"pixelsPerUnit", pixelsPerUnit}};
    return entry;
}

OrderedJson DataEntry(const std::string& key, const std::string& type, const std::string& file) {
    OrderedJson entry;
    entry["key"] = key;
    entry["type"] = type;
    entry["file"] = file;
    return entry;
}

}  // namespace levelgen
