#include "framework/util/CsvReader.h"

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
                endField(true);
            } else if (text[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else {
                inQuotes = false;
            }
        } else if ((c == ',' || c == '\n') && !inQuotes) {
            endField(c == '\n' || last);
        } else {
            field.push_back(c);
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

}  // namespace framework
