// Decoded sound data as the mixers use it: interleaved float samples in -1..1 at the clip's own
// rate (the content's "AudioClip" assets hold the encoded file; AudioDecoder turns it into this). Clips are
// shared read-only between the audio manager and the backend (the SDL mixer reads them on its audio thread),
// so nothing changes a clip once it is handed out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct AudioSamples {
    std::string Name;
    int SampleRate = 44100;
    int Channels = 1;
    std::vector<float> Samples;  // frame after frame, one value per channel

    std::size_t FrameCount() const {
        return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
    }
    double DurationSeconds() const {
        return SampleRate > 0 ? static_cast<double>(FrameCount()) / SampleRate : 0.0;
    }
};

}  // namespace engine
