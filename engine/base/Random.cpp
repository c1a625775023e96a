#include "engine/base/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

struct State {
    std::uint32_t x, y, z, w;
};

State Seeded(std::uint32_t seed) {
    // Spreads one 32-bit seed over the four words (the multiplier of the Mersenne Twister's
    // initialisation); xorshift must never start from all zeros, and this chain never gives that.
    State s{};
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

State& Global() {
    static State state = [] {
        std::random_device device;
        auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        auto seed = device() ^ static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32);
        return Seeded(seed);
    }();
    return state;
}

}  // namespace

std::uint32_t Random::NextUInt() {
    State& s = Global();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

int Random::Range(int min, int max) {
    if (min == max) {
        return min;
    }
    bool reversed = max < min;
    std::int64_t low = reversed ? static_cast<std::int64_t>(max) + 1 : min;
    std::uint64_t span = reversed ? static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max)
                                  : static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely; span is at most 2^32 - 1.
    std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    constexpr std::uint32_t kMask = 0x7FFFFFu;
    return static_cast<float>(NextUInt() & kMask) / static_cast<float>(kMask);
}

float Random::Range(float min, float max) {
    float t = Value();
    float value = min + (max - min) * t;
    // Rounding of the product may step just past an end; keep the result inside [min, max].
    float low = min < max ? min : max;
    float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

void Random::InitState(std::int32_t seed) {
    Global() = Seeded(static_cast<std::uint32_t>(seed));
}

}  // namespace engine
