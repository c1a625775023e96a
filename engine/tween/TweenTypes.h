// Small option types shared by the tween classes.
#pragma once

namespace engine {

// How a tween with more than one loop goes on after each loop.
enum class LoopType {
    Restart,      // every loop runs from the start to the end again
    Yoyo,         // loops alternate forwards and backwards
    Incremental,  // every loop starts where the previous ended and moves by the same change
};

enum class RotateMode {
    Fast,           // the shortest way to the end rotation, never more than half a turn
    FastBeyond360,  // from the start angles to the end angles as given, full turns included
    WorldAxisAdd,   // the end angles are added to the start rotation about the world axes
    LocalAxisAdd,   // the end angles are added to the start rotation about the object's own axes
};

enum class ShakeRandomnessMode {
    Full,      // every swing takes a random direction within the randomness
    Harmonic,  // every second swing goes straight back, so the shake stays balanced
};

}  // namespace engine
