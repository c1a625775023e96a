// Small device settings that outlive a run (sound switches, consent flags). Ints, floats and
// strings share one key space: setting a key replaces whatever kind it held, and reading a key as
// another kind than it holds gives the default. The values live in "prefs.json" in the persistent
// data folder, read on first use and written, atomically, only by `Save` (the application calls
// it when it pauses, loses focus or quits; code that must not lose a change calls it too).
// A damaged file gives up only what is damaged: every value read before the damage, or of the
// right kind, is kept, and the file as it was is copied aside ("prefs.json.corrupt-<UTC time>")
// before a save can replace it. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes pending changes. A failure is logged and returns false; the changes stay pending.
    static bool Save();

    // Drops the values in memory, unsaved changes included, so the next call reads the file again
    // (from the data folder current at that time), as a restart would.
    static void ReloadForTests();
};

}  // namespace engine
