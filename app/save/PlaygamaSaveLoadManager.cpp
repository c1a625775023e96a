/*
 * Loads progress records through the cache of the progress manager and runs the save sequence on
 * top of that load. A load looks in the cache first, then tries the storage and the serializer,
 * and falls back to a newly made record. Its result is cached, so later loads of that name share
 * one object. A save fetches the record the same way, lets the units write progress into it and
 * hands the result to `WriteRecord`.
 */
#include "app/save/PlaygamaSaveLoadManager.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace app {

PlaygamaSaveLoadManager::PlaygamaSaveLoadManager(
    std::shared_ptr<framework::IProgressManager> progressManager,
    std::shared_ptr<framework::IProgressSerializer> progressSerializer)
    : progressManager_(std::move(progressManager)), progressSerializer_(std::move(progressSerializer)) {}

void PlaygamaSaveLoadManager::DeleteAllSaveFiles() {
    throw engine::NotImplementedException("Failed to delete the saves: the portal storage has no delete yet");
}

engine::Task<framework::ProgressBytes> PlaygamaSaveLoadManager::ReadFromStorage(std::string key) {
    return engine::Task<framework::ProgressBytes>::FromException(
        std::make_exception_ptr(engine::NotSupportedException(
            "Failed to read '" + key + "' from the portal storage: it is not connected")));
}

std::shared_ptr<void> PlaygamaSaveLoadManager::GetRecord(const framework::RecordType& type,
                                                         const framework::SaveName&) {
    throw engine::NotImplementedException("Failed to get progress '" + type.name +
                                          "': the portal storage is read asynchronously only");
}

void PlaygamaSaveLoadManager::WriteRecord(const framework::RecordType&, const void*,
                                          const framework::SaveName&) {}

void PlaygamaSaveLoadManager::SaveRecord(const framework::RecordType& type, const RecordUnits& units,
                                         const framework::SaveName& fileName) {
    SaveRecordAsync(this, &type, &units, fileName).Forget();
}

engine::Task<std::shared_ptr<void>> PlaygamaSaveLoadManager::GetRecordAsync(
    const framework::RecordType& type, const framework::SaveName& fileName) {
    // Without a file name the type's name is the key, so two types of the same name would meet in
    // one cache entry and the second would be refused by the type check.
    return ReadRecord(this, &type, fileName ? *fileName : type.name);
}

engine::Task<std::shared_ptr<void>> PlaygamaSaveLoadManager::ReadRecord(PlaygamaSaveLoadManager* self,
                                                                        const framework::RecordType* type,
                                                                        std::string name) {
    // `void` is only a starting value; `FindCachedRecord` reports the type of the cached record
    // through it.
    std::type_index cachedType = typeid(void);
    if (auto cached = self->progressManager_->FindCachedRecord(name, cachedType)) {
        // Records travel as `shared_ptr<void>`, so the compiler cannot catch a mismatch. Without
        // this check the caller would treat an object of one type as another.
        if (cachedType != type->type) {
            throw engine::InvalidCastException("Failed to get progress '" + name +
                                               "': the cached record is not a " + type->name);
        }
        co_return cached;
    }
    std::shared_ptr<void> record;
    // A failed read or a record that cannot be deserialized is logged and replaced below, so the
    // caller still gets an object. A cancellation passes through instead, and then nothing is
    // cached.
    try {
        framework::ProgressBytes bytes = co_await self->ReadFromStorage(name);
        record =
            self->progressSerializer_->DeserializeRecord(*type, framework::ProgressData(std::move(bytes)));
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        record = nullptr;
    }
    // Covers both the caught failure and a deserializer that returns null without throwing.
    if (!record) {
        record = type->make();
    }
    self->progressManager_->CacheRecord(name, type->type, record);
    co_return record;
}

// The manager, the type and the units are held as raw pointers, so they must outlive the
// coroutine, including its await.
engine::Task<> PlaygamaSaveLoadManager::SaveRecordAsync(PlaygamaSaveLoadManager* self,
                                                        const framework::RecordType* type,
                                                        const RecordUnits* units,
                                                        framework::SaveName fileName) {
    try {
        units->callBeforeSave(self->Progress());
        std::shared_ptr<void> record = co_await self->GetRecordAsync(*type, fileName);
        // The returned record, which may be another object than the loaded one, is what goes on to
        // `WriteRecord`.
        record = units->writeProgress(self->Progress(), std::move(record));
        self->WriteRecord(*type, record.get(), fileName);
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        // Leaves the task failed instead of completed, after the error is logged.
        throw;
    }
}

}  // namespace app
