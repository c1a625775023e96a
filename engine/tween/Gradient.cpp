/*
 * Samples a colour track and an alpha track with one shared template, then joins the two results.
 * Both constructors end in SetKeys, which fills empty lists and sorts them, so Sample can rely on
 * sorted keys with at least one entry.
 */
#include "engine/tween/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of sorted keys at `time`; `value` reads a key, `mix` blends two values.
template <class Key, class Value, class Read, class Mix>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Read value, Mix mix) {
    // front() and back() need a non-empty list. A single key answers every ordinary time here,
    // because its time is both the first and the last.
    if (time <= keys.front().time) {
        return value(keys.front());
    }
    if (time >= keys.back().time) {
        return value(keys.back());
    }
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    // With Fixed keys at 0, 0.5 and 1, a time of 0.2 takes the key at 0.5; the first key shows
    // only up to its own time.
    if (mode == GradientMode::Fixed) {
        return value(b);
    }
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    // For keys at 0.2 and 0.6, time 0.3 blends with the weight 0.1 / 0.4 = 0.25.
    return span <= 0.0f ? value(b) : mix(value(a), value(b), (time - a.time) / span);
}

}  // namespace

Gradient::Gradient() : Gradient({}, {}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : mode_(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // Each list is filled on its own, so a caller may give only colours and get full opacity.
    if (colorKeys_.empty()) {
        colorKeys_ = {{Color::White(), 0.0f}, {Color::White(), 1.0f}};
    }
    if (alphaKeys_.empty()) {
        alphaKeys_ = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    }
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
    time = std::clamp(time, 0.0f, 1.0f);
    Color color = Sample<GradientColorKey, Color>(
        colorKeys_, time, mode_, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
    // Alpha keys may sit at other times than colour keys, so they need their own search.
    float alpha = Sample<GradientAlphaKey, float>(
        alphaKeys_, time, mode_, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float t) { return a + (b - a) * t; });
    return color.WithAlpha(alpha);
}

}  // namespace engine
