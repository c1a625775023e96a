// Turns saved records into the data a stream provider stores, and back.
#pragma once

#include <memory>

#include "framework/save/ProgressData.h"
#include "framework/save/RecordType.h"

namespace framework {

class IProgressSerializer {
public:
    virtual ~IProgressSerializer() = default;

    // Null when the data holds no record; the caller then starts from a fresh one.
    template <SavedRecord T>
    std::shared_ptr<T> Deserialize(const ProgressData& data) {
        return std::static_pointer_cast<T>(DeserializeRecord(RecordType::Of<T>(), data));
    }
    template <SavedRecord T>
    ProgressData Serialize(const T* record) {
        return SerializeRecord(RecordType::Of<T>(), record);
    }

    virtual std::shared_ptr<void> DeserializeRecord(const RecordType& type, const ProgressData& data) = 0;
    virtual ProgressData SerializeRecord(const RecordType& type, const void* record) = 0;
};

}  // namespace framework
