/*
 * Builds every pet kind in every pose from simple shapes, in local units with y growing downwards.
 * A kind's number picks its name and colours from kKinds and its ears, tail, face and head size
 * from kBuilds. Make places these for a pose and returns one list in paint order, body parts
 * first, belly and face details after. PetParts builds all the lists on first use and serves them
 * from then on.
 */
#include "tools/levelgen/PetKinds.h"

#include <array>
#include <map>
#include <utility>

namespace levelgen {
namespace {

enum class Ears { Pointed, Floppy, Long, Round, BigRound, Tuft, None };
enum class Tail { Long, Bushy, Round, Short, Thin, Spikes, None };
enum class Face { Muzzle, Beak, FlatBeak, Frog, Masked };

struct Build {
    Ears ears;
    Tail tail;
    Face face;
    // Half-width and half-height of the head in local units. Ears and face are placed and sized as
    // percentages of them, so a change here carries over to both.
    int headRx, headRy;
};

// The row's position is the kind number. FindPetKind returns the first row with a matching name,
// so names have to differ.
const std::array<PetKind, kPetKindCount> kKinds = {{
    {"cat", {235, 150, 70}, {250, 230, 200}},
    {"dog", {185, 130, 80}, {240, 220, 190}},
    {"rabbit", {205, 200, 205}, {250, 222, 226}},
    {"fox", {225, 110, 40}, {250, 244, 234}},
    {"mouse", {160, 160, 166}, {245, 202, 206}},
    {"bear", {140, 95, 60}, {204, 164, 124}},
    {"owl", {150, 115, 80}, {232, 212, 172}},
    {"duck", {245, 225, 90}, {250, 160, 40}},
    {"frog", {110, 180, 70}, {204, 232, 152}},
    {"hedgehog", {130, 100, 80}, {226, 202, 172}},
    {"squirrel", {190, 100, 50}, {246, 222, 192}},
    {"raccoon", {130, 130, 136}, {236, 236, 236}},
}};

// Paired with kKinds by position: index 9 is the hedgehog there and the only Spikes tail here. A
// new kind needs its row at the same place in both tables, as std::array fills missing last rows
// with zeros and gives no error.
const std::array<Build, kPetKindCount> kBuilds = {{
    {Ears::Pointed, Tail::Long, Face::Muzzle, 190, 160},
    {Ears::Floppy, Tail::Short, Face::Muzzle, 190, 165},
    {Ears::Long, Tail::Round, Face::Muzzle, 175, 160},
    {Ears::Pointed, Tail::Bushy, Face::Muzzle, 190, 155},
    {Ears::BigRound, Tail::Thin, Face::Muzzle, 165, 145},
    {Ears::Round, Tail::None, Face::Muzzle, 200, 175},
    {Ears::Tuft, Tail::None, Face::Beak, 205, 180},
    {Ears::None, Tail::None, Face::FlatBeak, 175, 160},
    {Ears::None, Tail::None, Face::Frog, 215, 150},
    {Ears::Round, Tail::Spikes, Face::Muzzle, 175, 150},
    {Ears::Tuft, Tail::Bushy, Face::Muzzle, 175, 155},
    {Ears::Pointed, Tail::Bushy, Face::Masked, 190, 160},
}};

Primitive Tri(int ax, int ay, int bx, int by, int cx, int cy) {
    return Primitive::Polygon({{ax, ay}, {bx, by}, {cx, cy}});
}

// Adds one ear per side of the head centre (hx, hy). The sideways offset is divided before it is
// added to hx, and integer division cuts toward zero, so the two ears mirror each other exactly.
// Make adds the head afterwards, which covers the ears where they overlap it.
void AddEars(std::vector<PetPart>& out, const Build& b, int hx, int hy, int rx, int ry) {
    for (int side : {-1, 1}) {
        switch (b.ears) {
            case Ears::Pointed:
                // For the sitting cat (head at (0, -170), radii 190 and 160) the right ear has its
                // base corners at (47, -282) and (171, -234) and its tip at (129, -386).
                out.push_back({Tri(hx + side * rx * 25 / 100, hy - ry * 70 / 100, hx + side * rx * 90 / 100,
                                   hy - ry * 40 / 100, hx + side * rx * 68 / 100, hy - ry * 135 / 100)});
                break;
            case Ears::Floppy:
                out.push_back(
                    {Primitive::Ellipse(hx + side * rx * 92 / 100, hy, rx * 28 / 100, ry * 62 / 100)});
                break;
            // The centre is above the head but the lower end dips into it: for the sitting rabbit
            // the centre is at -170 - 224 = -394 and the half-height is 115, so the ear ends at
            // -279, below the head's top at -330.
            case Ears::Long:
                out.push_back({Primitive::Ellipse(hx + side * rx * 36 / 100, hy - ry * 140 / 100,
                                                  rx * 20 / 100, ry * 72 / 100)});
                break;
            case Ears::Round:
                out.push_back({Primitive::Ellipse(hx + side * rx * 72 / 100, hy - ry * 72 / 100,
                                                  rx * 32 / 100, rx * 32 / 100)});
                break;
            case Ears::BigRound:
                out.push_back({Primitive::Ellipse(hx + side * rx * 78 / 100, hy - ry * 70 / 100,
                                                  rx * 50 / 100, rx * 50 / 100)});
                break;
            case Ears::Tuft:
                out.push_back({Tri(hx + side * rx * 35 / 100, hy - ry * 80 / 100, hx + side * rx * 80 / 100,
                                   hy - ry * 55 / 100, hx + side * rx * 70 / 100, hy - ry * 120 / 100)});
                break;
            case Ears::None:
                break;
        }
    }
}

// (tx, ty) is the tail's root, on the right of the body. Make adds the tail before the body, so
// the body hides the part that overlaps it.
void AddTail(std::vector<PetPart>& out, const Build& b, int tx, int ty) {
    switch (b.tail) {
        case Tail::Long:
            // The points run up the outer side and back down the inner one to the root, which is
            // 60 units across, from ty - 30 to ty + 30.
            out.push_back({Primitive::Polygon({{tx, ty - 30},
                                               {tx + 120, ty - 70},
                                               {tx + 170, ty - 200},
                                               {tx + 140, ty - 300},
                                               {tx + 95, ty - 285},
                                               {tx + 118, ty - 200},
                                               {tx + 80, ty - 110},
                                               {tx, ty + 30}})});
            break;
        case Tail::Bushy:
            out.push_back({Primitive::Ellipse(tx + 80, ty - 140, 105, 180)});
            break;
        case Tail::Round:
            out.push_back({Primitive::Ellipse(tx + 10, ty + 10, 70, 70)});
            break;
        case Tail::Short:
            out.push_back({Primitive::Ellipse(tx + 50, ty - 70, 40, 90)});
            break;
        case Tail::Thin:
            out.push_back({Primitive::Polygon({{tx, ty - 15},
                                               {tx + 150, ty - 40},
                                               {tx + 220, ty - 130},
                                               {tx + 200, ty - 145},
                                               {tx + 135, ty - 70},
                                               {tx, ty + 15}})});
            break;
        // Spikes has no tail shape here; Make draws it as a blob behind the body.
        case Tail::Spikes:
        case Tail::None:
            break;
    }
}

// Order matters, since later details cover earlier ones: the dark patches come first, then the
// nose, beak or mouth, then for each eye the white ring if it has one, the dark pupil and the
// highlight.
void AddFace(std::vector<PetPart>& details, const Build& b, int hx, int hy, int rx, int ry) {
    int eyeY = hy - ry * 8 / 100;
    int eyeDx = rx * 40 / 100;
    int eyeR = rx * 15 / 100;
    // The frog's eyes sit near the top of the head and further apart: with ry 150 they are 112
    // units above its centre instead of 12.
    if (b.face == Face::Frog) {
        eyeY = hy - ry * 75 / 100;
        eyeDx = rx * 55 / 100;
    }
    if (b.face == Face::Masked) {
        details.push_back(
            {Primitive::Ellipse(hx - eyeDx, eyeY, eyeR * 22 / 10, eyeR * 16 / 10), PetRole::Dark, false});
        details.push_back(
            {Primitive::Ellipse(hx + eyeDx, eyeY, eyeR * 22 / 10, eyeR * 16 / 10), PetRole::Dark, false});
    }
    switch (b.face) {
        case Face::Muzzle:
        case Face::Masked:
            details.push_back({Primitive::Ellipse(hx, hy + ry * 38 / 100, rx * 45 / 100, ry * 32 / 100),
                               PetRole::Accent, false});
            details.push_back({Primitive::Ellipse(hx, hy + ry * 22 / 100, rx * 12 / 100, ry * 8 / 100),
                               PetRole::Dark, false});
            break;
        case Face::Beak:
            details.push_back({Tri(hx - rx * 14 / 100, hy + ry * 12 / 100, hx + rx * 14 / 100,
                                   hy + ry * 12 / 100, hx, hy + ry * 48 / 100),
                               PetRole::Accent, false});
            break;
        case Face::FlatBeak:
            details.push_back({Primitive::Ellipse(hx, hy + ry * 40 / 100, rx * 42 / 100, ry * 18 / 100),
                               PetRole::Accent, false});
            break;
        case Face::Frog:
            details.push_back({Primitive::Polygon({{hx - rx * 50 / 100, hy + ry * 30 / 100},
                                                   {hx + rx * 50 / 100, hy + ry * 30 / 100},
                                                   {hx + rx * 40 / 100, hy + ry * 40 / 100},
                                                   {hx - rx * 40 / 100, hy + ry * 40 / 100}}),
                               PetRole::Dark, false});
            break;
    }
    for (int side : {-1, 1}) {
        int ex = hx + side * eyeDx;
        if (b.face == Face::Frog || b.face == Face::Beak) {
            details.push_back(
                {Primitive::Ellipse(ex, eyeY, eyeR * 17 / 10, eyeR * 17 / 10), PetRole::White, false});
        }
        details.push_back({Primitive::Ellipse(ex, eyeY, eyeR, eyeR * 12 / 10), PetRole::Dark, false});
        // The highlight moves by the same amount for both eyes and is not mirrored by side, so
        // both look lit from the upper left.
        details.push_back({Primitive::Ellipse(ex - eyeR * 35 / 100, eyeY - eyeR * 40 / 100, eyeR * 35 / 100,
                                              eyeR * 35 / 100),
                           PetRole::White, false});
    }
}

std::vector<PetPart> Make(int kind, PetPose pose) {
    const Build& b = kBuilds[kind];
    std::vector<PetPart> body;
    std::vector<PetPart> details;
    int hx = 0, hy = 0, rx = b.headRx, ry = b.headRy;
    switch (pose) {
        case PetPose::Sitting: {
            hy = -170;
            // The blob goes in first so that the rest paints over it and it shows only around the
            // body.
            if (b.tail == Tail::Spikes) {
                body.push_back({Primitive::Blob(0, 120, 300, 320, 18, 11u, 16)});
            }
            AddTail(body, b, 180, 330);
            AddEars(body, b, hx, hy, rx, ry);
            body.push_back({Primitive::Ellipse(0, 170, 230, 255)});
            body.push_back({Primitive::Ellipse(-110, 410, 72, 46)});
            body.push_back({Primitive::Ellipse(110, 410, 72, 46)});
            body.push_back({Primitive::Ellipse(hx, hy, rx, ry)});
            // Details paint over the head too, so the belly patch must stay below it: it starts at
            // 230 - 165 = 65, and the lowest head edge, the owl's, is at -170 + 180 = 10.
            details.push_back({Primitive::Ellipse(0, 230, 130, 165), PetRole::Accent, false});
            break;
        }
        case PetPose::Lying: {
            hx = -250;
            hy = 60;
            if (b.tail == Tail::Spikes) {
                body.push_back({Primitive::Blob(70, 190, 420, 230, 18, 12u, 16)});
            }
            AddTail(body, b, 390, 250);
            AddEars(body, b, hx, hy, rx, ry);
            body.push_back({Primitive::Ellipse(60, 230, 360, 150)});
            body.push_back({Primitive::Ellipse(-180, 365, 74, 42)});
            body.push_back({Primitive::Ellipse(-30, 368, 74, 42)});
            body.push_back({Primitive::Ellipse(hx, hy, rx, ry)});
            details.push_back({Primitive::Ellipse(80, 300, 220, 60), PetRole::Accent, false});
            break;
        }
        case PetPose::Peeking: {
            // This pose has only a head and two paws, with no body, tail or spikes. The head grows
            // before the ears and face are placed, so they grow with it: the cat's 190 by 160
            // becomes 256 by 216.
            rx = rx * 135 / 100;
            ry = ry * 135 / 100;
            hy = 80;
            AddEars(body, b, hx, hy, rx, ry);
            body.push_back({Primitive::Ellipse(hx, hy, rx, ry)});
            body.push_back({Primitive::Ellipse(-170, 390, 95, 62)});
            body.push_back({Primitive::Ellipse(170, 390, 95, 62)});
            break;
        }
    }
    AddFace(details, b, hx, hy, rx, ry);
    body.insert(body.end(), details.begin(), details.end());
    return body;
}

}  // namespace

// An index outside the table, a negative one included, throws std::out_of_range.
const PetKind& PetKindAt(int index) {
    return kKinds.at(static_cast<std::size_t>(index));
}

int FindPetKind(const std::string& name) {
    for (int i = 0; i < kPetKindCount; ++i) {
        if (kKinds[static_cast<std::size_t>(i)].name == name) {
            return i;
        }
    }
    // Not a valid index: test for it before calling PetKindAt or PetParts, which throw on it.
    return -1;
}

const char* PoseName(PetPose pose) {
    switch (pose) {
        case PetPose::Sitting:
            return "sitting";
        case PetPose::Lying:
            return "lying";
        case PetPose::Peeking:
            return "peeking";
    }
    return "sitting";
}

// Compares with PoseName, so each spelling is kept in one place, and case matters. On failure
// `pose` is left as it was.
bool ParsePose(const std::string& name, PetPose& pose) {
    for (PetPose candidate : {PetPose::Sitting, PetPose::Lying, PetPose::Peeking}) {
        if (name == PoseName(candidate)) {
            pose = candidate;
            return true;
        }
    }
    return false;
}

const std::vector<PetPart>& PetParts(int kind, PetPose pose) {
    // Filled once, on the first call, and constant afterwards; C++ makes other threads wait while
    // that happens. References into it stay valid until static objects are destroyed at program
    // exit.
    static const std::map<std::pair<int, int>, std::vector<PetPart>> table = [] {
        std::map<std::pair<int, int>, std::vector<PetPart>> parts;
        for (int s = 0; s < kPetKindCount; ++s) {
            for (PetPose p : {PetPose::Sitting, PetPose::Lying, PetPose::Peeking}) {
                parts[{s, static_cast<int>(p)}] = Make(s, p);
            }
        }
        return parts;
    }();
    return table.at({kind, static_cast<int>(pose)});
}

}  // namespace levelgen
