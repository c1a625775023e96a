// Where the asset system finds its content: the content folder with "catalog.json", the package
// source (a folder or an HTTP base URL) and the cache folder that downloaded packages are kept in.
// Read from "content-settings.json" in the content folder ({"packageSource": "...",
// "downloadTimeoutSeconds": 300}), then overridden by the command line (--content-root=,
// --content-source=, --content-cache=).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ContentSettings {
    std::string contentRoot;
    // A relative folder is taken inside the content folder.
    std::string packageSource;
    // Empty: "ContentCache" in the persistent data folder.
    std::string cacheFolder;
    // How long one package download may take before it fails.
    double downloadTimeoutSeconds = 300.0;

    // Settings for a content folder, with its settings file applied when there is one.
    static ContentSettings ForFolder(const std::string& contentRoot);
    // Applies the recognised flags and ignores everything else.
    void ApplyArguments(const std::vector<std::string>& arguments);

    std::string ResolvedCacheFolder() const;
    std::string ResolvedPackageSource() const;
};

}  // namespace engine
