// Exact signed Euclidean distances of a binary mask, by the separable transform of Felzenszwalb
// and Huttenlocher (lower envelope of parabolas, one row or column at a time), run once for the
// pixels inside and once for those outside. The distance-field generator's exact pass uses it;
// the benchmark measures the generator against it.
#pragma once

#include <cstdint>
#include <vector>

namespace level {

class SignedDistance {
public:
    // For each pixel of a `width` x `height` mask (non-zero = inside, row-major), the distance in
    // pixels from its centre to the shape's edge, taken half a pixel from the centre of the
    // nearest pixel of the other kind: negative inside, positive outside. A mask without any pixel
    // of one kind gives the other kind the distance width + height.
    static void Compute(const std::vector<std::uint8_t>& inside, int width, int height,
                        std::vector<float>& out);

    // Squared distances from every sample to the nearest seed (f = 0) along one line, in place.
    // `scratch` is reused between calls.
    struct Scratch {
        std::vector<float> f;
        std::vector<float> d;
        std::vector<float> z;
        std::vector<int> v;
    };
    static void Transform1D(float* values, int count, int stride, Scratch& scratch);
};

}  // namespace level
