#include "core/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace tervo {
namespace {

// ---------------------------------------------------------------------------
// Reading a cell: toNumber

struct ReadCase {
    const char* text;
    float expected;
};

TEST(ToNumber, ReadsTheLeadingNumberOfACell) {
    const ReadCase cases[] = {
        // nothing readable
        {"", 0.0f},
        {"abc", 0.0f},
        {"-", 0.0f},
        // decimal comma and point are the same
        {"3,5", 3.5f},
        {"3.5", 3.5f},
        // blanks anywhere are skipped
        {" 2 5 ", 25.0f},
        {"1\t0", 10.0f},
        {"1\n0", 10.0f},
        // ... but a carriage return ends the number
        {"1\r0", 1.0f},
        // exponents, "D" as well as "E"; an incomplete exponent is ignored
        {"1e2", 100.0f},
        {"1D2", 100.0f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        // hexadecimal and octal integers; a sign in front of "&H" reads 0
        {"&H10", 16.0f},
        {"&h10", 16.0f},
        {"&O17", 15.0f},
        {"-&H10", 0.0f},
        // reading stops at the first character that cannot continue the number
        {"12abc", 12.0f},
        {"1.2.3", 1.2f},
        {"1,2,3", 1.2f},
        // beyond the 32-bit float range
        {"1e39", 0.0f},
        // the texts formatMask writes read back
        {"12,", 12.0f},
        {",5", 0.5f},
        {",", 0.0f},
        {"-0,5", -0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "text \"" << c.text << "\"");
        EXPECT_EQ(toNumber(c.text), c.expected);
    }
}

TEST(ToNumber, RoundsTheDoubleReadingToFloat) {
    EXPECT_EQ(toNumber("0.1"), 0.1f);
    EXPECT_EQ(toNumber("0,1"), 0.1f);
    // Just above the midpoint between 1 and the next float: the double reading
    // lands exactly on the midpoint, which then rounds to even (1). A direct
    // float reading would give the next float up.
    EXPECT_EQ(toNumber("1.0000000596046447753906251"), 1.0f);
}

TEST(CommasToPoints, ReplacesEveryCommaAndNothingElse) {
    EXPECT_EQ(commasToPoints("1,2,3"), "1.2.3");
    EXPECT_EQ(commasToPoints("a;b 1.5"), "a;b 1.5");
    EXPECT_EQ(commasToPoints(""), "");
}

// ---------------------------------------------------------------------------
// Writing a cell: formatMask

struct MaskCase {
    double value;
    const char* mask;
    const char* expected;
};

TEST(FormatMask, RoundsTheExactBinaryValueHalfAwayFromZero) {
    const MaskCase cases[] = {
        {12.34, "##.#", "12,3"},
        {12, "##.#", "12,"},
        {0.5, "##.#", ",5"},
        {1.25, "##.##", "1,25"},
        {0.25, "##.##", ",25"},
        {123.6, "####", "124"},
        {0, "####", ""},
        {0.5, "#0.0", "0,5"},
        {-12, "##.#", "-12,"},
        // the float nearest 2.35 is 2.3499999...
        {static_cast<double>(2.35f), "##.#", "2,3"},
        // 0.05 as a double is 0.05000000000000000277...
        {0.05, "##.#", ",1"},
        // exact ties go away from zero
        {0.25, "##.#", ",3"},
        {-0.25, "##.#", "-,3"},
        {2.5, "##", "3"},
        // values that round to zero: never a lone sign
        {0.04, "##.#", ""},
        {-0.04, "##.#", ""},
        {-0.04, "#0.0", "0,0"},
        // every integer digit is written, whatever the mask's width
        {1e10, "####", "10000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " with \"" << c.mask << "\"");
        EXPECT_EQ(formatMask(c.value, c.mask, ','), c.expected);
    }
}

TEST(FormatMask, UsesTheGivenSeparator) {
    EXPECT_EQ(formatMask(12.34, "##.#", '.'), "12.3");
    EXPECT_EQ(formatMask(0.5, "##.#", '.'), ".5");
}

TEST(FormatMask, NonFiniteValuesGiveEmptyText) {
    EXPECT_EQ(formatMask(std::numeric_limits<double>::quiet_NaN(), "##.#", ','), "");
    EXPECT_EQ(formatMask(std::numeric_limits<double>::infinity(), "#0.0", ','), "");
    EXPECT_EQ(formatMask(-std::numeric_limits<double>::infinity(), "####", ','), "");
}

// ---------------------------------------------------------------------------
// Writing a cell "as a number": generalNumberText

struct GeneralCase {
    float value;
    const char* expected;
};

TEST(GeneralNumberText, SevenSignificantDigitsPlainDecimal) {
    const GeneralCase cases[] = {
        {0.75f, "0,75"},
        {12.5f, "12,5"},
        {30.0f, "30"},
        {0.0f, "0"},
        {0.1f, "0,1"},
        {1.0f / 3, "0,3333333"},
        {123456789.f, "123456800"},
        {1e-7f, "0,0000001"},
        {-0.5f, "-0,5"},
        // an exact tie in the eighth digit goes to even
        {12345685.0f, "12345680"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value);
        EXPECT_EQ(generalNumberText(c.value, ','), c.expected);
    }
}

TEST(GeneralNumberText, UsesTheGivenSeparatorAndDropsNonFinite) {
    EXPECT_EQ(generalNumberText(12.5f, '.'), "12.5");
    EXPECT_EQ(generalNumberText(std::numeric_limits<float>::quiet_NaN(), ','), "");
    EXPECT_EQ(generalNumberText(std::numeric_limits<float>::infinity(), ','), "");
}

}  // namespace
}  // namespace tervo

namespace tervo {
namespace {

TEST(DecimalValue, BeyondADoubleTooSmallIsZeroTooLargeIsInfinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"12.5", 12.5},         {"-3e2", -300},    {"1e-400", 0.0},      {"-1e-400", -0.0},
                 {"1e400", inf},         {"-1e400", -inf},  {"123456e-330", 0.0}, {"0.001e400", inf},
                 {"1.5x", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(decimalValue(c.text), c.value) << c.text;
    // as typed into a number cell: a tiny number is a zero, not a refusal
    EXPECT_EQ(typedNumber("1e-400"), 0.0);
    EXPECT_EQ(typedNumber("2,5e-400"), 0.0);
    EXPECT_EQ(typedNumber("1e400"), inf);
}

}  // namespace
}  // namespace tervo
