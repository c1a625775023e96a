// What a `ReactiveCollection` reports about each change.
#pragma once

namespace engine {

template <class T>
struct CollectionAddEvent {
    int Index;
    T Value;
};

template <class T>
struct CollectionRemoveEvent {
    int Index;
    T Value;
};

template <class T>
struct CollectionReplaceEvent {
    int Index;
    T OldValue;
    T NewValue;
};

template <class T>
struct CollectionMoveEvent {
    int OldIndex;
    int NewIndex;
    T Value;
};

}  // namespace engine
