// The quick paths of toNumber and formatMask against slow references that
// work on the full decimal expansion: results must agree to the last bit
// and the last digit.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/number_text.h"

namespace tervo {
namespace {

// The reference parses the full decimal text into a correctly rounded double and then narrows it
// to float, the route toNumber has to reproduce bit for bit.
float referenceNumber(const std::string& text) {
    double v = 0;
    // The generated texts stay well inside the double range (at most 12 integer digits and an
    // exponent of 30), so a float overflow shows up only after narrowing.
    std::from_chars(text.data(), text.data() + text.size(), v);
    const float f = static_cast<float>(v);
    // This matches toNumber, which reads "1e39" as 0.
    return std::isfinite(f) ? f : 0.0f;  // beyond the 32-bit range reads 0
}

TEST(NumberTextExactness, ToNumberMatchesTheFullDecimalConversion) {
    // A fixed seed keeps the 20000 texts the same on every run.
    std::mt19937 random(1999);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        if (pick(0, 3) == 0) text += '-';
        // Each text has an optional minus in one case out of four, 1 to 12 integer digits, an
        // optional point with 0 to 9 decimals (so "12." also occurs) and, in one case out of four,
        // an exponent from -30 to 30.
        for (int d = pick(1, 12); d > 0; --d) text += static_cast<char>('0' + pick(0, 9));
        if (pick(0, 1)) {
            text += '.';
            for (int d = pick(0, 9); d > 0; --d) text += static_cast<char>('0' + pick(0, 9));
        }
        if (pick(0, 3) == 0) text += "e" + std::to_string(pick(-30, 30));
        const float expected = referenceNumber(text);
        const float got = toNumber(text);
        // Comparing bytes makes -0.0 and 0.0 differ, which == would treat as equal.
        ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << text << " " << expected << " " << got;
    }
}

// Rounds the exact decimal expansion of v half away from zero.
std::string referenceMask(double v, int decimals, char separator, bool leadingZero, bool fixedDecimals) {
    char buf[1200];
    // With 1100 fractional digits any double's exact expansion fits, since a double has at most
    // 1074 of them; the values tested here have few integer digits.
    std::snprintf(buf, sizeof buf, "%.1100f", std::fabs(v));
    std::string digits(buf);
    const std::size_t point = digits.find('.');
    // The digits of the magnitude times 10^decimals, truncated: 12.34 with one decimal gives
    // "123", with '4' next.
    std::string whole = digits.substr(0, point) + digits.substr(point + 1, static_cast<std::size_t>(decimals));
    const char next = digits[point + 1 + static_cast<std::size_t>(decimals)];
    // A next digit of 5 or more means a remainder of at least one half; rounding the magnitude and
    // adding the sign afterwards sends ties away from zero, so 0.25 becomes 0,3.
    if (next >= '5') {  // carry
        int k = static_cast<int>(whole.size()) - 1;
        while (k >= 0 && whole[static_cast<std::size_t>(k)] == '9') whole[static_cast<std::size_t>(k--)] = '0';
        // All nines carried out, as in "99" becoming "100".
        if (k < 0)
            whole.insert(0, "1");
        else
            ++whole[static_cast<std::size_t>(k)];
    }
    const bool zero = whole.find_first_not_of('0') == std::string::npos;
    // A zero result is empty text unless the mask asks for a leading zero or fixed decimals, as
    // "#0.0" does.
    if (zero && !leadingZero && !fixedDecimals) return "";
    std::string intPart = whole.substr(0, whole.size() - static_cast<std::size_t>(decimals));
    std::string decPart = whole.substr(whole.size() - static_cast<std::size_t>(decimals));
    // The min guards the all-zero case, where find_first_not_of returns npos and the whole integer
    // part is erased.
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
    if (intPart.empty() && leadingZero) intPart = "0";
    if (!fixedDecimals)
        while (!decPart.empty() && decPart.back() == '0') decPart.pop_back();
    // The sign is added only to a nonzero rounded value, so -0.04 never yields a lone "-".
    std::string out = (v < 0 && !zero) ? "-" : "";
    out += intPart;
    // The separator is written whenever the mask has decimals, even with no decimal digits left,
    // giving "12,".
    if (decimals > 0) out += separator + decPart;
    return out;
}

TEST(NumberTextExactness, FormatMaskRoundsTheExactBinaryValue) {
    struct Mask {
        const char* mask;
        int decimals;
        bool leadingZero, fixedDecimals;
    } masks[] = {{"##.#", 1, false, false},  {"##.##", 2, false, false}, {"####", 0, false, false},
                 {"###.#", 1, false, false}, {"##", 0, false, false},    {"#0.0", 1, true, true}};
    std::mt19937 random(2000);
    std::uniform_real_distribution<double> magnitude(-3, 4);
    // Magnitudes run from 10^-3 to 10^4.
    for (int i = 0; i < 5000; ++i) {
        double v = std::pow(10.0, magnitude(random));
        // Adding 0.005 to a value rounded to hundredths lands near a two-decimal tie, where only
        // the exact binary value decides the direction.
        if (i % 3 == 0) v = std::round(v * 100) / 100 + 0.005;  // near the ties of two decimals
        if (i % 5 == 0) v = -v;
        const float f = static_cast<float>(v);
        for (const Mask& m : masks) {
            // Each value is also checked after a round trip through float, covering the exact
            // expansions of float inputs.
            for (const double x : {v, static_cast<double>(f)}) {
                ASSERT_EQ(formatMask(x, m.mask, ','), referenceMask(x, m.decimals, ',', m.leadingZero, m.fixedDecimals))
                    << m.mask << " of " << std::hexfloat << x;
            }
        }
    }
}

}  // namespace
}  // namespace tervo
