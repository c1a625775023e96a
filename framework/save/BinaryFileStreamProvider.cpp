/*
 * Reads whole save files through a cache of open streams and writes them by replacing the file on
 * disk. Both sides meet in fileStreams_: a write closes and drops the stream of its path, so the
 * next read opens the new file.
 */
#include "framework/save/BinaryFileStreamProvider.h"

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"

namespace framework {

// An exception leaving a destructor would end the program, so a failed close is logged instead.
BinaryFileStreamProvider::~BinaryFileStreamProvider() {
    try {
        Dispose();
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
}

engine::FileStream& BinaryFileStreamProvider::StreamFor(const std::string& path) {
    // A cached stream that has been closed does not count and is replaced by a newly opened one.
    if (auto* open = fileStreams_.Find(path); open != nullptr && *open && (*open)->IsOpen()) {
        return **open;
    }
    auto stream = std::make_unique<engine::FileStream>(path, engine::FileMode::OpenOrCreate);
    return *fileStreams_.Set(path, std::move(stream));
}

void BinaryFileStreamProvider::WriteTo(const ProgressData& data, const std::string& dataPath) {
    const auto* bytes = std::get_if<ProgressBytes>(&data);
    if (bytes == nullptr) {
        throw engine::InvalidCastException("Failed to write '" + dataPath +
                                           "': the data is not a byte array");
    }
    if (bytes->empty()) {
        return;
    }
    engine::File::ReplaceAtomically(dataPath, std::span<const std::uint8_t>(*bytes));
    // The open stream still shows the replaced file; the next read opens the new one.
    if (auto* open = fileStreams_.Find(dataPath); open != nullptr) {
        (*open)->Close();
        fileStreams_.Remove(dataPath);
    }
}

ProgressData BinaryFileStreamProvider::ReadFrom(const std::string& dataPath) {
    engine::FileStream& stream = StreamFor(dataPath);
    // The stream is shared by all reads of the path, and the previous one left its position at the
    // end.
    stream.SetPosition(0);
    ProgressBytes bytes(static_cast<std::size_t>(stream.Length()));
    std::size_t filled = 0;
    // One call may deliver fewer bytes than asked for, so reading goes on until the buffer is
    // full. Zero bytes mean the end, and the result is then cut to what arrived.
    while (filled < bytes.size()) {
        std::size_t read = stream.Read(std::span<std::uint8_t>(bytes).subspan(filled));
        if (read == 0) {
            break;
        }
        filled += read;
    }
    bytes.resize(filled);
    return bytes;
}

void BinaryFileStreamProvider::Dispose() {
    for (auto entry : fileStreams_) {
        entry.value->Close();
    }
    fileStreams_.Clear();
}

}  // namespace framework
