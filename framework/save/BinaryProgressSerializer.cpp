/*
 * Carries records between the progress data variant and the binary callbacks of their type:
 * readBinary and writeBinary do the field work, over a reader or writer that lives for one call.
 */
#include "framework/save/BinaryProgressSerializer.h"

namespace framework {

std::shared_ptr<void> BinaryProgressSerializer::DeserializeRecord(const RecordType& type,
                                                                  const ProgressData& data) {
    if (std::holds_alternative<std::monostate>(data)) {
        return nullptr;
    }
    const auto* bytes = std::get_if<ProgressBytes>(&data);
    if (bytes == nullptr) {
        throw engine::InvalidCastException("Failed to decode '" + type.name +
                                           "': the data is not a byte array");
    }
    // SerializeRecord stores a null record as an empty array, so null comes back as null.
    if (bytes->empty()) {
        return nullptr;
    }
    BinaryReader reader(*bytes, type.name);
    return type.readBinary(reader);
}

ProgressData BinaryProgressSerializer::SerializeRecord(const RecordType& type, const void* record) {
    if (record == nullptr) {
        return ProgressBytes{};
    }
    BinaryWriter writer;
    type.writeBinary(writer, record);
    return writer.Take();
}

}  // namespace framework
