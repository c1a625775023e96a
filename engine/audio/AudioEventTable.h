// The audio events of the game's content: each event key names a clip file and how it plays.
// The table is a small JSON content file:
//   { "events": [ { "key": "Music/Lobby", "clip": "audio/lobby.ogg", "volume": 0.8,
//                   "group": "MusicVolume", "loop": true, "fadeOut": 1.5 }, ... ] }
// Only "key" and "clip" are required. Loaded from a file, clip paths are relative to its folder;
// loaded as content (a "Binary" asset), clips are content keys of "AudioClip" assets.
// Without "group" an event plays in "MusicVolume" as music and in "SfxVolume" as a sound; without
// "loop" music loops and sounds do not; without "fadeOut" the manager's default fade is used.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct AudioEventDefinition {
    std::string Key;
    std::string Clip;  // content key, or path (already joined with the table file's folder)
    float Volume = 1.0f;
    std::string Group;  // empty: by how the event is played
    std::optional<bool> Loop;
    std::optional<float> FadeOutSeconds;
};

class AudioEventTable {
public:
    // Throws FormatException ("Failed to read audio events '<name>': <reason>") for bad JSON,
    // a missing key or clip, a repeated key or a value of the wrong type.
    static AudioEventTable Parse(std::string_view json, const std::string& name,
                                 const std::string& baseFolder = {});
    // Reads the file (IOException when unreadable) and parses it with its folder as base.
    static AudioEventTable Load(const std::string& path);
    // Loads the table from the content asset under `key` (waits for it; throws what the load or
    // the parse throws) and releases the asset.
    static AudioEventTable LoadContent(const std::string& key);

    // Replaces an entry with the same key.
    void Add(AudioEventDefinition definition);
    const AudioEventDefinition* Find(const std::string& key) const;
    std::size_t Count() const { return events_.size(); }

private:
    std::unordered_map<std::string, AudioEventDefinition> events_;
};

}  // namespace engine
