// The binary record encoding of save files, driven by each type's member list (RecordTraits.h).
// Records start with their member count (255 for null), collections with a 32-bit count (-1 for
// null), strings with their UTF-8 header; plain values are little-endian images. Fixed-size plain
// structures, and dictionary entries whose key and value are both plain, are stored as aligned,
// zero-padded images written field by field at computed offsets, so the bytes never depend on how
// the compiler lays out a C++ struct. Consecutive plain members of a record are packed. A
// collection behind a shared pointer is stored as the collection, -1 for null. A
// version-tolerant record puts the byte size of each member, as a variable-length integer,
// between its member count and its members.
#pragma once

#include <fmt/format.h>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"
#include "framework/save/BinaryReader.h"
#include "framework/save/BinaryWriter.h"
#include "framework/save/RecordName.h"
#include "framework/save/RecordTraits.h"
#include "framework/save/SerializationException.h"

namespace framework {

// Plain values: a fixed layout plus a store and a load at a raw position. `Load` may reject bytes
// that no valid value has.
template <class T, class = void>
struct PlainCodec {
    // Types with no specialization below end up with this one, which makes Write and Read go on to
    // their string, collection and record branches.
    static constexpr bool Defined = false;
};

template <class T>
concept PlainValue = PlainCodec<T>::Defined;

template <class T>
struct PlainCodec<T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>> {
    static constexpr bool Defined = true;
    static PlainLayout Layout() { return {sizeof(T), sizeof(T)}; }
    static void Store(std::uint8_t* at, T value) {
        // std::make_unsigned does not accept bool, so it needs a branch of its own. It is written
        // as 0 or 1, and any other non-zero byte also loads as true.
        if constexpr (std::is_same_v<T, bool>) {
            at[0] = value ? 1 : 0;
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            // An enum is stored at the width of its underlying type, so changing that type changes
            // the format of every record holding it.
            StoreLittleEndian(at, static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<U>>(value)),
                              sizeof(T));
        } else {
            // The unsigned type of the same width comes first, so no sign bits spread into the
            // upper part of the 64-bit word: a 16-bit -2 becomes 0xFFFE and is stored as the bytes
            // FE FF.
            StoreLittleEndian(at, static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value)),
                              sizeof(T));
        }
    }
    static T Load(const std::uint8_t* at) {
        if constexpr (std::is_same_v<T, bool>) {
            return at[0] != 0;
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::make_unsigned_t<std::underlying_type_t<T>>;
            return static_cast<T>(static_cast<U>(LoadLittleEndian(at, sizeof(T))));
        } else {
            // Narrowing to the unsigned type and then to T restores the sign: 0xFFFE becomes -2
            // again in a signed 16-bit type.
            return static_cast<T>(static_cast<std::make_unsigned_t<T>>(LoadLittleEndian(at, sizeof(T))));
        }
    }
    static void Zero(T& value) { value = T{}; }
};

template <class T>
struct PlainCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8, "only single and double precision are stored");
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    static constexpr bool Defined = true;
    static PlainLayout Layout() { return {sizeof(T), sizeof(T)}; }
    static void Store(std::uint8_t* at, T value) {
        // The bit pattern is stored, not a converted number, so negative zero survives. 1.0f is
        // 0x3F800000 and goes out as 00 00 80 3F.
        StoreLittleEndian(at, __builtin_bit_cast(Bits, value), sizeof(T));
    }
    static T Load(const std::uint8_t* at) {
        return __builtin_bit_cast(T, static_cast<Bits>(LoadLittleEndian(at, sizeof(T))));
    }
    static void Zero(T& value) { value = T{}; }
};

template <>
struct PlainCodec<engine::TimeSpan> {
    static constexpr bool Defined = true;
    static PlainLayout Layout() { return {8, 8}; }
    static void Store(std::uint8_t* at, engine::TimeSpan value) {
        // The tick count is signed; a negative span passes through the unsigned word and gets its
        // sign back in Load.
        StoreLittleEndian(at, static_cast<std::uint64_t>(value.Ticks()), 8);
    }
    static engine::TimeSpan Load(const std::uint8_t* at) {
        return engine::TimeSpan(static_cast<std::int64_t>(LoadLittleEndian(at, 8)));
    }
    static void Zero(engine::TimeSpan& value) { value = engine::TimeSpan(); }
};

// Ticks in the low 62 bits, the kind in the top two.
template <>
struct PlainCodec<engine::DateTime> {
    static constexpr bool Defined = true;
    static PlainLayout Layout() { return {8, 8}; }
    static void Store(std::uint8_t* at, engine::DateTime value) {
        StoreLittleEndian(at, static_cast<std::uint64_t>(value.ToBinary()), 8);
    }
    static engine::DateTime Load(const std::uint8_t* at) {
        std::uint64_t word = LoadLittleEndian(at, 8);
        // The mask removes the two kind bits, so only the ticks are compared with the limit; the
        // message shows the whole word, kind included.
        if ((word & 0x3FFF'FFFF'FFFF'FFFFull) > static_cast<std::uint64_t>(engine::DateTime::MaxTicks)) {
            throw SerializationException(
                fmt::format("Failed to decode a date-time: {:#x} is past the last day", word));
        }
        return engine::DateTime::FromBinary(static_cast<std::int64_t>(word));
    }
    static void Zero(engine::DateTime& value) { value = engine::DateTime(); }
};

namespace detail {

// Walks the fields of a plain structure in order, giving each its aligned offset.
template <class Op>
struct FieldWalker {
    Op op;
    // Next free position; after the walk it is the end of the last field, without any padding at
    // the tail.
    std::size_t offset = 0;
    // Largest alignment met so far, which becomes the alignment of the whole structure.
    std::size_t align = 1;
    template <class F>
    void operator()(std::string_view, F& field) {
        // Store walks a const structure, so F can be const, while the codecs are specialized for
        // the bare type.
        PlainLayout layout = PlainCodec<std::remove_const_t<F>>::Layout();
        // For a one-byte field followed by a four-byte one, the first sits at 0 and leaves the
        // offset at 1, which is rounded up to 4 for the second; the walk ends with offset 8 and
        // alignment 4.
        offset = AlignUp(offset, layout.align);
        op(field, offset);
        offset += layout.size;
        align = std::max(align, layout.align);
    }
};

// Lets Layout make the same walk as Store and Load without touching the fields, so all three get
// their offsets from one place.
struct NoFieldOp {
    template <class F>
    void operator()(F&, std::size_t) {}
};

}  // namespace detail

// Each field goes through its own PlainCodec, so a plain structure nested in another is placed by
// its own size and alignment. The order in which VisitFields names the fields is part of the
// format: swapping two of them moves their bytes.
template <PlainStruct T>
struct PlainCodec<T> {
    static constexpr bool Defined = true;
    static PlainLayout Layout() {
        // Worked out once per type. The layout depends on the field types and not on their values,
        // so a default-made probe is enough.
        static const PlainLayout layout = [] {
            T probe{};
            detail::FieldWalker<detail::NoFieldOp> walker{};
            T::VisitFields(probe, walker);
            // The size is rounded up to the alignment, so that images can follow one another: a
            // four-byte field followed by a one-byte field ends at 5 and takes 8 bytes.
            return PlainLayout{AlignUp(walker.offset, walker.align), walker.align};
        }();
        return layout;
    }
    // Only the fields are written. Gaps between them and at the tail keep what the buffer held, so
    // the zero padding has to come from the memory that `at` points to.
    static void Store(std::uint8_t* at, const T& value) {
        auto store = [at](const auto& field, std::size_t offset) {
            PlainCodec<std::remove_cvref_t<decltype(field)>>::Store(at + offset, field);
        };
        detail::FieldWalker<decltype(store)> walker{store};
        T::VisitFields(value, walker);
    }
    static T Load(const std::uint8_t* at) {
        T value{};
        auto load = [at](auto& field, std::size_t offset) {
            field = PlainCodec<std::remove_cvref_t<decltype(field)>>::Load(at + offset);
        };
        detail::FieldWalker<decltype(load)> walker{load};
        T::VisitFields(value, walker);
        return value;
    }
    // Goes field by field instead of assigning T{}, because the structure may declare initial
    // values: a number declared with 5 must end up 0.
    static void Zero(T& value) {
        auto zero = [](auto& field, std::size_t) {
            PlainCodec<std::remove_cvref_t<decltype(field)>>::Zero(field);
        };
        detail::FieldWalker<decltype(zero)> walker{zero};
        T::VisitFields(value, walker);
    }
};

// The image of a (key, value) pair of plain values, as a two-field structure.
template <PlainValue K, PlainValue V>
struct PlainPairLayout {
    // With a four-byte key and an eight-byte value, the value sits at 8 and the entry takes 16
    // bytes. The other way round the value is at 8 as well, and four bytes of padding follow it.
    static PlainLayout Layout() {
        PlainLayout k = PlainCodec<K>::Layout();
        PlainLayout v = PlainCodec<V>::Layout();
        std::size_t align = std::max(k.align, v.align);
        return {AlignUp(ValueOffset() + v.size, align), align};
    }
    static std::size_t ValueOffset() {
        return AlignUp(PlainCodec<K>::Layout().size, PlainCodec<V>::Layout().align);
    }
};

namespace binary {

// Declared ahead because the visitors and collection helpers below call these for each member or
// element, while Write and Read call the helpers in turn for nested data.
template <class T>
void Write(BinaryWriter& writer, const T& value);
template <class T>
void Read(BinaryReader& reader, T& value);
template <class T>
void Zero(T& value);

template <class T>
void WritePlain(BinaryWriter& writer, const T& value) {
    // The size comes from the layout and not from sizeof(T), which may differ for a structure.
    PlainCodec<T>::Store(writer.Reserve(PlainCodec<T>::Layout().size), value);
}

template <class T>
void ReadPlain(BinaryReader& reader, T& value) {
    value = PlainCodec<T>::Load(reader.Take(PlainCodec<T>::Layout().size));
}

// Writes the members in the order VisitMembers names them. The names are ignored, so position is
// all that identifies a member in the file: reordering or removing one makes older saves decode
// into the wrong members, and new ones belong at the end.
struct RecordWriteVisitor {
    BinaryWriter& writer;
    template <class M>
    void operator()(std::string_view, const M& member) {
        Write(writer, member);
    }
    template <class F>
    void Computed(std::string_view, F&& getter) {
        // A computed value takes a position like any other member, although reading drops it
        // again; leaving it out would shift all that follow.
        Write(writer, getter());
    }
    template <class S, class G, class Set>
    void Property(std::string_view, S& self, G&& getter, Set&&) {
        Write(writer, PropertyValue<S, G>(std::invoke(getter, self)));
    }
};

// Writes each member into its own buffer, for the size list of a version-tolerant record.
struct MemberBuffersVisitor {
    std::vector<std::vector<std::uint8_t>>& buffers;
    template <class M>
    void operator()(std::string_view name, const M& member) {
        BinaryWriter own;
        // Passing through RecordWriteVisitor gives a member the same bytes in both kinds of
        // record.
        RecordWriteVisitor{own}(name, member);
        buffers.push_back(own.Take());
    }
    template <class F>
    void Computed(std::string_view name, F&& getter) {
        BinaryWriter own;
        RecordWriteVisitor{own}.Computed(name, std::forward<F>(getter));
        buffers.push_back(own.Take());
    }
    template <class S, class G, class Set>
    void Property(std::string_view name, S& self, G&& getter, Set&& setter) {
        BinaryWriter own;
        RecordWriteVisitor{own}.Property(name, self, std::forward<G>(getter), std::forward<Set>(setter));
        buffers.push_back(own.Take());
    }
};

// Matches declared members with stored ones by counting. With 3 members stored and 5 declared,
// indexes 0 to 2 are read from the input and 3 and 4 are zeroed.
struct RecordReadVisitor {
    BinaryReader& reader;
    int stored;
    int index = 0;
    template <class M>
    void operator()(std::string_view, M& member) {
        if (index++ < stored) {
            Read(reader, member);
        } else {
            Zero(member);
        }
    }
    template <class F>
    void Computed(std::string_view, F&&) {
        // Decoded and dropped: the record derives this value itself.
        if (index++ < stored) {
            // Still decoded in full, because a plain record stores no sizes by which the value
            // could be stepped over.
            std::remove_cvref_t<std::invoke_result_t<F>> ignored{};
            Read(reader, ignored);
        }
    }
    template <class S, class G, class Set>
    void Property(std::string_view, S& self, G&&, Set&& setter) {
        PropertyValue<S, G> value{};
        if (index++ < stored) {
            Read(reader, value);
        } else {
            Zero(value);
        }
        // The setter runs even when the input lacks the property, and then receives a zero value,
        // so it must accept one.
        std::invoke(setter, self, std::move(value));
    }
};

// Reads the members of a version-tolerant record: member i may take at most its stored size,
// and reading goes on at the end of that size; members past those this build declares are
// skipped by their sizes.
struct TolerantReadVisitor {
    BinaryReader& reader;
    const std::vector<std::int32_t>& sizes;
    std::size_t index = 0;

    template <class ReadOne>
    void Stored(ReadOne&& readOne) {
        // With the reader at 20 and a stored size of 6 the end is 26. If the member takes 4 bytes,
        // the reader stands at 24 and the last two are skipped below, so the next member starts at
        // 26 whatever this one used.
        std::size_t end = reader.Position() + static_cast<std::size_t>(sizes[index++]);
        readOne();
        if (reader.Position() > end) {
            reader.Fail("a member is longer than its stored size");
        }
        reader.Take(end - reader.Position());
    }
    template <class M>
    void operator()(std::string_view, M& member) {
        if (index < sizes.size()) {
            Stored([&] { Read(reader, member); });
        } else {
            Zero(member);
        }
    }
    template <class F>
    void Computed(std::string_view, F&&) {
        // Nothing needs zeroing when the value is absent, as the record has no field for it.
        if (index < sizes.size()) {
            Stored([&] {
                std::remove_cvref_t<std::invoke_result_t<F>> ignored{};
                Read(reader, ignored);
            });
        }
    }
    template <class S, class G, class Set>
    void Property(std::string_view, S& self, G&&, Set&& setter) {
        PropertyValue<S, G> value{};
        if (index < sizes.size()) {
            Stored([&] { Read(reader, value); });
        } else {
            Zero(value);
        }
        std::invoke(setter, self, std::move(value));
    }
    // Has to run after VisitMembers, since it goes on from the index left there. With 5 sizes and
    // 3 declared members it skips the sizes at 3 and 4, which leaves the reader at the end of the
    // record, where the next value begins.
    void SkipUnknown() {
        for (; index < sizes.size(); ++index) {
            reader.Take(static_cast<std::size_t>(sizes[index]));
        }
    }
};

template <SavedRecord R>
void WriteRecord(BinaryWriter& writer, const R& record) {
    int count = MemberCountOf<R>();
    // The count has to fit in one byte and must not meet 255, which marks a null record.
    if (count >= 250) {
        throw SerializationException(
            fmt::format("Failed to encode '{}': a record may declare at most 249 members, it declares {}",
                        RecordName<R>(), count));
    }
    writer.WriteByte(static_cast<std::uint8_t>(count));
    if constexpr (VersionTolerantRecord<R>) {
        // The member count, the byte size of every member, then the members.
        std::vector<std::vector<std::uint8_t>> buffers;
        // The members are encoded before anything more is written, because their sizes come first:
        // members of 4 and 10 bytes give the count 2, the sizes 4 and 10, and then 14 bytes of
        // data.
        MemberBuffersVisitor visitor{buffers};
        R::VisitMembers(record, visitor);
        for (const auto& buffer : buffers) {
            if (buffer.size() > static_cast<std::size_t>(INT32_MAX)) {
                throw SerializationException(
                    fmt::format("Failed to encode '{}': a member is larger than 2 GiB", RecordName<R>()));
            }
            writer.WriteVarInt(static_cast<std::int32_t>(buffer.size()));
        }
        for (const auto& buffer : buffers) {
            writer.WriteBytes(buffer);
        }
    } else {
        RecordWriteVisitor visitor{writer};
        R::VisitMembers(record, visitor);
    }
}

// Reads a record body into a newly made record: the first `stored` members come from the input,
// the rest are set to zero or null (not to the record's initial values).
template <SavedRecord R>
void ReadRecordMembers(BinaryReader& reader, R& record, int stored) {
    RecordReadVisitor visitor{reader, stored};
    R::VisitMembers(record, visitor);
}

// Reads the size list and the members of a version-tolerant record. A size that is negative or
// larger than the bytes left fails, like every other count of the format.
template <SavedRecord R>
void ReadTolerantRecordMembers(BinaryReader& reader, R& record, int stored) {
    std::vector<std::int32_t> sizes;
    sizes.reserve(static_cast<std::size_t>(stored));
    for (int i = 0; i < stored; ++i) {
        std::int32_t size = reader.ReadVarInt();
        // Tested before the comparison below, whose cast to an unsigned type would turn a negative
        // size into a huge one.
        if (size < 0) {
            reader.Fail(fmt::format("the member size {} is negative", size));
        }
        if (static_cast<std::size_t>(size) > reader.Remaining()) {
            reader.Fail(
                fmt::format("the member size {} is larger than the {} bytes left", size, reader.Remaining()));
        }
        sizes.push_back(size);
    }
    // The visitor can start only after the whole size list is read, since the list stands ahead of
    // the first member.
    TolerantReadVisitor visitor{reader, sizes};
    R::VisitMembers(record, visitor);
    visitor.SkipUnknown();
}

// Reads the member count byte; -1 for a null record.
template <SavedRecord R>
int ReadMemberCount(BinaryReader& reader) {
    int stored = reader.ReadByte();
    if (stored == 255) {
        return -1;
    }
    // A tolerant record may hold more members than this build declares, because their sizes allow
    // the extra ones to be skipped.
    if constexpr (VersionTolerantRecord<R>) {
        return stored;
    }
    int declared = MemberCountOf<R>();
    // Without sizes an extra member cannot be stepped over, so a larger count is refused. A
    // smaller one is accepted, and the missing members at the end are zeroed.
    if (stored > declared) {
        throw SerializationException(fmt::format(
            "{} property count is {} but binary's header maked as {}, can't deserialize about versioning.",
            RecordName<R>(), declared, stored));
    }
    return stored;
}

template <class C>
void WriteCollection(BinaryWriter& writer, const C& collection) {
    if (collection.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw SerializationException("Failed to encode a collection: it holds more than 2^31 - 1 elements");
    }
    writer.WriteInt32(static_cast<std::int32_t>(collection.size()));
    if constexpr (detail::IsOrderedDictionary<C>::value) {
        using K = typename C::key_type;
        using V = typename C::mapped_type;
        // Entries with a plain key and value are one padded image each; otherwise the key and the
        // value follow each other without padding. The choice rests on the types alone, and
        // MinElementSize and ReadElements must make the same one. Turning a plain value into a
        // string therefore changes the layout of the entries.
        if constexpr (PlainValue<K> && PlainValue<V>) {
            std::size_t size = PlainPairLayout<K, V>::Layout().size;
            std::size_t valueOffset = PlainPairLayout<K, V>::ValueOffset();
            for (const auto& entry : collection) {
                std::uint8_t* at = writer.Reserve(size);
                PlainCodec<K>::Store(at, entry.key);
                PlainCodec<V>::Store(at + valueOffset, entry.value);
            }
        } else {
            for (const auto& entry : collection) {
                Write(writer, entry.key);
                Write(writer, entry.value);
            }
        }
    } else {
        for (const auto& element : collection) {
            Write(writer, element);
        }
    }
}

// Smallest number of bytes one element of a collection takes, to bound its count.
template <class C>
std::size_t MinElementSize() {
    if constexpr (detail::IsOrderedDictionary<C>::value) {
        using K = typename C::key_type;
        using V = typename C::mapped_type;
        if constexpr (PlainValue<K> && PlainValue<V>) {
            return PlainPairLayout<K, V>::Layout().size;
        } else {
            // One byte is the lower limit for everything that is not plain: a null record, for
            // example, is a single byte.
            return 1;
        }
    } else if constexpr (PlainValue<typename C::value_type>) {
        // If an element takes 16 bytes, 100 remaining bytes hold at most 6, so a larger count can
        // be refused before any element is read.
        return PlainCodec<typename C::value_type>::Layout().size;
    } else {
        return 1;
    }
}

// Fills `collection` (already cleared) from `count` stored elements.
template <class C>
void ReadElements(BinaryReader& reader, C& collection, std::int32_t count) {
    // The count must not be negative, as this cast would make it huge; Read rules that out before
    // each call. The cap limits the memory set aside on the word of the count alone, and a
    // collection beyond it grows as its elements arrive.
    std::size_t reserve = std::min<std::size_t>(static_cast<std::size_t>(count), BinaryReader::kReserveCap);
    if constexpr (detail::IsOrderedDictionary<C>::value) {
        using K = typename C::key_type;
        using V = typename C::mapped_type;
        collection.Reserve(reserve);
        for (std::int32_t i = 0; i < count; ++i) {
            K key{};
            V value{};
            // The size and value offset come from the same PlainPairLayout that WriteCollection
            // uses, so the padding is passed over with the entry.
            if constexpr (PlainValue<K> && PlainValue<V>) {
                const std::uint8_t* at = reader.Take(PlainPairLayout<K, V>::Layout().size);
                key = PlainCodec<K>::Load(at);
                value = PlainCodec<V>::Load(at + PlainPairLayout<K, V>::ValueOffset());
            } else {
                Read(reader, key);
                Read(reader, value);
            }
            collection.Set(key, std::move(value));
        }
    } else if constexpr (detail::IsOrderedSet<C>::value) {
        collection.Reserve(reserve);
        for (std::int32_t i = 0; i < count; ++i) {
            typename C::value_type element{};
            Read(reader, element);
            collection.Add(element);
        }
    } else {
        collection.reserve(reserve);
        for (std::int32_t i = 0; i < count; ++i) {
            typename C::value_type element{};
            Read(reader, element);
            collection.push_back(std::move(element));
        }
    }
}

// Picks the encoding from the static type at compile time, and the first matching branch wins. The
// optional string has to stand before the general optional branch, which writes a collection count
// and not a string header. Read must keep matching branches, or what is written here cannot be
// read back.
template <class T>
void Write(BinaryWriter& writer, const T& value) {
    if constexpr (PlainValue<T>) {
        WritePlain(writer, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.WriteString(std::string_view(value));
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        writer.WriteString(value ? std::optional<std::string_view>(*value) : std::nullopt);
    } else if constexpr (SavedCollection<T>) {
        WriteCollection(writer, value);
    } else if constexpr (detail::IsOptional<T>::value) {
        static_assert(SavedCollection<typename T::value_type>, "optional members are strings or collections");
        if (value) {
            WriteCollection(writer, *value);
        } else {
            // A count of -1 keeps null apart from an empty collection, which is written as 0.
            writer.WriteInt32(-1);
        }
    } else if constexpr (IsSharedCollection<T>::value) {
        if (value) {
            WriteCollection(writer, *value);
        } else {
            writer.WriteInt32(-1);
        }
    } else if constexpr (detail::RecordPointer<T>::value) {
        if (value) {
            WriteRecord(writer, *value);
        } else {
            // Stands where the member count would, so a null record is this one byte and nothing
            // follows it.
            writer.WriteByte(255);
        }
    } else {
        static_assert(detail::AlwaysFalse<T>, "this member type has no binary form");
    }
}

template <class T>
void Read(BinaryReader& reader, T& value) {
    if constexpr (PlainValue<T>) {
        ReadPlain(reader, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A plain string cannot hold null, so a stored null becomes empty and is written as an
        // empty string from then on.
        value = reader.ReadString().value_or(std::string());
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        value = reader.ReadString();
    } else if constexpr (SavedCollection<T>) {
        // A collection that cannot be null reads a stored null as empty.
        value = T{};
        std::int32_t count = reader.ReadCount(MinElementSize<T>());
        // Both 0 and the -1 of a null collection end here, with the value already emptied above.
        if (count > 0) {
            ReadElements(reader, value, count);
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        using C = typename T::value_type;
        std::int32_t count = reader.ReadCount(MinElementSize<C>());
        if (count < 0) {
            value.reset();
        } else {
            // Replaces any earlier contents with an empty collection, which ReadElements expects,
            // and keeps a stored count of 0 as empty and not null.
            value.emplace();
            ReadElements(reader, *value, count);
        }
    } else if constexpr (IsSharedCollection<T>::value) {
        using C = typename T::element_type;
        std::int32_t count = reader.ReadCount(MinElementSize<C>());
        if (count < 0) {
            value = nullptr;
        } else {
            // A new collection is made instead of refilling the old one, which other shared
            // pointers may still hold.
            value = std::make_shared<C>();
            ReadElements(reader, *value, count);
        }
    } else if constexpr (detail::RecordPointer<T>::value) {
        using R = typename detail::RecordPointer<T>::Element;
        int stored = ReadMemberCount<R>(reader);
        if (stored < 0) {
            value = nullptr;
            return;
        }
        // The record is built apart from `value` and moved in at the end, so an exception on the
        // way leaves the old record in place.
        auto record = detail::RecordPointer<T>::Make();
        if constexpr (VersionTolerantRecord<R>) {
            ReadTolerantRecordMembers(reader, *record, stored);
        } else {
            ReadRecordMembers(reader, *record, stored);
        }
        // Runs once all members are set, the zeroed ones included. Records nested as members have
        // had their own call by then, because each was read to its end first. A null record gets
        // no call.
        if constexpr (HasAfterRead<R>) {
            record->OnAfterRead();
        }
        value = std::move(record);
    } else {
        static_assert(detail::AlwaysFalse<T>, "this member type has no binary form");
    }
}

template <class T>
void Zero(T& value) {
    if constexpr (PlainValue<T>) {
        PlainCodec<T>::Zero(value);
    } else if constexpr (std::is_same_v<T, std::string> || SavedCollection<T>) {
        // A string or collection that cannot be null becomes empty, the same result Read gives for
        // a stored null.
        value = T{};
    } else if constexpr (detail::IsOptional<T>::value || detail::RecordPointer<T>::value) {
        // Optional members and record pointers become null, as if a null had been stored for them.
        value = T{};
    } else {
        static_assert(detail::AlwaysFalse<T>, "this member type has no binary form");
    }
}

}  // namespace binary
}  // namespace framework
