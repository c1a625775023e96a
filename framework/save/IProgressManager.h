// The registry of progress units and the cache of loaded records by save name. Callers name record
// types as template arguments; the templates here carry out each operation over a few untyped
// primitives that `ProgressManager` implements.
//
// Lists keep registration order. Walks over them take a copy first and skip a unit that was
// unregistered meanwhile, so a unit may unregister itself (or another) from inside a call.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/WhenAll.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "framework/save/ProgressUnits.h"
#include "framework/save/RecordName.h"

namespace framework {

class IProgressManager {
public:
    ENGINE_TYPE_NAME(IProgressManager)
    virtual ~IProgressManager() = default;

    // Calls `OnBeforeSave` on every receiver that takes records of T, in registration order.
    template <class T>
    void CallBeforeSaveCallback() {
        for (auto* receiver : CallbackReceivers()) {
            auto* typed = dynamic_cast<IProgressCallbackReceiver<T>*>(receiver);
            if (typed != nullptr && IsCallbackReceiver(receiver)) {
                typed->OnBeforeSave();
            }
        }
    }
    // Registering twice makes two calls; unregistering removes the first occurrence.
    template <class T>
    void RegisterCallbacks(IProgressCallbackReceiver<T>* receiver) {
        AddCallbackReceiver(receiver);
    }
    template <class T>
    void UnregisterCallbacks(IProgressCallbackReceiver<T>* receiver) {
        RemoveCallbackReceiver(receiver);
    }

    // Also starts, without waiting, a read of every cached record of T, so a reader registered
    // after its record was loaded receives it at once.
    template <class T>
    void RegisterReader(IProgressReaderT<T>* reader) {
        AddUnit(Kind::Reader, typeid(T), reader);
        for (const auto& record : CachedRecords(typeid(T))) {
            reader->ReadProgressAsync(std::static_pointer_cast<T>(record)).Forget();
        }
    }
    template <class T>
    void RegisterWriter(IProgressWriterT<T>* writer) {
        AddUnit(Kind::Writer, typeid(T), writer);
    }
    template <class T>
    void UnregisterReader(IProgressReaderT<T>* reader) {
        RemoveUnit(Kind::Reader, typeid(T), reader);
    }
    template <class T>
    void UnregisterWriter(IProgressWriterT<T>* writer) {
        RemoveUnit(Kind::Writer, typeid(T), writer);
    }
    template <class T>
    void RegisterReadWrite(IProgressReadWriteT<T>* unit) {
        RegisterReader<T>(unit);
        RegisterWriter<T>(unit);
    }
    template <class T>
    void UnregisterReadWrite(IProgressReadWriteT<T>* unit) {
        UnregisterReader<T>(unit);
        UnregisterWriter<T>(unit);
    }

    // Starts the read of `progressData` on every reader of T that is a `TProgressReader`, in
    // registration order; the task ends when they all have (and faults when one does). An error
    // a reader raises before its task exists stops the loop and reaches the caller.
    template <class TProgressReader, class T>
    engine::Task<> ReadProgress(std::shared_ptr<T> progressData) {
        std::vector<engine::Task<>> reads;
        for (auto* unit : Units(Kind::Reader, typeid(T))) {
            auto* reader = dynamic_cast<IProgressReaderT<T>*>(unit);
            if (dynamic_cast<TProgressReader*>(unit) != nullptr && IsUnit(Kind::Reader, typeid(T), unit)) {
                reads.push_back(reader->ReadProgressAsync(progressData));
            }
        }
        if (reads.empty()) {
            return engine::Task<>::CompletedTask();
        }
        return engine::WhenAll(std::move(reads));
    }

    // Lets every writer of T fill the record (a new one when `progress` is null) and returns it.
    template <class T>
    std::shared_ptr<T> WriteProgress(std::shared_ptr<T> progress) {
        if (!progress) {
            progress = std::make_shared<T>();
        }
        for (auto* unit : Units(Kind::Writer, typeid(T))) {
            if (IsUnit(Kind::Writer, typeid(T), unit)) {
                dynamic_cast<IProgressWriterT<T>*>(unit)->WriteProgress(*progress);
            }
        }
        return progress;
    }

    // A record cached under another type is an `engine::InvalidCastException`.
    template <class T>
    bool TryGetProgress(const std::string& id, std::shared_ptr<T>& progress) {
        std::type_index type = typeid(void);
        std::shared_ptr<void> cached = FindCachedRecord(id, type);
        if (!cached) {
            progress = nullptr;
            return false;
        }
        if (type != typeid(T)) {
            throw engine::InvalidCastException("Failed to get progress '" + id +
                                               "': the cached record is not a " + RecordName<T>());
        }
        progress = std::static_pointer_cast<T>(cached);
        return true;
    }
    // Replaces any record cached under `id`.
    template <class T>
    void AddToCache(std::shared_ptr<T> progress, const std::string& id) {
        CacheRecord(id, typeid(T), std::move(progress));
    }

    // The untyped cache, for the save-load manager: the record under `id` (null when none) and its
    // type, and the replacement of the record under `id`.
    virtual std::shared_ptr<void> FindCachedRecord(const std::string& id, std::type_index& type) const = 0;
    virtual void CacheRecord(const std::string& id, std::type_index type, std::shared_ptr<void> record) = 0;

protected:
    enum class Kind { Reader, Writer };

    virtual void AddCallbackReceiver(IProgressCallbackReceiverBase* receiver) = 0;
    virtual void RemoveCallbackReceiver(IProgressCallbackReceiverBase* receiver) = 0;
    virtual std::vector<IProgressCallbackReceiverBase*> CallbackReceivers() const = 0;
    virtual bool IsCallbackReceiver(IProgressCallbackReceiverBase* receiver) const = 0;

    virtual void AddUnit(Kind kind, std::type_index type, IProgressUnit* unit) = 0;
    virtual void RemoveUnit(Kind kind, std::type_index type, IProgressUnit* unit) = 0;
    virtual std::vector<IProgressUnit*> Units(Kind kind, std::type_index type) const = 0;
    virtual bool IsUnit(Kind kind, std::type_index type, IProgressUnit* unit) const = 0;

    virtual std::vector<std::shared_ptr<void>> CachedRecords(std::type_index type) const = 0;
};

}  // namespace framework
