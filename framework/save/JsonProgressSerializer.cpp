/*
 * Converts between type-erased records and JSON text, leaving the member work to the `readJson`
 * and `writeJson` functions of the given RecordType.
 */
#include "framework/save/JsonProgressSerializer.h"

#include <algorithm>
#include <cctype>

#include "framework/save/JsonParser.h"

namespace framework {

std::shared_ptr<void> JsonProgressSerializer::DeserializeRecord(const RecordType& type,
                                                                const ProgressData& data) {
    const auto* text = std::get_if<std::string>(&data);
    // all_of is true for an empty range, so this also covers the empty text. The cast matters
    // because isspace is undefined for negative char values.
    if (text == nullptr || std::all_of(text->begin(), text->end(),
                                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
        return nullptr;
    }
    json::Json node;
    try {
        node = json::JsonParser::Parse(*text);
    } catch (const nlohmann::json::exception& error) {
        throw SerializationException("Failed to read JSON of '" + type.name + "': " + error.what());
    }
    // Outside the try block, so only parse errors get the message above; what `readJson` throws
    // passes through unchanged.
    return type.readJson(node);
}

ProgressData JsonProgressSerializer::SerializeRecord(const RecordType& type, const void* record) {
    if (record == nullptr) {
        return std::string();
    }
    // Broken UTF-8 in a member becomes U+FFFD rather than failing the save.
    return type.writeJson(record).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace framework
