// Encode and decode of a player-sized record (a few hundred members, dictionaries of 1,000
// entries) through the binary serializer of the save files and through the JSON one.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/JsonProgressSerializer.h"
#include "framework/save/Vector3Data.h"

namespace {

using namespace framework;

// Fills one constant record and runs it through a serializer type given as a template argument, so
// the binary and the JSON form do the same work on the same values. A type lists its members in
// VisitMembers, which hands pairs of name and reference to a visitor. Encode passes the shared
// record in on every iteration, while Decode encodes it once before its loop and then times
// reading that result back. The two dictionary benchmarks instead time encode and decode together,
// at 100, 1,000 and 10,000 entries.
struct LevelEntry {
    std::int32_t Index = 0;
    std::int32_t Stars = 0;
    float BestTime = 0;
    std::optional<std::string> Key;
    // Self is a template parameter so that one member list serves a const object, like the shared
    // record given to Encode, and a writable one. For a const object the visitor gets const
    // references.
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Index", self.Index);
        v("Stars", self.Stars);
        v("BestTime", self.BestTime);
        v("Key", self.Key);
    }
};

// Distinct member names, so the JSON form holds every member.
const std::vector<std::string>& Names(const char* prefix, std::size_t count) {
    // The lists are static, so the strings are built once and later calls for the same count only
    // check the size. The first letter of the prefix alone picks the list, so another prefix
    // beginning with C would share the counter names.
    static std::vector<std::string> counters, flags;
    auto& names = prefix[0] == 'C' ? counters : flags;
    // Grows the list and never shrinks it: the first name is Counter0, and asking for 200 ends
    // with Counter199. Growing may move the strings, so a reference to an element must not be kept
    // across a call with a larger count.
    while (names.size() < count) {
        names.push_back(prefix + std::to_string(names.size()));
    }
    return names;
}

struct PlayerRecord {
    std::array<std::int32_t, 200> Counters{};
    std::array<bool, 40> Flags{};
    std::optional<std::string> Name;
    engine::DateTime Created;
    Vector3Data CameraPosition;
    std::optional<OrderedDictionary<std::string, bool>> BoolVariables;
    std::optional<OrderedDictionary<std::string, std::int32_t>> IntVariables;
    std::optional<OrderedDictionary<std::int32_t, std::int32_t>> ItemCounts;
    std::optional<OrderedSet<std::string>> FoundPets;
    std::optional<std::vector<std::shared_ptr<LevelEntry>>> Levels;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        const auto& counterNames = Names("Counter", self.Counters.size());
        for (std::size_t i = 0; i < self.Counters.size(); ++i) {
            v(counterNames[i], self.Counters[i]);
        }
        const auto& flagNames = Names("Flag", self.Flags.size());
        for (std::size_t i = 0; i < self.Flags.size(); ++i) {
            v(flagNames[i], self.Flags[i]);
        }
        v("Name", self.Name);
        v("Created", self.Created);
        v("CameraPosition", self.CameraPosition);
        v("BoolVariables", self.BoolVariables);
        v("IntVariables", self.IntVariables);
        v("ItemCounts", self.ItemCounts);
        v("FoundPets", self.FoundPets);
        v("Levels", self.Levels);
    }
};

const PlayerRecord& Sample() {
    static const PlayerRecord record = [] {
        PlayerRecord r;
        for (std::size_t i = 0; i < r.Counters.size(); ++i) {
            // Distinct values, from 0 up to 199 * 37 = 7363.
            r.Counters[i] = static_cast<std::int32_t>(i * 37);
        }
        r.Name = "Player One";
        r.Created = engine::DateTime(2024, 5, 1, engine::DateTimeKind::Utc);
        // The optionals start empty, and the arrows in the loops below need a value to point to.
        r.BoolVariables.emplace();
        r.IntVariables.emplace();
        r.ItemCounts.emplace();
        r.FoundPets.emplace();
        r.Levels.emplace();
        for (int i = 0; i < 1000; ++i) {
            std::string key = "IsPetCollectionElementNotificationActive_" + std::to_string(i);
            // Even numbers store true, so the 1,000 entries split into 500 true and 500 false.
            r.BoolVariables->Set(key, i % 2 == 0);
            r.IntVariables->Set("Counter_" + std::to_string(i), i);
            r.ItemCounts->Set(i, i * 3);
            r.FoundPets->Add("pet_" + std::to_string(i));
        }
        for (int i = 0; i < 300; ++i) {
            auto level = std::make_shared<LevelEntry>();
            level->Index = i;
            level->Stars = i % 4;
            level->BestTime = 12.5f + i;
            level->Key = "level_" + std::to_string(i);
            r.Levels->push_back(level);
        }
        return r;
    }();
    return record;
}

template <class Serializer>
void Encode(benchmark::State& state) {
    Serializer serializer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(serializer.Serialize(&Sample()));
    }
}

template <class Serializer>
void Decode(benchmark::State& state) {
    Serializer serializer;
    // Encoded outside the loop, so building the input is not part of the decode time.
    ProgressData data = serializer.Serialize(&Sample());
    for (auto _ : state) {
        benchmark::DoNotOptimize(serializer.template Deserialize<PlayerRecord>(data));
    }
}

struct Dictionary {
    std::optional<OrderedDictionary<std::string, std::int32_t>> Values;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Values", self.Values);
    }
};

Dictionary DictionaryOf(long count) {
    Dictionary d;
    // A count of 0 gives a dictionary that is present but empty, not an absent one.
    d.Values.emplace();
    for (long i = 0; i < count; ++i) {
        d.Values->Set("Key_" + std::to_string(i), static_cast<std::int32_t>(i));
    }
    return d;
}

// A dictionary of `range(0)` entries through the JSON serializer; the per-entry cost should not
// grow with the count.
void BM_JsonDictionaryRoundTrip(benchmark::State& state) {
    JsonProgressSerializer serializer;
    Dictionary d = DictionaryOf(state.range(0));
    for (auto _ : state) {
        ProgressData data = serializer.Serialize(&d);
        benchmark::DoNotOptimize(serializer.Deserialize<Dictionary>(data));
    }
    // Counts entries rather than round trips: 10 iterations over 1,000 entries are 10,000 items.
    // If the cost per entry stays the same, so does the reported rate across the three sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JsonDictionaryRoundTrip)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same through the binary serializer, whose cost is linear.
void BM_BinaryDictionaryRoundTrip(benchmark::State& state) {
    BinaryProgressSerializer serializer;
    Dictionary d = DictionaryOf(state.range(0));
    for (auto _ : state) {
        ProgressData data = serializer.Serialize(&d);
        benchmark::DoNotOptimize(serializer.Deserialize<Dictionary>(data));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BinaryDictionaryRoundTrip)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK(Encode<BinaryProgressSerializer>)->Name("BinaryEncode")->Unit(benchmark::kMicrosecond);
BENCHMARK(Decode<BinaryProgressSerializer>)->Name("BinaryDecode")->Unit(benchmark::kMicrosecond);
BENCHMARK(Encode<JsonProgressSerializer>)->Name("JsonEncode")->Unit(benchmark::kMicrosecond);
BENCHMARK(Decode<JsonProgressSerializer>)->Name("JsonDecode")->Unit(benchmark::kMicrosecond);

}  // namespace
