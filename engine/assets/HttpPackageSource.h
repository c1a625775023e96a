// The package source for "http://" and "https://" settings. Each platform brings its own transfer
// as a separate library behind this one function: the desktop build streams over cpp-httplib on
// the download's worker thread, the browser build goes through the page's fetch.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/PackageSource.h"

namespace engine {

// `origin` is "scheme://host[:port]", `basePath` the folder below it without a trailing slash.
std::shared_ptr<PackageSource> CreateHttpPackageSource(std::string origin, std::string basePath);

}  // namespace engine
