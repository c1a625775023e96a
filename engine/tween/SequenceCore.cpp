/*
 * Plays a timeline by moving one time value over a sorted list of entries. Render turns loop and
 * position into that time, finishes a loop that was left, and calls Drive, which moves the nested
 * tweens and runs the callbacks passed on the way. lastTime_ and lastLoop_ hold what was shown
 * last; Drive takes its direction from the first, and Render sees a loop change from the second.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine::detail {

void SequenceCore::AddEntry(Entry entry) {
    // Entries at the same time stay in the order they were added, which is the order they run in
    // going forwards.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.time,
                               [](double time, const Entry& e) { return time < e.time; });
    entries_.insert(at, std::move(entry));
}

void SequenceCore::Insert(double time, std::shared_ptr<TweenCore> child) {
    time = std::max(0.0, time);
    child->nested = true;
    child->playing = true;
    if (child->loops < 0) {
        child->loops = 1;  // an endless loop would never let the sequence go on
    }
    // A child of 3 seconds inserted at 1 stretches a sequence of 2 seconds to 4; one that ends
    // earlier leaves the duration alone. Span is read after the loop count has been made finite.
    duration = std::max(duration, time + child->Span());
    lastInsertTime_ = time;
    AddEntry({time, std::move(child), nullptr});
}

void SequenceCore::AppendInterval(double seconds) {
    // Set before the duration grows, so a Join starts with the interval. After 2 seconds, an
    // interval of 1 puts the next Join at 2 and the next Append at 3.
    lastInsertTime_ = duration;
    duration += std::max(0.0, seconds);
}

void SequenceCore::AppendCallback(Callback callback) {
    AddEntry({duration, nullptr, std::move(callback)});
}

bool SequenceCore::Contains(const TweenCore* core) const {
    if (core == this) {
        return true;
    }
    for (const Entry& e : entries_) {
        if (e.tween) {
            if (e.tween.get() == core) {
                return true;
            }
            if (auto* inner = dynamic_cast<const SequenceCore*>(e.tween.get());
                inner && inner->Contains(core)) {
                return true;
            }
        }
    }
    return false;
}

double SequenceCore::LocalTime(std::int64_t loopIndex, double loopPosition) const {
    if (duration <= 0.0) {
        return 0.0;
    }
    // An overshooting ease can take this below 0 or past the duration.
    return static_cast<double>(EasedFraction(loopIndex, loopPosition)) * duration;
}

void SequenceCore::Drive(double to, bool callbacks) {
    // A callback runs when the time reaches it, not when it leaves it: going from 1.5 to 2 runs
    // one at 2, and going on from 2 does not repeat it. The initial -1 lets a callback at 0 run on
    // the first step.
    double from = lastTime_;
    lastTime_ = to;
    if (to >= from) {
        // `killed` is read again for each entry because a callback may kill the sequence midway.
        for (size_t i = 0; i < entries_.size() && !killed; ++i) {
            Entry& e = entries_[i];
            if (e.tween) {
                if (to >= e.time) {
                    e.tween->DriveNested(to - e.time, true, callbacks);
                }
            } else if (callbacks && from < e.time && e.time <= to) {
                Invoke(e.callback);
            }
        }
    } else {
        // Backwards runs in reverse order, so where two tweens write the same value, the earlier
        // one has the last word.
        for (size_t i = entries_.size(); i-- > 0 && !killed;) {
            Entry& e = entries_[i];
            if (e.tween) {
                e.tween->DriveNested(to - e.time, false, callbacks);
            } else if (callbacks && to <= e.time && e.time < from) {
                Invoke(e.callback);
            }
        }
    }
}

void SequenceCore::Render(std::int64_t loopIndex, double loopPosition, bool callbacks) {
    if (lastLoop_ >= 0 && loopIndex != lastLoop_) {
        bool ahead = loopIndex > lastLoop_;
        // Finish the loop that is left at the edge it is left by.
        Drive(LocalTime(lastLoop_, ahead ? duration : 0.0), callbacks);
        if (killed) {
            return;
        }
        // A Yoyo loop goes on from the edge the last one ended at, so it needs no jump.
        if (loopType != LoopType::Yoyo) {
            // Restarting loops jump to the other edge of the timeline without running callbacks.
            if (ahead) {
                // The tweens are first driven back to their start and only then forget their
                // progress. lastTime_ is set last because Drive overwrites it; -1 makes callbacks
                // at 0 run again in the new loop.
                Drive(0.0, false);
                for (Entry& e : entries_) {
                    if (e.tween) {
                        e.tween->ResetProgress();
                    }
                }
                lastTime_ = -1.0;
            } else {
                Drive(duration, false);
            }
        }
    }
    lastLoop_ = loopIndex;
    Drive(LocalTime(loopIndex, loopPosition), callbacks);
}

void SequenceCore::ResetProgress() {
    TweenCore::ResetProgress();
    lastTime_ = -1.0;
    lastLoop_ = -1;
    for (Entry& e : entries_) {
        if (e.tween) {
            e.tween->ResetProgress();
        }
    }
}

void SequenceCore::KillChildren() {
    for (Entry& e : entries_) {
        if (e.tween) {
            e.tween->Kill(false);
        }
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    // The list is emptied first, so anything that reaches this sequence while its tweens are
    // released finds no entries.
    auto entries = std::move(entries_);
    entries_.clear();
    for (Entry& e : entries) {
        if (e.tween) {
            e.tween->Release();
        }
    }
}

// Has to run before Release, which drops the entries this walks through.
void SequenceCore::TakeKillListeners(std::vector<KillListener>& out) {
    TweenCore::TakeKillListeners(out);
    for (Entry& e : entries_) {
        if (e.tween) {
            e.tween->TakeKillListeners(out);
        }
    }
}

}  // namespace engine::detail
