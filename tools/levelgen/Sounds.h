// Synthesized sounds: the three found chimes, the miss, zoom, countdown tick, curtain, click and
// confetti, and two short music loops, as 16-bit mono WAV files at 22050 Hz. Every sample comes
// from integer-seeded formulas, so the files are the same on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/ContentSet.h"

namespace levelgen {

class Sounds {
public:
    static constexpr int SampleRate = 22050;
    static std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples);
    // Sound keys the found effects name, in item-type order (regular, special, event).
    static const std::vector<std::string>& FoundSounds();
    static void Add(ContentSet& content);
};

}  // namespace levelgen
