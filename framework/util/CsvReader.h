// Splits comma-separated text with quoted fields into lines of fields and hands each line to a
// callback as soon as it is complete. Carriage returns are dropped wherever they stand, so CRLF and
// LF files read alike. A double quote switches quoting on anywhere, even inside a field; inside
// quotes a doubled quote stands for one quote, and commas and line feeds are ordinary text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/TextEncoding.h"

namespace framework {

class CsvReader {
public:
    // The same list is reused for every line and emptied once the callback returns: copy fields
    // that must outlive the call.
    using ReadLineDelegate = std::function<void(int lineIndex, std::vector<std::string>& line)>;

    // Reads the whole file as text (UTF-8 unless a byte-order mark says otherwise) and parses it.
    void LoadFromFile(const std::string& fileName, const ReadLineDelegate& lineReader) const;
    void LoadFromString(std::string_view fileContents, const ReadLineDelegate& lineReader) const;

    // The encoding announced by the file's first bytes; a file without a mark counts as ASCII.
    static TextEncoding GetEncoding(const std::string& filename);
};

}  // namespace framework
