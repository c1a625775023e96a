// One hidden pet of the level being played. Its logical state (found, highlighted) changes at
// once; the displayed state follows after an optional delay of scaled frame time, so views can
// show the change late while the level's counts already moved. No operation clears a flag.
//
// Items are shared: a pending display delay keeps its item alive, so a level change while a
// delay runs frees nothing that the delay still touches. `Dispose` cancels pending delays.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/reactive/ReactiveProperty.h"
#include "level/config/CollectType.h"
#include "level/model/HiddenItemType.h"

namespace level {

class HiddenItemModel : public std::enable_shared_from_this<HiddenItemModel> {
public:
    HiddenItemModel(std::int32_t id, bool isFound, bool isHighlighted, HiddenItemType type,
                    level::CollectType collectType, bool hardToFind);
    HiddenItemModel(const HiddenItemModel&) = delete;
    HiddenItemModel& operator=(const HiddenItemModel&) = delete;

    std::int32_t Id() const { return id_; }
    level::CollectType CollectType() const { return collectType_; }
    bool HardToFind() const { return hardToFind_; }
    // Writable: other features may change the presentation while the level runs.
    engine::ReactiveProperty<HiddenItemType>& Type() { return type_; }
    const engine::ReactiveProperty<HiddenItemType>& Type() const { return type_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsFound() const { return isFound_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsDisplayedFound() const { return isDisplayedFound_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsHighlighted() const { return isHighlighted_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsDisplayedHighlighted() const {
        return isDisplayedHighlighted_;
    }
    // Neither found nor highlighted (the logical flags).
    bool IsHidden() const { return !isFound_.Value() && !isHighlighted_.Value(); }

    // Sets the found flag, waits `delay` seconds of scaled time (no wait at exactly 0), then sets
    // the displayed flag. Must be called on an item held by a shared pointer.
    engine::Task<> Collect(float delay);
    // The same for the highlight flags.
    engine::Task<> Highlight(float delay);
    // Cancels pending delays and completes the flags.
    void Dispose();

private:
    engine::Task<> Show(engine::ReactiveProperty<bool>& logical, engine::ReactiveProperty<bool>& displayed,
                        float delay);

    std::int32_t id_;
    level::CollectType collectType_;
    bool hardToFind_;
    engine::ReactiveProperty<HiddenItemType> type_;
    engine::ReactiveProperty<bool> isFound_;
    engine::ReactiveProperty<bool> isDisplayedFound_;
    engine::ReactiveProperty<bool> isHighlighted_;
    engine::ReactiveProperty<bool> isDisplayedHighlighted_;
    engine::CancellationTokenSource disposeSource_;
};

}  // namespace level
