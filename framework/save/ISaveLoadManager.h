// Loads each saved record from its file once per run, caches it by save name, and saves it back
// after the registered units have filled it. Callers name record types as template arguments;
// the templates carry out each operation over the untyped primitives of `SaveLoadManager`.
//
// Save names: a null `fileName` stands for the record type's simple class name, for the cache
// key and the file alike; an empty one is its own cache key but still reads and writes the file
// named after the type.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "framework/save/IProgressManager.h"
#include "framework/save/RecordType.h"

namespace framework {

using SaveName = std::optional<std::string>;

class ISaveLoadManager {
public:
    ENGINE_TYPE_NAME(ISaveLoadManager)
    virtual ~ISaveLoadManager() = default;

    // Deletes the save files; the cache keeps its records, so the next save writes them again.
    virtual void DeleteAllSaveFiles() = 0;

    // Before-save receivers of T, then the cached (or stored) record, then every writer of T,
    // then the file. An error is logged and raised again.
    template <SavedRecord T>
    void Save(SaveName fileName = std::nullopt) {
        try {
            Progress().CallBeforeSaveCallback<T>();
            std::shared_ptr<T> record = GetProgress<T>(fileName);
            record = Progress().WriteProgress<T>(std::move(record));
            WriteToDisk<T>(record.get(), fileName);
        } catch (const std::exception& error) {
            engine::Log::Exception(error);
            throw;
        }
    }

    // The record cached under the save name; on the first call it is read from its file (a new
    // record when there is none). A load that fails is logged and replaced by a new record, which
    // is cached like a loaded one. Later calls return the same object. A file that cannot be opened
    // or read is the exception: its new record is not cached, and saves to that file fail until a
    // later call reads it.
    template <SavedRecord T>
    std::shared_ptr<T> GetProgress(SaveName fileName = std::nullopt) {
        return std::static_pointer_cast<T>(GetRecord(RecordType::Of<T>(), fileName));
    }

    template <SavedRecord T>
    engine::Task<std::shared_ptr<T>> GetProgressAsync(SaveName fileName = std::nullopt) {
        return engine::Task<std::shared_ptr<T>>::FromResult(GetProgress<T>(std::move(fileName)));
    }

    // Hands a record to every registered reader of T that is a `TProgressReader`.
    template <class TProgressReader, SavedRecord T>
    engine::Task<> Load(std::shared_ptr<T> data) {
        return Progress().ReadProgress<TProgressReader, T>(std::move(data));
    }

    // Writes the record to its file; a null record leaves the file as it was. The cache is not
    // touched.
    template <SavedRecord T>
    void WriteToDisk(const T* data, const SaveName& fileName = std::nullopt) {
        WriteRecord(RecordType::Of<T>(), data, fileName);
    }

protected:
    virtual IProgressManager& Progress() = 0;
    virtual std::shared_ptr<void> GetRecord(const RecordType& type, const SaveName& fileName) = 0;
    virtual void WriteRecord(const RecordType& type, const void* record, const SaveName& fileName) = 0;
};

}  // namespace framework
