// Turns sound files into clips: RIFF WAV (PCM 8/16/24/32-bit, 32-bit float, extensible headers)
// and Ogg Vorbis (through stb_vorbis), told apart by their first bytes. `EncodeWav` writes 16-bit
// PCM; the project's own tools use it to make the game's sounds and tests to make tiny fixtures.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioSamples.h"

namespace engine {

class AudioDecoder {
public:
    // All three throw FormatException ("Failed to decode audio clip '<name>': <reason>").
    static AudioSamples Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    static AudioSamples DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name);
    static AudioSamples DecodeOgg(std::span<const std::uint8_t> bytes, const std::string& name);

    // Throws ArgumentException for a clip without channels or rate.
    static std::vector<std::uint8_t> EncodeWav(const AudioSamples& clip);
};

}  // namespace engine
