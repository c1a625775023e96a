// The stream provider of JSON progress files, paired with `JsonProgressSerializer`. Text is
// written whole through a temporary file and an atomic rename, as UTF-8 without a byte-order mark;
// reading keeps only the first complete top-level JSON object of the file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/FileStream.h"
#include "framework/save/IFileStreamProvider.h"
#include "framework/save/OrderedDictionary.h"

namespace framework {

class TextFileStreamProvider : public IFileStreamProvider {
public:
    ENGINE_TYPE_NAME(TextFileStreamProvider)
    TextFileStreamProvider() = default;
    ~TextFileStreamProvider() override;

    // Data that is not text logs "Can't write to file <path>" and writes nothing.
    void WriteTo(const ProgressData& data, const std::string& dataPath) override;
    // The checked text of the file, or the empty text when there is no file.
    ProgressData ReadFrom(const std::string& dataPath) override;
    void Dispose() override;

    // The open stream for a path, opened (or created) on first use and kept until `Dispose`.
    engine::FileStream& GetWriter(const std::string& path);

    // The text up to the brace that closes the first top-level object, or the empty text (logged)
    // when no object closes. Braces inside string literals do not count.
    static std::string CheckForBrokenJson(std::string_view text);

private:
    OrderedDictionary<std::string, std::unique_ptr<engine::FileStream>> textWriters_;
};

}  // namespace framework
