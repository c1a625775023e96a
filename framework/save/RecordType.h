// A saved record type seen through plain function pointers, so the serializers, the save-load
// manager and the progress manager can sit behind interfaces while callers name record types as
// template arguments. One descriptor exists per record type.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "framework/save/BinaryFormat.h"
#include "framework/save/JsonFormat.h"
#include "framework/save/RecordName.h"
#include "framework/save/RecordTraits.h"

namespace framework {

struct RecordType {
    std::type_index type;
    const std::string& name;
    std::shared_ptr<void> (*make)();
    void (*writeBinary)(BinaryWriter& writer, const void* record);
    // Reads one record (or null) from its member-count byte on.
    std::shared_ptr<void> (*readBinary)(BinaryReader& reader);
    json::Json (*writeJson)(const void* record);
    std::shared_ptr<void> (*readJson)(const json::Json& node);

    template <SavedRecord T>
    static const RecordType& Of() {
        static const RecordType type{
            std::type_index(typeid(T)),
            RecordName<T>(),
            []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
            [](BinaryWriter& writer, const void* record) {
                binary::WriteRecord(writer, *static_cast<const T*>(record));
            },
            [](BinaryReader& reader) -> std::shared_ptr<void> {
                std::shared_ptr<T> record;
                binary::Read(reader, record);
                return record;
            },
            [](const void* record) { return json::WriteRecord(*static_cast<const T*>(record)); },
            [](const json::Json& node) -> std::shared_ptr<void> {
                std::shared_ptr<T> record;
                json::Read(node, record);
                return record;
            },
        };
        return type;
    }
};

}  // namespace framework
