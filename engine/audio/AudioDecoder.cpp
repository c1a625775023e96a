/*
 * Converts sound files held in memory to interleaved float samples from -1 to 1, and clips back to
 * 16-bit WAV. Decode picks a reader by the first four bytes. The WAV reader walks the chunks to
 * find the format and the sample data, then checks the layout and converts sample by sample; the
 * Ogg reader leaves the decoding to stb_vorbis and scales its 16-bit output. Both refuse layouts
 * outside the shared channel and rate limits and report bad input through Fail, which throws.
 */
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

namespace engine {
namespace {

constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;

[[noreturn]] void Fail(const std::string& name, std::string_view reason) {
    throw FormatException(fmt::format("Failed to decode audio clip '{}': {}", name, reason));
}

// Put together low byte first, so the result depends neither on the machine's byte order nor on
// the alignment of p. The caller must have checked that four bytes are there.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// False when fewer than four bytes are left at the offset, so short input can be probed without a
// length check.
bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

float ReadSample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        std::uint32_t raw = ReadU32(p);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        // clamp would let NaN through, so NaN and the infinities become silence.
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // about 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word so that their sign bit becomes the sign of
            // v; dividing by 256 then brings the value back. FF FF FF becomes -256, then -1.
            std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24);
            return static_cast<float>(v / 256) / 8388608.0f;
        }
        default:
            // Divided as a double, because a float cannot hold every 32-bit integer; the value is
            // rounded once, in the cast.
            return static_cast<float>(static_cast<std::int32_t>(ReadU32(p)) / 2147483648.0);
    }
}

}  // namespace

AudioSamples AudioDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (HasTag(bytes, 0, "RIFF")) {
        return DecodeWav(bytes, name);
    }
    if (HasTag(bytes, 0, "OggS")) {
        return DecodeOgg(bytes, name);
    }
    Fail(name, "not a WAV or Ogg Vorbis file");
}

AudioSamples AudioDecoder::DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        Fail(name, "no RIFF WAVE header");
    }
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = ReadU32(bytes.data() + at + 4);
        std::size_t body = at + 8;
        // A chunk cut short by the end of the file keeps what is there.
        std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        if (HasTag(bytes, at, "fmt ")) {
            if (available < 16) {
                Fail(name, "format chunk too short");
            }
            const std::uint8_t* f = bytes.data() + body;
            format = ReadU16(f);
            channels = ReadU16(f + 2);
            // Capped one above the limit before the cast, so a huge unsigned rate cannot turn
            // negative and still fails the range check below.
            rate = static_cast<int>(std::min<std::uint32_t>(ReadU32(f + 4), kMaxSampleRate + 1));
            bits = ReadU16(f + 14);
            if (format == 0xFFFE) {
                // The extensible form keeps its real format code at offset 24, in the first two
                // bytes of the sub-format, so 26 bytes are needed.
                if (available < 26) {
                    Fail(name, "extensible format chunk too short");
                }
                format = ReadU16(f + 24);
            }
            haveFormat = true;
        } else if (HasTag(bytes, at, "data")) {
            // Only a view into the caller's bytes. Conversion waits until the walk is over, so the
            // format chunk may also come after the data.
            data = bytes.subspan(body, available);
            haveData = true;
        }
        // Chunks are padded to an even size.
        std::size_t next = body + static_cast<std::size_t>(size) + (size & 1u);
        // Where size_t has 32 bits, a huge declared size can wrap around; the walk must not go
        // backwards.
        if (next <= at) {
            break;
        }
        at = next;
    }
    if (!haveFormat) {
        Fail(name, "no format chunk");
    }
    if (!haveData) {
        Fail(name, "no data chunk");
    }
    bool isFloat = format == 3;
    if (format != 1 && !isFloat) {
        Fail(name, fmt::format("unsupported sample format {}", format));
    }
    if ((isFloat && bits != 32) || (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        Fail(name, fmt::format("unsupported sample size of {} bits", bits));
    }
    if (channels < 1 || channels > kMaxChannels) {
        Fail(name, fmt::format("unsupported channel count {}", channels));
    }
    if (rate < 1 || rate > kMaxSampleRate) {
        Fail(name, "unsupported sample rate");
    }
    std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
    // Whole frames only: 10 bytes of 16-bit stereo make 2 frames of 4 bytes, and the last 2 bytes
    // are dropped. The checks above keep the divisor from being zero.
    std::size_t frames = data.size() / frameBytes;
    AudioSamples clip;
    clip.Name = name;
    clip.SampleRate = rate;
    clip.Channels = channels;
    clip.Samples.resize(frames * static_cast<std::size_t>(channels));
    std::size_t step = static_cast<std::size_t>(bits / 8);
    for (std::size_t i = 0; i < clip.Samples.size(); ++i) {
        clip.Samples[i] = ReadSample(data.data() + i * step, bits, isFloat);
    }
    return clip;
}

AudioSamples AudioDecoder::DecodeOgg(std::span<const std::uint8_t> bytes, const std::string& name) {
    // stb_vorbis takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Fail(name, "file too large");
    }
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || output == nullptr) {
        // Fail throws, so the buffer that stb_vorbis allocated has to be freed before it; free
        // accepts null.
        std::free(output);
        Fail(name, "not a readable Ogg Vorbis stream");
    }
    if (channels < 1 || channels > kMaxChannels || rate < 1 || rate > kMaxSampleRate) {
        std::free(output);
        Fail(name, "unsupported stream layout");
    }
    AudioSamples clip;
    clip.Name = name;
    clip.SampleRate = rate;
    clip.Channels = channels;
    // The frame count is per channel: 100 stereo frames need 200 floats.
    clip.Samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < clip.Samples.size(); ++i) {
        clip.Samples[i] = output[i] / 32768.0f;
    }
    std::free(output);
    return clip;
}

std::vector<std::uint8_t> AudioDecoder::EncodeWav(const AudioSamples& clip) {
    if (clip.Channels < 1 || clip.Channels > kMaxChannels || clip.SampleRate < 1) {
        throw ArgumentException(
            fmt::format("Failed to encode audio clip '{}': no channels or sample rate", clip.Name), "clip");
    }
    std::size_t samples = clip.FrameCount() * static_cast<std::size_t>(clip.Channels);
    // WAV sizes are 32-bit fields, so the 44 header bytes and two bytes for each sample must fit
    // in one together.
    if (samples > (std::numeric_limits<std::uint32_t>::max() - 44) / 2) {
        throw ArgumentException(
            fmt::format("Failed to encode audio clip '{}': too long for a WAV file", clip.Name), "clip");
    }
    auto dataBytes = static_cast<std::uint32_t>(samples * 2);
    // Sized once and filled in place: the header, then one 16-bit sample after another.
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    std::uint8_t* at = out.data();
    auto tag = [&at](const char* text) {
        std::memcpy(at, text, 4);
        at += 4;
    };
    auto u32 = [&at](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            *at++ = static_cast<std::uint8_t>(v >> (8 * i));
        }
    };
    auto u16 = [&at](std::uint16_t v) {
        *at++ = static_cast<std::uint8_t>(v);
        *at++ = static_cast<std::uint8_t>(v >> 8);
    };
    tag("RIFF");
    // Counts what follows this field: the header without its first 8 bytes, plus the data. 100
    // mono samples give 236.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(clip.Channels));
    u32(static_cast<std::uint32_t>(clip.SampleRate));
    u32(static_cast<std::uint32_t>(clip.SampleRate * clip.Channels * 2));
    u16(static_cast<std::uint16_t>(clip.Channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (std::size_t i = 0; i < samples; ++i) {
        float s = std::isfinite(clip.Samples[i]) ? std::clamp(clip.Samples[i], -1.0f, 1.0f) : 0.0f;
        // The scale matches the decoder's, so 0.5 is written as 16384 and read back as 0.5. A full
        // 1.0 would give 32768, one too many for 16 bits, and is held at 32767.
        auto v = static_cast<std::int16_t>(std::clamp<long>(std::lround(s * 32768.0f), -32768, 32767));
        u16(static_cast<std::uint16_t>(v));
    }
    return out;
}

}  // namespace engine
