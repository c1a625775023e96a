/*
 * Collects the content locations and download timeout from defaults, an optional settings file and
 * command-line flags. ForFolder comes first and ApplyArguments after it, since each later source
 * overwrites the earlier one. The Resolved methods compute their paths on each call, so they
 * follow later changes to the fields.
 */
#include "engine/assets/ContentSettings.h"

#include <nlohmann/json.hpp>

#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"

namespace engine {

ContentSettings ContentSettings::ForFolder(const std::string& contentRoot) {
    ContentSettings settings;
    settings.contentRoot = contentRoot;
    const std::string path = contentRoot + "/content-settings.json";
    if (File::Exists(path)) {
        try {
            const auto json = nlohmann::json::parse(File::ReadAllText(path));
            settings.packageSource = json.value("packageSource", std::string());
            settings.cacheFolder = json.value("cacheFolder", std::string());
            const double timeout = json.value("downloadTimeoutSeconds", settings.downloadTimeoutSeconds);
            // Zero or a negative number keeps the default of 300 seconds.
            if (timeout > 0) {
                settings.downloadTimeoutSeconds = timeout;
            }
        } catch (const std::exception& error) {
            // A failure is logged, not thrown. Values read before it stay: with a text as timeout,
            // the package source and cache folder still apply.
            Log::Error("Failed to read content settings '" + path + "': " + error.what());
        }
    }
    return settings;
}

void ContentSettings::ApplyArguments(const std::vector<std::string>& arguments) {
    auto take = [](const std::string& argument, const std::string& flag, std::string& target) {
        if (argument.rfind(flag, 0) == 0) {
            target = argument.substr(flag.size());
        }
    };
    for (const auto& argument : arguments) {
        take(argument, "--content-root=", contentRoot);
        take(argument, "--content-source=", packageSource);
        take(argument, "--content-cache=", cacheFolder);
    }
}

std::string ContentSettings::ResolvedCacheFolder() const {
    return cacheFolder.empty() ? DataPaths::PersistentDataPath() + "/ContentCache" : cacheFolder;
}

std::string ContentSettings::ResolvedPackageSource() const {
    // Empty, URL and absolute sources pass unchanged; "packages" under the root "content" becomes
    // "content/packages".
    if (packageSource.empty() || packageSource.find("://") != std::string::npos ||
        packageSource.front() == '/') {
        return packageSource;
    }
    return contentRoot + "/" + packageSource;
}

}  // namespace engine
