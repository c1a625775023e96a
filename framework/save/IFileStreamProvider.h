// Moves serialized progress data in and out of save files by path. Disposing closes every file
// the provider holds open; the provider stays usable and opens them again when asked.
#pragma once

#include <string>

#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "framework/save/ProgressData.h"

namespace framework {

class IFileStreamProvider : public engine::IDisposable {
    ENGINE_TYPE_NAME(IFileStreamProvider)
    virtual void WriteTo(const ProgressData& data, const std::string& dataPath) = 0;
    virtual ProgressData ReadFrom(const std::string& dataPath) = 0;
};

}  // namespace framework
