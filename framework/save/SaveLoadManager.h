// The one implementation of `ISaveLoadManager`, over the progress manager, a serializer, a stream
// provider and the files manager.
//
// A save file that cannot be opened or read (held by another stream, read-only, an I/O error) is
// left alone: the caller gets a fresh record that is not cached, saves to that file fail with an
// `IOException`, and the next request reads the file again; once it reads, all is as usual.
//
// A save file that reads but does not decode (damaged, or written by a newer build) is the
// player's data too: before the fresh record that replaces it can be written over it, its bytes
// are copied once per run to "<file>.corrupt-<UTC time>" beside it. While that copy cannot be
// made, saves to that file fail instead of overwriting it. A file that keeps being damaged keeps
// its very first copy and the newest few; no other code deletes them.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/di/Inject.h"
#include "framework/save/IFileStreamProvider.h"
#include "framework/save/IFilesManager.h"
#include "framework/save/IProgressSerializer.h"
#include "framework/save/ISaveLoadManager.h"

namespace framework {

class SaveLoadManager : public ISaveLoadManager {
public:
    ENGINE_TYPE_NAME(SaveLoadManager)
    using Inject = engine::Inject<IProgressManager, IProgressSerializer, IFileStreamProvider, IFilesManager>;
    SaveLoadManager(std::shared_ptr<IProgressManager> progressManager,
                    std::shared_ptr<IProgressSerializer> progressSerializer,
                    std::shared_ptr<IFileStreamProvider> fileStreamProvider,
                    std::shared_ptr<IFilesManager> filesManager);

    void DeleteAllSaveFiles() override;

protected:
    IProgressManager& Progress() override { return *progressManager_; }
    std::shared_ptr<void> GetRecord(const RecordType& type, const SaveName& fileName) override;
    void WriteRecord(const RecordType& type, const void* record, const SaveName& fileName) override;

private:
    std::string FilePathFor(const RecordType& type, const SaveName& fileName);
    // Copies an unreadable save file aside; false when the copy could not be made.
    bool PreserveUnreadable(const std::string& path);

    std::shared_ptr<IFileStreamProvider> fileStreamProvider_;
    std::shared_ptr<IProgressSerializer> progressSerializer_;
    std::shared_ptr<IFilesManager> filesManager_;
    std::shared_ptr<IProgressManager> progressManager_;
    // Files whose last read failed with an I/O error; saves to them are refused.
    std::set<std::string> unopened_;
    // Files copied aside this run, and files whose copy is still owed.
    std::set<std::string> preserved_;
    std::set<std::string> unpreserved_;
};

}  // namespace framework
