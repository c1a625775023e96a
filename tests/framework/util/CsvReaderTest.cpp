/*
 * Feeds small texts and files to the CSV reader and compares the lines it hands to a callback,
 * each with its zero-based index. Parsing is driven by the callback: it gets one reused list of
 * fields per line, and an error it throws ends the parse. The file tests write their bytes under
 * the persistent data path first, then check how a byte order mark is dropped or mapped to an
 * encoding.
 */
#include "framework/util/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/DataPaths.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"

namespace {

using Lines = std::vector<std::pair<int, std::vector<std::string>>>;

// Copies each line into the result, since the reader reuses the list it passes.
Lines Parse(std::string_view text) {
    Lines lines;
    framework::CsvReader().LoadFromString(
        text, [&](int index, std::vector<std::string>& line) { lines.emplace_back(index, line); });
    return lines;
}

TEST(CsvReaderTest, ParsesLinesAndFields) {
    struct Case {
        const char* name;
        std::string text;
        Lines expected;
    };
    // A carriage return is dropped even inside quotes, while a quoted line feed or comma is kept.
    // A trailing comma yields an empty last field before a line feed but not at the end of the
    // text: "a,b,\n" gives three fields and "a,b," gives two. An empty line still takes an index
    // and holds one empty field. An unterminated quote runs to the end of the text and its line is
    // still delivered.
    const std::vector<Case> cases = {
        {"final line feed", "a,b\nc,d\n", {{0, {"a", "b"}}, {1, {"c", "d"}}}},
        {"no final line feed", "a,b\nc,d", {{0, {"a", "b"}}, {1, {"c", "d"}}}},
        {"carriage returns", "a,b\r\nc,d\r\n", {{0, {"a", "b"}}, {1, {"c", "d"}}}},
        {"ends in a carriage return", "a,b\nc,d\r", {{0, {"a", "b"}}, {1, {"c", "d"}}}},
        {"line feed then carriage return", "a,b\n\r", {{0, {"a", "b"}}}},
        {"carriage return inside quotes", "\"x\ry\"", {{0, {"xy"}}}},
        {"quoted comma", "\"x,y\",z", {{0, {"x,y", "z"}}}},
        {"quoted line feed", "\"x\ny\",z\nw", {{0, {"x\ny", "z"}}, {1, {"w"}}}},
        {"doubled quote", "\"say \"\"hi\"\"\"", {{0, {"say \"hi\""}}}},
        {"quote opened mid-field", "x\"y,z\"w", {{0, {"xy,zw"}}}},
        {"trailing comma before line feed", "a,b,\n", {{0, {"a", "b", ""}}}},
        {"trailing comma at the end", "a,b,", {{0, {"a", "b"}}}},
        {"empty line", "a\n\nb", {{0, {"a"}}, {1, {""}}, {2, {"b"}}}},
        {"empty text", "", {}},
        {"unterminated quote", "a\n\"b,c\nd", {{0, {"a"}}, {1, {"b,c\nd"}}}},
        {"quote as the last character", "a,\"", {{0, {"a", ""}}}},
        {"unterminated after a doubled quote", "\"x\"\"", {{0, {"x\""}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.text), c.expected) << c.name;
    }
}

TEST(CsvReaderTest, TheLineListIsReusedAndEmptiedAfterEachCall) {
    const std::vector<std::string>* previous = nullptr;
    std::vector<std::vector<std::string>> received;
    // Comparing addresses shows the reuse, so a callback that wants to keep a line must copy it,
    // as received does.
    framework::CsvReader().LoadFromString("a\nb\n", [&](int, std::vector<std::string>& line) {
        if (previous != nullptr) {
            EXPECT_EQ(&line, previous);
        }
        previous = &line;
        received.push_back(line);
        // This extra field must not show up in the next line, so the reader has to empty the list
        // itself.
        line.push_back("scribbled by the callback");
    });
    EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"a"}, {"b"}}));
}

TEST(CsvReaderTest, ACallbackErrorStopsTheParseAfterDeliveredLines) {
    int delivered = 0;
    EXPECT_THROW(framework::CsvReader().LoadFromString("a\nb\nc\n",
                                                       [&](int index, std::vector<std::string>&) {
                                                           ++delivered;
                                                           if (index == 1) {
                                                               throw engine::FormatException();
                                                           }
                                                       }),
                 engine::FormatException);
    EXPECT_EQ(delivered, 2);
}

// Overwrites nothing across tests as long as the names differ; the returned path is what the
// reader is given.
std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = engine::DataPaths::PersistentDataPath() + "/" + name;
    engine::File::WriteAllText(path, bytes);
    return path;
}

TEST(CsvReaderTest, LoadFromFileDropsTheByteOrderMark) {
    // Without the mark being dropped, the first field would start with those three bytes and not
    // equal "name".
    const std::string path = WriteFile("marked.csv", "\xEF\xBB\xBFname,count\r\ncat,2\r\n");
    Lines lines;
    framework::CsvReader().LoadFromFile(
        path, [&](int index, std::vector<std::string>& line) { lines.emplace_back(index, line); });
    EXPECT_EQ(lines, (Lines{{0, {"name", "count"}}, {1, {"cat", "2"}}}));
    EXPECT_THROW(
        framework::CsvReader().LoadFromFile(path + ".missing", [](int, std::vector<std::string>&) {}),
        engine::IOException);
}

TEST(CsvReaderTest, GetEncodingReadsTheByteOrderMark) {
    using framework::TextEncoding;
    // Explicit lengths keep the zero bytes, which would otherwise end the string early. FF FE
    // followed by two zero bytes must give UTF32LE although it begins like UTF16LE, so the longer
    // mark has to be tested first. A file with no mark, or an empty one, gives ASCII.
    const std::vector<std::pair<std::string, TextEncoding>> cases = {
        {std::string("\x2B\x2F\x76\x38"), TextEncoding::UTF7},
        {std::string("\xEF\xBB\xBF"
                     "a"),
         TextEncoding::UTF8},
        {std::string("\xFF\xFE"
                     "a\0",
                     4),
         TextEncoding::UTF16LE},
        {std::string("\xFF\xFE"), TextEncoding::UTF16LE},
        {std::string("\xFF\xFE\0\0", 4), TextEncoding::UTF32LE},
        {std::string("\xFE\xFF\0a", 4), TextEncoding::UTF16BE},
        {std::string("\0\0\xFE\xFF", 4), TextEncoding::UTF32BE},
        {std::string("a,b"), TextEncoding::ASCII},
        {std::string(), TextEncoding::ASCII},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = WriteFile("encoding" + std::to_string(i) + ".csv", cases[i].first);
        EXPECT_EQ(framework::CsvReader::GetEncoding(path), cases[i].second) << i;
    }
    EXPECT_THROW(framework::CsvReader::GetEncoding(engine::DataPaths::PersistentDataPath() + "/none.csv"),
                 engine::IOException);
}

}  // namespace
