#pragma once

#include <cmath>

namespace quibblo {

// A colour treated as the vector (red, green, blue).
struct ColourVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    void Clear() { x = y = z = 0.0; }
    void Set(double newX, double newY, double newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Writes this minus other into result; result may be this or other.
    void Difference(const ColourVector& other, ColourVector& result) const {
        const double dx = x - other.x;
        const double dy = y - other.y;
        const double dz = z - other.z;
        result.Set(dx, dy, dz);
    }
};

}  // namespace quibblo
