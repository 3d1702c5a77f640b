/*
 * Evaluates at x the line through (x1, y1) and (x2, y2), giving y1 left of a vertical x1 == x2 and
 * y2 otherwise; the 32-bit form computes slope and intercept in float.
 */
#include "core/interpolate.h"

namespace tervo {

double interpolateLine(double y1, double y2, double x1, double x2, double x) {
    if (x1 == x2) return x < x2 ? y1 : y2;
    const double m = (y2 - y1) / (x2 - x1);
    const double b = y2 - m * x2;
    return m * x + b;
}

double interpolateLine32(float y1, float y2, float x1, float x2, float x) {
    if (x1 == x2) return x < x2 ? y1 : y2;
    const float m = (y2 - y1) / (x2 - x1);
    const float b = y2 - m * x2;
    return static_cast<double>(m) * static_cast<double>(x) + static_cast<double>(b);
}

}  // namespace tervo
