#pragma once
// The straight line through two points, not clamped.

namespace tervo {

// y at x on the line through (x1, y1) and (x2, y2): m = (y2 - y1) / (x2 - x1),
// b = y2 - m * x2, m * x + b. Slope and intercept in 64 bits (the kc and root
// depth lines, whose ends are 64-bit constants). With x1 == x2 the line is a
// step: y1 below x2, y2 from x2 on.
double interpolateLine(double y1, double y2, double x1, double x2, double x);

// The same line when y1 and y2 are small integers (0 and 1 for the stress
// factor, 0 and 255 for the stress colour): slope and intercept are 32-bit,
// the final m * x + b is 64-bit.
double interpolateLine32(float y1, float y2, float x1, float x2, float x);

}  // namespace tervo
