/*
 * Covers the steps between raw content data and its use: hashing, parsing the catalog, packing
 * archives and resolving the package settings. Most cases feed in one malformed input and expect a
 * specific exception type, so callers can handle bad content in one place. The accepted inputs sit
 * close to the refused ones to pin down where each limit lies.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContentCatalog.h"
#include "engine/assets/ContentSettings.h"
#include "engine/assets/PackageArchive.h"
#include "engine/assets/PackageSource.h"
#include "engine/assets/Sha256.h"
#include "engine/base/Exceptions.h"

using namespace engine;

namespace {

TEST(Sha256Test, KnownDigests) {
    // The lengths matter. The 56-byte text leaves no room in its 64-byte block for the padding
    // byte and the 8-byte length, so it spills into a second block; the million letters run
    // through many blocks.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(Sha256::HexOf(text), digest) << text.size();
    }
    // Fed in uneven pieces the digest is the same.
    Sha256 sha;
    const std::string text(200, 'q');
    // Pieces of 7 do not line up with the 64-byte blocks: the tenth covers bytes 63 to 69 and
    // straddles the first boundary. The last piece is cut by substr to the 4 bytes left over from
    // 28 * 7 = 196.
    for (std::size_t i = 0; i < text.size(); i += 7) {
        sha.Update(std::string_view(text).substr(i, 7));
    }
    EXPECT_EQ(Sha256::ToHex(sha.Finish()), Sha256::HexOf(text));
}

TEST(ContentCatalogTest, PathsMustStayInsideTheirFolder) {
    // Two dots inside a longer name, as in "a..b", are ordinary characters; what counts is a
    // segment that is exactly "..".
    for (const char* safe : {"a.json", "data/a.json", "x/y/z.png", "a..b/c"}) {
        EXPECT_TRUE(ContentCatalog::IsSafeRelativePath(safe)) << safe;
    }
    // The check goes by the form of the path, not by where it leads: "a/.." would resolve to the
    // folder itself and is still refused. Backslashes and drive letters are refused on every
    // platform.
    for (const char* unsafe :
         {"", "/etc/passwd", "../a", "data/../../a", "a/..", "./a", "a//b", "a\\b", "C:/x", "a/"}) {
        EXPECT_FALSE(ContentCatalog::IsSafeRelativePath(unsafe)) << unsafe;
    }
}

TEST(ContentCatalogTest, RejectsUnsafeOrMalformedCatalogs) {
    // Covers bad paths, a duplicate key, a missing key, a bad package, a top level that is not an
    // object, and text that breaks off. The last must also surface as a FormatException, not as
    // the JSON library's own error.
    const char* bad[] = {
        R"({"entries": [{"key": "A", "type": "Binary", "file": "../a"}]})",
        R"({"entries": [{"key": "A", "type": "Binary", "file": "/abs"}]})",
        R"({"entries": [{"key": "A", "type": "Binary", "package": "../p"}]})",
        R"({"entries": [{"key": "A", "type": "Binary"}, {"key": "A", "type": "Binary"}]})",
        R"({"entries": [{"type": "Binary"}]})",
        R"({"packages": [{"name": "p", "size": 0, "sha256": ""}]})",
        R"({"packages": [{"name": "a/b", "size": 3, "sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"}]})",
        R"([1, 2])",
        R"({"entries": )",
    };
    for (const char* text : bad) {
        EXPECT_THROW(ContentCatalog::Parse(text), FormatException) << text;
    }
}

TEST(ContentCatalogTest, KeepsEntryOrderLabelsAndNames) {
    const auto catalog = ContentCatalog::Parse(R"({"entries": [
        {"key": "B", "type": "Binary", "labels": ["L"]},
        {"key": "A", "type": "Binary", "labels": ["L", "M"], "name": "Named"},
        {"key": "C", "type": "Binary"}]})");
    const auto labelled = catalog.WithLabel("L");
    // Matches come in the order of the catalog, not sorted by key, so B stays ahead of A.
    ASSERT_EQ(labelled.size(), 2u);
    EXPECT_EQ(labelled[0]->key, "B");
    EXPECT_EQ(labelled[1]->key, "A");
    EXPECT_EQ(catalog.Find("A")->name, "Named");
    // An entry without a name takes its key as the name.
    EXPECT_EQ(catalog.Find("C")->name, "C");
    EXPECT_FALSE(catalog.HasLabel("N"));
}

// Content from a server is untrusted: nesting that would exhaust the stack, and package sizes that
// are not whole byte counts, are refused with a reason instead of read as something else.
TEST(ContentCatalogTest, RefusesDeepNestingAndSizesThatAreNotByteCounts) {
    const std::string deep = R"({"entries": [{"key": "A", "type": "Binary", "settings": )" +
                             std::string(1000000, '[') + std::string(1000000, ']') + "}]}";
    try {
        ContentCatalog::Parse(deep, "deep");
        // Reached only if Parse returns; without it a catalog that was wrongly accepted would let
        // the test pass. The try block is used because the message is compared as well as the
        // type.
        ADD_FAILURE() << "a deep catalog was read";
    } catch (const FormatException& error) {
        EXPECT_EQ(error.Message(), "Failed to read catalog 'deep': the JSON is nested deeper than 64 levels");
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_EQ(ContentCatalog::Parse(R"({"entries": [{"key": ")" + std::string(200, '[') +
                                    R"(", "type": "Binary"}]})")
                  .Entries()
                  .size(),
              1u);

    const std::string sha = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    // 1099511627777 is one more than the largest size accepted below. 18446744073709551615 is the
    // largest unsigned 64-bit value and would turn into -1 if it were cast to a signed size.
    for (const char* size :
         {"1.5", "1e30", "-1", "0", "\"12\"", "true", "null", "1099511627777", "18446744073709551615"}) {
        SCOPED_TRACE(size);
        std::string text = std::string(R"({"packages": [{"name": "p", "size": )") + size +
                           R"(, "sha256": ")" + sha + R"("}]})";
        EXPECT_THROW(ContentCatalog::Parse(text), FormatException);
    }
    // 1099511627776 is 2 to the power of 40, the limit itself, and is still accepted.
    auto largest = ContentCatalog::Parse(R"({"packages": [{"name": "p", "size": 1099511627776, "sha256": ")" +
                                         sha + R"("}]})");
    EXPECT_EQ(largest.Packages().at(0).size, std::int64_t{1} << 40);
}

TEST(PackageArchiveTest, RoundTripsAndRefusesDamagedArchives) {
    std::map<std::string, std::vector<std::uint8_t>> files = {{"aa/x", {1, 2, 3}}, {"b.json", {'{', '}'}}};
    const auto bytes = PackageArchive::Pack(files);
    EXPECT_EQ(PackageArchive::Read(bytes).Files(), files);

    auto escaping = bytes;
    const std::string name = "aa/x";
    auto at = std::search(escaping.begin(), escaping.end(), name.begin(), name.end());
    // The replacement is as long as the name it overwrites, so the rest of the archive keeps its
    // layout and the path is the one thing wrong.
    std::copy_n("../x", 4, at);
    auto truncated = bytes;
    truncated.pop_back();
    auto trailing = bytes;
    trailing.push_back(0);
    auto magic = bytes;
    magic[0] = 'X';
    for (const auto& damaged : {escaping, truncated, trailing, magic}) {
        EXPECT_THROW(PackageArchive::Read(damaged), FormatException);
    }
    // Packing refuses the same path as reading does, but with ArgumentException, since here the
    // caller supplied it.
    EXPECT_THROW(PackageArchive::Pack({{"../x", {}}}), ArgumentException);
}

}  // namespace

namespace {

TEST(ContentSettingsTest, SettingsFileThenCommandLine) {
    // A relative source such as "remote" is resolved against the content folder, while the URL
    // given below is used as it stands.
    auto settings = engine::ContentSettings::ForFolder(QUILLORY_CONTENT_DIR);
    EXPECT_EQ(settings.packageSource, "remote");
    EXPECT_EQ(settings.ResolvedPackageSource(), std::string(QUILLORY_CONTENT_DIR) + "/remote");
    // Arguments are applied after the settings file and override it; an option that is not known
    // here is passed over without an error.
    settings.ApplyArguments(
        {"--content-source=http://127.0.0.1:8080/packages", "--unrelated", "--content-cache=/tmp/c"});
    EXPECT_EQ(settings.ResolvedPackageSource(), "http://127.0.0.1:8080/packages");
    EXPECT_EQ(settings.ResolvedCacheFolder(), "/tmp/c");
    EXPECT_THROW(engine::PackageSource::FromSetting("ftp://example/x"), engine::ArgumentException);
}

}  // namespace
