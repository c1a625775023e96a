/*
 * Synthesizes sound effects and two music loops, then stores them as WAV files with audio clip
 * entries. Render samples a function of time and sample index into 16-bit values; the effects call
 * it directly, while the music reaches it through Loop and Note. Add first gathers pairs of key
 * and samples, then encodes and registers them in a single pass. Noise is hashed from the sample
 * index instead of drawn from a running generator, so it doesn't depend on the order of calls.
 */
#include "tools/levelgen/Sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/levelgen/Shapes.h"

namespace levelgen {
namespace {

constexpr double kPi = 3.14159265358979;

// The sample count is truncated: 0.25 s gives 5512 samples, not 5512.5. Values are clamped before
// scaling, so a loud mix flattens at ±28000 instead of wrapping around in 16 bits.
std::vector<std::int16_t> Render(double seconds, const std::function<double(double, int)>& wave) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Sounds::SampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double t = static_cast<double>(i) / Sounds::SampleRate;
        double value = std::clamp(wave(t, static_cast<int>(i)), -1.0, 1.0);
        samples[i] = static_cast<std::int16_t>(std::lround(value * 28000));
    }
    return samples;
}

double Noise(int i, std::uint32_t seed) {
    // The remainder 0..20000 maps to -1..1, both ends included. Effects pass different seeds so
    // that their noise differs.
    return (Hash(seed, static_cast<std::uint32_t>(i)) % 20001u) / 10000.0 - 1.0;
}

double Tone(double frequency, double t) {
    return std::sin(2 * kPi * frequency * t);
}

// Rises linearly to 1, then falls by a factor of e for every decay seconds; both branches meet at
// 1 when t equals attack. Callers must pass t >= 0, since an earlier time would give a negative
// gain.
double Envelope(double t, double attack, double decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// A note of the music loops: a soft square-ish tone with a fast attack.
double Note(double frequency, double t, double length) {
    if (t < 0 || t >= length) {
        return 0;
    }
    double tone = Tone(frequency, t) + 0.3 * Tone(frequency * 2, t) + 0.15 * Tone(frequency * 3, t);
    // The last factor fades the final 1/40 s to zero, so the cut at length makes no click.
    return tone * Envelope(t, 0.01, length * 0.6) * std::min(1.0, (length - t) * 40);
}

std::vector<std::int16_t> Loop(const std::vector<int>& melody, const std::vector<int>& bass, double beat) {
    // Notes as semitones from A4; 0 is a rest in the bass line.
    auto frequency = [](int semitone) { return 440.0 * std::pow(2.0, semitone / 12.0); };
    double length = beat * static_cast<double>(melody.size());
    return Render(length, [&](double t, int) {
        // The modulo keeps the index in range if rounding carries t / beat up to the note count.
        // Neither list may be empty.
        std::size_t index = static_cast<std::size_t>(t / beat) % melody.size();
        double local = t - static_cast<double>(index) * beat;
        // Overtones bring a note to at most 1.45, so the two voices together stay below 0.5 × 1.45
        // = 0.725 and never reach the clamp. Notes end before their slot does, which leaves a
        // short silence where the loop joins.
        double value = 0.28 * Note(frequency(melody[index]), local, beat * 0.9);
        // A bass note lasts two beats, so 8 of them span a 16-note melody. With fewer, the index
        // would wrap while bassLocal kept growing, and the remainder would have no bass.
        std::size_t bassIndex = static_cast<std::size_t>(t / (beat * 2)) % bass.size();
        double bassLocal = t - static_cast<double>(bassIndex) * beat * 2;
        // The bass sounds two octaves below its written value: 0 becomes 110 Hz.
        value += 0.22 * Note(frequency(bass[bassIndex] - 24), bassLocal, beat * 1.9);
        return value;
    });
}

}  // namespace

// Bytes are written low end first by shifting, whatever the host's byte order. The RIFF size
// leaves out its first 8 bytes, hence 36 plus the data: one second has 44100 data bytes and a size
// of 44136. The byte rate, block size and bit depth all assume two bytes per mono sample and must
// change together.
std::vector<std::uint8_t> Sounds::Wav(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&out](const char* text) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(text[i]));
        }
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(SampleRate);
    u32(SampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (std::int16_t s : samples) {
        u16(static_cast<std::uint16_t>(s));
    }
    return out;
}

const std::vector<std::string>& Sounds::FoundSounds() {
    static const std::vector<std::string> keys = {"Sound_Found_0", "Sound_Found_1", "Sound_Found_2"};
    return keys;
}

void Sounds::Add(ContentSet& content) {
    std::vector<std::pair<std::string, std::vector<std::int16_t>>> sounds;
    const double chimes[3][3] = {{880, 1108.7, 1318.5}, {987.8, 1244.5, 1480}, {1046.5, 1318.5, 1568}};
    for (int c = 0; c < 3; ++c) {
        sounds.push_back({FoundSounds()[static_cast<std::size_t>(c)], Render(0.6, [&](double t, int) {
                              double value = 0;
                              for (int n = 0; n < 3; ++n) {
                                  double start = n * 0.07;
                                  if (t >= start) {
                                      // Notes enter 0.07 s apart and ring on together; three at
                                      // 0.3 peak below 1, so the chord isn't clipped.
                                      value += 0.3 * Tone(chimes[c][n], t - start) *
                                               Envelope(t - start, 0.005, 0.18);
                                  }
                              }
                              return value;
                          })});
    }
    sounds.push_back({"Sound_Miss", Render(0.3, [](double t, int) {
                          // Tone multiplies frequency by t, so a frequency that itself varies with
                          // t shifts the pitch twice as fast: this one falls from 220 Hz to 40 Hz
                          // over 0.3 s, not to 130.
                          return 0.5 * Tone(220 - 300 * t, t) * Envelope(t, 0.005, 0.08);
                      })});
    sounds.push_back({"Sound_Zoom", Render(0.25, [](double t, int i) {
                          return 0.25 * Noise(i, 5) * Envelope(t, 0.05, 0.06) + 0.1 * Tone(300 + 800 * t, t);
                      })});
    sounds.push_back({"Sound_Tick", Render(0.08, [](double t, int) {
                          return 0.6 * Tone(1800, t) * Envelope(t, 0.001, 0.012);
                      })});
    sounds.push_back({"Sound_Curtain", Render(0.7, [](double t, int i) {
                          double swish = std::sin(kPi * t / 0.7);
                          return 0.35 * Noise(i, 9) * swish * swish;
                      })});
    sounds.push_back({"Sound_Click", Render(0.05, [](double t, int i) {
                          return (0.5 * Tone(1200, t) + 0.2 * Noise(i, 3)) * Envelope(t, 0.001, 0.008);
                      })});
    sounds.push_back({"Sound_Confetti", Render(0.8, [](double t, int i) {
                          // Bursts of 1500 samples last about 0.068 s, matching the fmod period
                          // that restarts the envelope, so the two numbers belong together. One
                          // loud burst is followed by two at 0.3.
                          double pops = (i / 1500) % 3 == 0 ? 1.0 : 0.3;
                          return 0.3 * Noise(i, 17) * pops * Envelope(std::fmod(t, 0.068), 0.002, 0.02) +
                                 0.15 * Tone(1500 + 500 * std::sin(t * 9), t) * Envelope(t, 0.01, 0.3);
                      })});
    sounds.push_back({"Music_Lobby_Loop", Loop({0, 4, 7, 4, 2, 5, 9, 5, 0, 4, 7, 12, 11, 7, 4, 2},
                                               {0, -3, 5, 7, 0, -3, 5, 7}, 0.25)});
    sounds.push_back({"Music_Gameplay_Loop", Loop({7, 5, 4, 2, 4, 7, 9, 7, 5, 4, 2, 0, 2, 4, 2, -1},
                                                  {0, 5, -3, 7, 0, 5, -3, 7}, 0.3)});
    // File name and entry key both derive from the sound key: "Sound_Miss" gives "Sound_Miss.wav"
    // and "AudioClip_Sound_Miss".
    for (const auto& [key, samples] : sounds) {
        std::string file = "audio/generated/" + key + ".wav";
        content.AddFile("", file, Wav(samples));
        OrderedJson entry;
        entry["key"] = "AudioClip_" + key;
        entry["type"] = "AudioClip";
        entry["file"] = file;
        content.AddEntry("", entry);
    }
}

}  // namespace levelgen
