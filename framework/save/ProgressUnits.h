// The progress units the progress manager holds: readers apply a loaded record to live state,
// writers copy live state into a record before it is saved, callback receivers hear that a save
// of their record type is about to happen. Units register themselves with `IProgressManager` and
// must unregister before they are destroyed; the manager does not own them.
#pragma once

#include <memory>

#include "engine/async/Task.h"

namespace framework {

class IProgressUnit {
public:
    virtual ~IProgressUnit() = default;
};

class IProgressReader : public virtual IProgressUnit {};
class IProgressWriter : public virtual IProgressUnit {};

template <class T>
class IProgressReaderT : public virtual IProgressReader {
public:
    // `progressData` may be null when a caller hands over no record.
    virtual engine::Task<> ReadProgressAsync(std::shared_ptr<T> progressData) = 0;
};

template <class T>
class IProgressWriterT : public virtual IProgressWriter {
public:
    virtual void WriteProgress(T& data) = 0;
};

template <class T>
class IProgressReadWriteT : public IProgressReaderT<T>, public IProgressWriterT<T> {};

class IProgressCallbackReceiverBase {
public:
    virtual ~IProgressCallbackReceiverBase() = default;
};

template <class T>
class IProgressCallbackReceiver : public virtual IProgressCallbackReceiverBase {
public:
    virtual void OnBeforeSave() = 0;
};

}  // namespace framework
