#include "core/interpolate.h"

#include <gtest/gtest.h>

namespace tervo {
namespace {

TEST(InterpolateLine, InterpolatesAndExtrapolatesWithoutClamping) {
    EXPECT_DOUBLE_EQ(interpolateLine(0.4, 1.1, 100, 600, 350), 0.75);
    EXPECT_NEAR(interpolateLine(0.4, 1.1, 100, 600, 700), 1.24, 1e-12);
    EXPECT_NEAR(interpolateLine(0.4, 1.1, 100, 600, 0), 0.26, 1e-12);
}

TEST(InterpolateLine, EqualAbscissasGiveAStepNeverANaN) {
    EXPECT_EQ(interpolateLine(0.4, 1.1, 600, 600, 599), 0.4);
    EXPECT_EQ(interpolateLine(0.4, 1.1, 600, 600, 600), 1.1);
    EXPECT_EQ(interpolateLine32(0, 1, 20, 20, 19), 0);
    EXPECT_EQ(interpolateLine32(0, 1, 20, 20, 21), 1);
}

TEST(InterpolateLine, SmallIntegerEndsKeepA32BitSlope) {
    // slope 255 / 7.5 = 34 and intercept -510 are exact in 32 bits: 127.5 exactly
    EXPECT_EQ(interpolateLine32(0, 255, 15, 22.5f, 18.75f), 127.5);
    // with a slope that 32 bits cannot hold exactly the result differs from the 64-bit line
    const double narrow = interpolateLine32(0, 1, 10, 23.3f, 15);
    const double wide = interpolateLine(0, 1, 10, 23.3f, 15);
    EXPECT_NE(narrow, wide);
    EXPECT_NEAR(narrow, wide, 1e-6);
}

}  // namespace
}  // namespace tervo
