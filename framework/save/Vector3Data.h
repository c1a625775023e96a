// A saved three-component vector: a fixed-size plain structure of three floats (12 bytes, no
// header in the binary form).
#pragma once

namespace framework {

struct Vector3Data {
    float x = 0;
    float y = 0;
    float z = 0;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("x", self.x);
        v("y", self.y);
        v("z", self.z);
    }
    bool operator==(const Vector3Data&) const = default;
};

}  // namespace framework
