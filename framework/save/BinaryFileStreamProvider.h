// The stream provider of the binary save files. A file read once stays open for the run, so a
// path that was never written reads as empty and leaves an empty file behind. Writes never touch
// the live file in place: the whole record goes to a temporary file beside it, which is flushed to
// disk and renamed over the old one, so a crash or a full disk leaves either the old save or the
// new one, never a mix; the file then holds exactly the new record.
#pragma once

#include <memory>
#include <string>

#include "engine/base/FileStream.h"
#include "framework/save/IFileStreamProvider.h"
#include "framework/save/OrderedDictionary.h"

namespace framework {

class BinaryFileStreamProvider : public IFileStreamProvider {
public:
    ENGINE_TYPE_NAME(BinaryFileStreamProvider)
    BinaryFileStreamProvider() = default;
    ~BinaryFileStreamProvider() override;

    // `data` must be bytes (anything else is a cast error and nothing is written); an empty array
    // writes nothing and leaves the file as it was.
    void WriteTo(const ProgressData& data, const std::string& dataPath) override;
    // The whole file as bytes; a missing file is created empty and reads as an empty array.
    ProgressData ReadFrom(const std::string& dataPath) override;
    // Closes every open file. An error stops the loop and is raised, and the rest stay open.
    void Dispose() override;

private:
    engine::FileStream& StreamFor(const std::string& path);

    OrderedDictionary<std::string, std::unique_ptr<engine::FileStream>> fileStreams_;
};

}  // namespace framework
