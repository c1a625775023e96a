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
        SaveRecord(RecordType::Of<T>(), RecordUnits::Of<T>(), fileName);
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
        return CastRecord<T>(GetRecordAsync(RecordType::Of<T>(), fileName));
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
    // What a save of one record type asks of the progress manager, for `SaveRecord`.
    struct RecordUnits {
        void (*callBeforeSave)(IProgressManager& progress);
        std::shared_ptr<void> (*writeProgress)(IProgressManager& progress, std::shared_ptr<void> record);

        template <SavedRecord T>
        static const RecordUnits& Of() {
            static const RecordUnits units{
                [](IProgressManager& progress) { progress.CallBeforeSaveCallback<T>(); },
                [](IProgressManager& progress, std::shared_ptr<void> record) -> std::shared_ptr<void> {
                    return progress.WriteProgress<T>(std::static_pointer_cast<T>(std::move(record)));
                },
            };
            return units;
        }
    };

    virtual IProgressManager& Progress() = 0;
    virtual std::shared_ptr<void> GetRecord(const RecordType& type, const SaveName& fileName) = 0;
    virtual void WriteRecord(const RecordType& type, const void* record, const SaveName& fileName) = 0;

    // The save of `Save<T>`, done at once; an implementation that stores records elsewhere may
    // carry it out its own way.
    virtual void SaveRecord(const RecordType& type, const RecordUnits& units, const SaveName& fileName) {
        try {
            units.callBeforeSave(Progress());
            std::shared_ptr<void> record = units.writeProgress(Progress(), GetRecord(type, fileName));
            WriteRecord(type, record.get(), fileName);
        } catch (const std::exception& error) {
            engine::Log::Exception(error);
            throw;
        }
    }
    // The record of `GetProgressAsync<T>`; at once from `GetRecord` unless an implementation reads
    // it asynchronously.
    virtual engine::Task<std::shared_ptr<void>> GetRecordAsync(const RecordType& type,
                                                               const SaveName& fileName) {
        return engine::Task<std::shared_ptr<void>>::FromResult(GetRecord(type, fileName));
    }

private:
    template <SavedRecord T>
    static engine::Task<std::shared_ptr<T>> CastRecord(engine::Task<std::shared_ptr<void>> record) {
        co_return std::static_pointer_cast<T>(co_await record);
    }
};

}  // namespace framework
