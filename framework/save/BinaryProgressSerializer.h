// The serializer of the game's save files: records in the binary record encoding (BinaryFormat.h),
// carried as byte arrays.
#pragma once

#include "framework/save/IProgressSerializer.h"

namespace framework {

class BinaryProgressSerializer : public IProgressSerializer {
public:
    // Null or empty data gives no record; data that is not bytes is a cast error; a damaged or
    // newer record raises `SerializationException`. Bytes after the record are ignored.
    std::shared_ptr<void> DeserializeRecord(const RecordType& type, const ProgressData& data) override;
    // A null record gives an empty byte array.
    ProgressData SerializeRecord(const RecordType& type, const void* record) override;
};

}  // namespace framework
