// The JSON form of progress records, meant to be paired with `TextFileStreamProvider`: indented
// text with one key per member. The save-system installer does not register it; the game's save
// files are binary.
#pragma once

#include <memory>
#include <vector>

#include "framework/save/IMigrationRule.h"
#include "framework/save/IProgressSerializer.h"

namespace framework {

class JsonProgressSerializer : public IProgressSerializer {
public:
    // Text that is empty or white space, and data that is not text, give no record; text that
    // does not fit the record raises `SerializationException`.
    std::shared_ptr<void> DeserializeRecord(const RecordType& type, const ProgressData& data) override;
    // A null record gives the empty text.
    ProgressData SerializeRecord(const RecordType& type, const void* record) override;

private:
    // Upgrade rules for stored text; none are added by the serializer itself.
    std::vector<std::shared_ptr<IMigrationRule>> rules_;
};

}  // namespace framework
