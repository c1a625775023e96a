/*
 * Serves records from the progress manager's cache first and from disk second, and writes them
 * through the serializer and the stream provider. Reading also decides what may be written later:
 * a failed read or decode marks the file's path in one of the sets, and WriteRecord consults those
 * sets before it touches the file. Records travel as untyped pointers, with the RecordType
 * supplying creation and type identity.
 */
#include "framework/save/SaveLoadManager.h"

#include <fmt/format.h>

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"

namespace framework {

SaveLoadManager::SaveLoadManager(std::shared_ptr<IProgressManager> progressManager,
                                 std::shared_ptr<IProgressSerializer> progressSerializer,
                                 std::shared_ptr<IFileStreamProvider> fileStreamProvider,
                                 std::shared_ptr<IFilesManager> filesManager)
    : fileStreamProvider_(std::move(fileStreamProvider)),
      progressSerializer_(std::move(progressSerializer)),
      filesManager_(std::move(filesManager)),
      progressManager_(std::move(progressManager)) {}

void SaveLoadManager::DeleteAllSaveFiles() {
    filesManager_->DeleteAllFiles();
}

std::string SaveLoadManager::FilePathFor(const RecordType& type, const SaveName& fileName) {
    return filesManager_->GetFilePathFor(fileName && !fileName->empty() ? *fileName : type.name);
}

std::shared_ptr<void> SaveLoadManager::GetRecord(const RecordType& type, const SaveName& fileName) {
    const std::string& saveName = fileName ? *fileName : type.name;
    try {
        std::type_index cachedType = typeid(void);
        // The lookup also fills cachedType. The pointer itself carries no type, so comparing the
        // two is what keeps the caller's cast back to the record class valid.
        if (auto cached = progressManager_->FindCachedRecord(saveName, cachedType)) {
            if (cachedType != type.type) {
                throw engine::InvalidCastException("Failed to get progress '" + saveName +
                                                   "': the cached record is not a " + type.name);
            }
            return cached;
        }
        std::string path = FilePathFor(type, fileName);
        ProgressData data;
        try {
            // Reading has its own handler because an I/O error must not reach the outer one, which
            // caches the fresh record it returns.
            data = fileStreamProvider_->ReadFrom(path);
        } catch (const engine::IOException& error) {
            // Not a damaged file: it may be a good save this run cannot open now. Nothing is cached
            // that a later save could write over it; the next request reads it again.
            unopened_.insert(path);
            engine::Log::Exception(error);
            return type.make();
        }
        // A read that succeeds lifts the refusal, so saves to this path go through again.
        unopened_.erase(path);
        std::shared_ptr<void> record;
        try {
            record = progressSerializer_->DeserializeRecord(type, data);
        } catch (...) {
            // The copy is attempted before rethrowing because the outer handler caches a fresh
            // record, and a later save of that record would overwrite the damaged bytes.
            PreserveUnreadable(path);
            throw;
        }
        // A decoder may answer null for "no record"; callers get a default-built one instead, and
        // that one is cached like any loaded record.
        if (!record) {
            record = type.make();
        }
        progressManager_->CacheRecord(saveName, type.type, record);
        return record;
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        std::shared_ptr<void> fresh = type.make();
        progressManager_->CacheRecord(saveName, type.type, fresh);
        return fresh;
    }
}

void SaveLoadManager::WriteRecord(const RecordType& type, const void* record, const SaveName& fileName) {
    // Encoding comes before any file access, so a record that cannot be encoded leaves the
    // existing file as it was.
    ProgressData data = progressSerializer_->SerializeRecord(type, record);
    std::string path = FilePathFor(type, fileName);
    if (unopened_.count(path) != 0) {
        throw engine::IOException("Failed to save '" + path +
                                  "': the file there could not be read, so it is kept as it is");
    }
    // A copy still owed is retried on each save. Once it succeeds the path leaves unpreserved_ and
    // this same save carries on.
    if (unpreserved_.count(path) != 0 && !PreserveUnreadable(path)) {
        throw engine::IOException(
            "Failed to save '" + path +
            "': the unreadable file there could not be copied aside, so it is kept as it is");
    }
    fileStreamProvider_->WriteTo(data, path);
}

bool SaveLoadManager::PreserveUnreadable(const std::string& path) {
    if (preserved_.count(path) != 0) {
        return true;
    }
    try {
        // With no file there is nothing to keep, so the debt is cleared. The path is not added to
        // preserved_, so a file that appears there later can still be copied.
        if (!engine::File::Exists(path)) {
            unpreserved_.erase(path);
            return true;
        }
        std::string backup = engine::File::KeepDamagedCopy(path);
        preserved_.insert(path);
        unpreserved_.erase(path);
        engine::Log::Warning("Kept the unreadable save file '" + path + "' as '" + backup + "'");
        return true;
    } catch (const std::exception& error) {
        // Failure is reported by the return value rather than thrown, so the decoding error being
        // handled in GetRecord stays the one that is rethrown.
        unpreserved_.insert(path);
        engine::Log::Error("Failed to copy the unreadable save file '" + path + "' aside: " + error.what());
        return false;
    }
}

}  // namespace framework
