// How the bone and the whistle pick pets from the hidden ones, apart from the views they ask:
// `onScreen(id)` answers the view test of one pet (a corner on screen for the bone, all four for
// the whistle). The candidate lists go into a buffer the caller keeps and reuses.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace meta {

// The bone: among `hidden`, first the pets not in `low` that are on screen, else the pets of `low`
// that are on screen, else any hidden pet; then one of them uniformly at random. -1 when `hidden`
// is empty. `onScreen` is asked only in the passes that need it.
std::int32_t ChooseBoneTarget(const std::vector<std::int32_t>& hidden, const std::vector<std::int32_t>& low,
                              const std::function<bool(std::int32_t)>& onScreen,
                              std::vector<std::int32_t>& buffer);

// The whistle's candidates: the pets of `hidden` that are on screen, in order.
void CollectOnScreen(const std::vector<std::int32_t>& hidden,
                     const std::function<bool(std::int32_t)>& onScreen, std::vector<std::int32_t>& buffer);

}  // namespace meta
