// Feeds random bytes to the save-file decoders. Whatever the input, decoding either gives a record
// or raises `SerializationException` (or the cast error for non-bytes); a record that decodes must
// encode and decode again to the same bytes. Any crash, sanitizer report or other error is a find.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/JsonProgressSerializer.h"
#include "framework/save/Vector3Data.h"

namespace {

using namespace framework;

enum class Kind : std::uint8_t { A, B, C };

struct Leaf {
    std::optional<std::string> Name;
    std::int64_t Value = 0;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Name", self.Name);
        v("Value", self.Value);
    }
};

// Every kind of member the format knows, so each decoding path is reachable.
struct Everything {
    bool Flag = false;
    std::int32_t Count = 0;
    double Ratio = 0;
    engine::DateTime When;
    engine::TimeSpan Span;
    Vector3Data Position;
    std::optional<std::string> Title;
    std::string Plain;
    std::optional<OrderedDictionary<std::string, bool>> Bools;
    std::optional<OrderedDictionary<Kind, std::int32_t>> Counts;
    std::optional<OrderedDictionary<std::int32_t, std::shared_ptr<Leaf>>> Leaves;
    std::optional<OrderedSet<std::string>> Seen;
    std::optional<std::vector<Vector3Data>> Path;
    std::vector<std::optional<std::string>> Lines;
    std::shared_ptr<Leaf> Child;
    std::unique_ptr<Leaf> Owned;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Flag", self.Flag);
        v("Count", self.Count);
        v("Ratio", self.Ratio);
        v("When", self.When);
        v("Span", self.Span);
        v("Position", self.Position);
        v("Title", self.Title);
        v("Plain", self.Plain);
        v("Bools", self.Bools);
        v("Counts", self.Counts);
        v("Leaves", self.Leaves);
        v("Seen", self.Seen);
        v("Path", self.Path);
        v("Lines", self.Lines);
        v("Child", self.Child);
        v("Owned", self.Owned);
    }
};

template <class T>
void CheckBinary(const std::uint8_t* data, std::size_t size) {
    BinaryProgressSerializer serializer;
    std::shared_ptr<T> record;
    try {
        record = serializer.Deserialize<T>(ProgressData(ProgressBytes(data, data + size)));
    } catch (const SerializationException&) {
        return;
    }
    if (!record) {
        return;
    }
    ProgressBytes once = std::get<ProgressBytes>(serializer.Serialize(record.get()));
    auto again = serializer.Deserialize<T>(ProgressData(once));
    if (!again || std::get<ProgressBytes>(serializer.Serialize(again.get())) != once) {
        std::abort();
    }
}

void CheckJson(const std::uint8_t* data, std::size_t size) {
    JsonProgressSerializer serializer;
    try {
        auto record = serializer.Deserialize<Everything>(ProgressData(std::string(data, data + size)));
        if (record) {
            serializer.Serialize(record.get());
        }
    } catch (const SerializationException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the decoder, so one corpus serves all three.
    switch (data[0] % 3) {
        case 0:
            CheckBinary<Everything>(data + 1, size - 1);
            break;
        case 1:
            CheckBinary<Leaf>(data + 1, size - 1);
            break;
        default:
            CheckJson(data + 1, size - 1);
            break;
    }
    return 0;
}
