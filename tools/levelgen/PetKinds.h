// The twelve pet kinds in their three poses, built from ellipses and polygons in a local frame
// of ±500 units around the pet's centre (y down). Body parts carry the pet's colours and the dark
// outline; details (muzzle, nose, eyes, beak) sit on top without one, so a pet keeps its face and
// its silhouette whatever colours the picture lends it.
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/Shapes.h"

namespace levelgen {

enum class PetPose { Sitting, Lying, Peeking };

enum class PetRole { Base, Accent, Dark, White };

struct PetPart {
    Primitive shape;
    PetRole role = PetRole::Base;
    bool outlined = true;  // part of the silhouette that gets the outline
};

struct PetKind {
    std::string name;
    Rgb base;    // natural fur or feather colour
    Rgb accent;  // belly, muzzle, beak
};

constexpr int kPetKindCount = 12;
constexpr int kPoseCount = 3;
// Outline width in local units.
constexpr int kOutlineWidth = 26;
// The local frame's reach, outline included: every part lies within ±kLocalReach.
constexpr int kLocalReach = 640;

const PetKind& PetKindAt(int index);
int FindPetKind(const std::string& name);  // -1 when unknown
const char* PoseName(PetPose pose);
bool ParsePose(const std::string& name, PetPose& pose);

// The parts of a pet, outlined ones first in drawing order, then the details.
const std::vector<PetPart>& PetParts(int kind, PetPose pose);

}  // namespace levelgen
