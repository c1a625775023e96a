/*
 * Parses CSV in one pass over a copy stripped of carriage returns, gathering characters into a
 * field and fields into a line. A line goes to the callback when an unquoted line feed or the end
 * of the text closes it. LoadFromFile only reads the text and passes it to LoadFromString.
 * GetEncoding stands apart: it inspects a file's leading bytes and the parser does not consult it.
 */
#include "framework/util/CsvReader.h"

#include <array>
#include <cstdint>

#include "engine/base/File.h"

namespace framework {

void CsvReader::LoadFromString(std::string_view fileContents, const ReadLineDelegate& lineReader) const {
    std::string text;
    text.reserve(fileContents.size());
    for (char c : fileContents) {
        if (c != '\r') {
            text.push_back(c);
        }
    }

    std::string field;
    std::vector<std::string> line;
    int lineIndex = 0;
    bool inQuotes = false;

    auto endField = [&](bool endsLine) {
        line.push_back(std::move(field));
        // A moved-from string has an unspecified value, so it is cleared before the next field is
        // gathered.
        field.clear();
        inQuotes = false;
        if (endsLine) {
            lineReader(lineIndex, line);
            line.clear();
            ++lineIndex;
        }
    };

    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        const bool last = i + 1 == length;
        if (c == '"') {
            if (!inQuotes) {
                inQuotes = true;
            } else if (last) {
                // A closing quote at the very end has no delimiter after it, so it must deliver
                // the line itself.
                endField(true);
            } else if (text[i + 1] == '"') {
                // Quoted a""b becomes a"b; skipping the second quote keeps it from being read as
                // the closing one.
                field.push_back('"');
                ++i;
            } else {
                // Only quoting ends here, not the field: "a"b yields ab.
                inQuotes = false;
            }
        } else if ((c == ',' || c == '\n') && !inQuotes) {
            // A blank line arrives as one empty field, while a line feed that ends the text starts
            // no further line.
            endField(c == '\n' || last);
        } else {
            field.push_back(c);
            // Text without a final line feed is delivered here; an open quote is left to the check
            // after the loop.
            if (last && !inQuotes) {
                endField(true);
            }
        }
    }
    // Text that ends inside an open quote still delivers its last line with what was read.
    if (inQuotes) {
        endField(true);
    }
}

void CsvReader::LoadFromFile(const std::string& fileName, const ReadLineDelegate& lineReader) const {
    LoadFromString(engine::File::ReadAllText(fileName), lineReader);
}

TextEncoding CsvReader::GetEncoding(const std::string& filename) {
    const std::vector<std::uint8_t> bytes = engine::File::ReadAllBytes(filename);
    // Bytes a short file lacks stay zero. The marks other than UTF-32LE end in a non-zero byte, so
    // padding cannot complete them.
    std::array<std::uint8_t, 4> head{};
    for (std::size_t i = 0; i < head.size() && i < bytes.size(); ++i) {
        head[i] = bytes[i];
    }
    if (head[0] == 0x2B && head[1] == 0x2F && head[2] == 0x76) {
        return TextEncoding::UTF7;
    }
    if (head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
        return TextEncoding::UTF8;
    }
    if (head[0] == 0xFF && head[1] == 0xFE) {
        // Only four real bytes make a UTF-32 mark: a file holding just FF FE is UTF-16.
        const bool utf32 = bytes.size() >= 4 && head[2] == 0 && head[3] == 0;
        return utf32 ? TextEncoding::UTF32LE : TextEncoding::UTF16LE;
    }
    if (head[0] == 0xFE && head[1] == 0xFF) {
        return TextEncoding::UTF16BE;
    }
    if (head[0] == 0 && head[1] == 0 && head[2] == 0xFE && head[3] == 0xFF) {
        return TextEncoding::UTF32BE;
    }
    return TextEncoding::ASCII;
}

}  // namespace framework
