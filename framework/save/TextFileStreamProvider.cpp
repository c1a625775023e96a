/*
 * Stores progress as text, one whole file per path, and trims what it reads to the first closed
 * JSON object. WriteTo and ReadFrom work directly on the file and do not use the streams kept by
 * GetWriter; those stay open until Dispose flushes and closes them.
 */
#include "framework/save/TextFileStreamProvider.h"

#include "engine/base/File.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

namespace framework {

TextFileStreamProvider::~TextFileStreamProvider() {
    // Destructors are noexcept by default, so an exception escaping from a flush or close here
    // would end the process.
    try {
        Dispose();
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
}

void TextFileStreamProvider::WriteTo(const ProgressData& data, const std::string& dataPath) {
    const auto* text = std::get_if<std::string>(&data);
    if (text == nullptr) {
        engine::Log::Error("Can't write to file " + dataPath);
        return;
    }
    engine::File::ReplaceAtomically(dataPath, std::string_view(*text));
}

ProgressData TextFileStreamProvider::ReadFrom(const std::string& dataPath) {
    if (!engine::File::Exists(dataPath)) {
        return std::string();
    }
    return CheckForBrokenJson(engine::File::ReadAllText(dataPath));
}

engine::FileStream& TextFileStreamProvider::GetWriter(const std::string& path) {
    // A stream that was closed elsewhere does not count as open; a new one takes its place under
    // the same path.
    if (auto* open = textWriters_.Find(path); open != nullptr && (*open)->IsOpen()) {
        return **open;
    }
    return *textWriters_.Set(path,
                             std::make_unique<engine::FileStream>(path, engine::FileMode::OpenOrCreate));
}

void TextFileStreamProvider::Dispose() {
    for (auto entry : textWriters_) {
        entry.value->Flush();
        entry.value->Close();
    }
    textWriters_.Clear();
}

std::string TextFileStreamProvider::CheckForBrokenJson(std::string_view text) {
    int opened = 0;
    int closed = 0;
    std::size_t end = 0;
    // The callback returns false to stop at the balancing brace. In {"a":{}}x the counts are 2 and
    // 1 at index 6 and 2 and 2 at index 7, so end is 8 and the x is dropped. Text that ends before
    // the counts meet is incomplete.
    bool complete = !engine::JsonText::ForEachOutsideStrings(text, [&](char c, std::size_t i) {
        if (c == '{') {
            ++opened;
        } else if (c == '}') {
            ++closed;
        }
        end = i + 1;
        return opened == 0 || opened != closed;
    });
    if (complete) {
        return std::string(text.substr(0, end));
    }
    // The length only: the text is the player's whole record.
    engine::Log::Error("Can't find any braces at a text of " + std::to_string(text.size()) + " characters");
    return std::string();
}

}  // namespace framework
