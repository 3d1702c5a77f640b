/*
 * Reads and writes the numbers held as cell text. toNumber reads the leading number of a text
 * leniently (blanks anywhere, comma or point, D exponents, &H and &O prefixes) and yields 0 on
 * anything unreadable; typedNumber accepts only a whole typed number and hands it to decimalValue,
 * which maps overflow to infinity and underflow to zero. formatMask and generalNumberText produce
 * display text with a chosen decimal separator, from a #/0 mask or with seven significant digits.
 */
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace tervo {

std::string commasToPoints(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch == ',') ch = '.';
    return out;
}

namespace {

// 2^53: integers up to here are exact in a double. Every power in kPowersOfTen, up to 1e22, is
// exact too.
constexpr std::uint64_t kMaxExactInteger = std::uint64_t{1} << 53;
constexpr double kPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isSkipped(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n';
}
bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

int digitValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    // 99 is above every base, so it ends any digit run.
    return 99;
}

// A cursor over the text that steps over the skipped blanks.
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;
    char peek() {
        while (pos < text.size() && isSkipped(text[pos])) ++pos;
        return pos < text.size() ? text[pos] : '\0';
    }
    void next() { ++pos; }
};

// The leading number as a double, before toNumber rounds it to float.
bool parseLeadingNumber(std::string_view text, double& value) {
    value = 0;
    Cursor in{text};
    char ch = in.peek();
    // "&H1F" reads 31 and "&O17" reads 15; a digit of the wrong base, as 8 in octal, ends the
    // number, and no digit at all fails.
    if (ch == '&') {
        in.next();
        const char kind = in.peek();
        int base = 0;
        if (kind == 'H' || kind == 'h') base = 16;
        if (kind == 'O' || kind == 'o') base = 8;
        if (base == 0) return false;
        in.next();
        bool any = false;
        double v = 0;
        for (;;) {
            const int d = digitValue(in.peek());
            if (d >= base) break;
            v = v * base + d;
            any = true;
            in.next();
        }
        value = v;
        return any;
    }

    // sign, digits with at most one point, optional exponent
    std::string number;
    number.reserve(24);
    bool negative = false;
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        if (negative) number.push_back('-');
        in.next();
        ch = in.peek();
    }
    bool anyDigit = false;
    bool point = false;
    std::uint64_t mantissa = 0;  // every digit, while it stays exact
    bool exactMantissa = true;
    int fractionDigits = 0;
    for (;;) {
        ch = in.peek();
        if (isDigit(ch)) {
            number.push_back(ch);
            anyDigit = true;
            // Once another digit could pass 2^53 the mantissa stops growing and is marked inexact,
            // sending the value through from_chars on the collected text.
            if (mantissa > (kMaxExactInteger - 9) / 10)
                exactMantissa = false;
            else
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(ch - '0');
            if (point) ++fractionDigits;
        } else if ((ch == '.' || ch == ',') && !point) {
            // A comma is stored as a point so from_chars can read it; a second separator ends the
            // number.
            number.push_back('.');
            point = true;
        } else {
            break;
        }
        in.next();
    }
    if (!anyDigit) return false;
    int exponent = 0;
    bool exactExponent = true;
    if (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd') {
        // The exponent is read on a copy of the cursor; "3e" or "3e+" keeps 3 and ignores the
        // letters.
        Cursor look = in;
        look.next();
        std::string text = "e";
        char s = look.peek();
        if (s == '+' || s == '-') {
            text.push_back(s);
            look.next();
        }
        bool expDigit = false;
        while (isDigit(look.peek())) {
            text.push_back(look.peek());
            // Exponent digits stop adding once it reaches 1000 and mark it inexact, so huge
            // exponents fall to from_chars, which reports them out of range.
            if (exponent < 1000)
                exponent = exponent * 10 + (look.peek() - '0');
            else
                exactExponent = false;
            expDigit = true;
            look.next();
        }
        if (s == '-') exponent = -exponent;
        if (expDigit)
            number += text;  // an incomplete exponent is ignored
        else
            exponent = 0;
    }
    // A mantissa and a power of ten both exact in a double give the correctly
    // rounded value with one multiplication or division; anything else goes
    // through the full decimal conversion.
    const int power = exponent - fractionDigits;
    if (exactMantissa && exactExponent && power >= -22 && power <= 22) {
        const double m = static_cast<double>(mantissa);
        // Example: "12,5" gives mantissa 125 and power -1, so 125 / 10 = 12.5; "1.5e3" gives 15
        // times 1e2.
        const double v = power >= 0 ? m * kPowersOfTen[power] : m / kPowersOfTen[-power];
        value = negative ? -v : v;
        return true;
    }
    double v = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), v);
    // A failed conversion, including a result out of double range, makes the text unreadable.
    if (result.ec != std::errc()) return false;
    value = v;
    return true;
}

}  // namespace

float toNumber(std::string_view text) {
    double v = 0;
    if (!parseLeadingNumber(text, v)) return 0.0f;
    const float f = static_cast<float>(v);
    // A value beyond float range, as 1e39, also reads 0.
    if (!std::isfinite(f)) return 0.0f;
    return f;
}

std::string formatMask(double value, std::string_view mask, char decimalSeparator) {
    if (!std::isfinite(value)) return {};
    const std::size_t dot = mask.find('.');
    const std::string_view intMask = mask.substr(0, dot);
    const std::string_view decMask = dot == std::string_view::npos ? std::string_view{} : mask.substr(dot + 1);
    const int decimals = static_cast<int>(decMask.size());
    // A 0 before the point in the mask forces a leading zero; a 0 after it keeps trailing zeros.
    // The count of mask characters after the point sets the decimals.
    const bool leadingZero = intMask.find('0') != std::string_view::npos;
    const bool fixedDecimals = decMask.find('0') != std::string_view::npos;

    // The scaled magnitude is exact in the 64-bit mantissa of long double
    // (a double times 10^3 at most), so rounding half away from zero acts on
    // the exact binary value.
    long double scaled = std::fabs(static_cast<long double>(value));
    for (int i = 0; i < decimals; ++i) scaled *= 10;

    char digits[64];
    int count = 0;
    bool isZero = false;
    if (scaled < 1.8e19L) {
        std::uint64_t whole = static_cast<std::uint64_t>(scaled);
        // Halves round away from zero on the magnitude: 31.25 with "##.#" scales to 312.5 and
        // becomes 313, shown as 31,3 with a comma separator.
        if (scaled - static_cast<long double>(whole) >= 0.5L) ++whole;
        isZero = whole == 0;
        count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, whole).ptr - digits);
    } else {
        // beyond 64-bit integers every value is whole already
        count = std::snprintf(digits, sizeof digits, "%.0Lf", std::roundl(scaled));
        if (count < 0 || count >= static_cast<int>(sizeof digits)) return {};
    }
    // A value that rounds to zero gives empty text unless the mask has a 0, and never gets a minus
    // sign.
    if (isZero && !leadingZero && !fixedDecimals) return {};

    char out[80];
    int n = 0;
    if (value < 0 && !isZero) out[n++] = '-';
    // Example: 0.05 with "#.##" has digits "5" and intCount -1, so the decimals are 0 then 5,
    // giving ,05 with no leading zero.
    const int intCount = count - decimals;  // may be zero or negative for values below 1
    int first = 0;
    while (first < intCount && digits[first] == '0') ++first;  // no leading zeros
    if (first < intCount) {
        for (int i = first; i < intCount; ++i) out[n++] = digits[i];
    } else if (leadingZero) {
        out[n++] = '0';
    }
    if (dot != std::string_view::npos) {
        out[n++] = decimalSeparator;
        // decimal i (0-based) is digit intCount + i, or a zero left of the digits
        int shown = decimals;
        auto decimal = [&](int i) { return intCount + i < 0 ? '0' : digits[intCount + i]; };
        if (!fixedDecimals)
            while (shown > 0 && decimal(shown - 1) == '0') --shown;  // trailing zeros dropped
        for (int i = 0; i < shown; ++i) out[n++] = decimal(i);
    }
    return std::string(out, static_cast<std::size_t>(n));
}

std::string generalNumberText(float value, char decimalSeparator) {
    if (!std::isfinite(value)) return {};
    if (value == 0) return "0";
    char buf[32];
    // Seven significant digits, rounded half to even on the exact value.
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    const std::string_view text(buf);
    const bool negative = text[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    std::string digits;
    digits.push_back(text[start]);
    const std::size_t e = text.find('e');
    for (std::size_t i = start + 2; i < e; ++i) digits.push_back(text[i]);
    const int exponent = std::atoi(buf + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (negative) out.push_back('-');
    if (exponent < 0) {
        out += '0';
        out.push_back(decimalSeparator);
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const std::size_t intCount = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intCount) {
            out += digits;
            out.append(intCount - digits.size(), '0');
        } else {
            out += digits.substr(0, intCount);
            out.push_back(decimalSeparator);
            out += digits.substr(intCount);
        }
    }
    return out;
}

std::optional<double> typedNumber(std::string_view text) {
    // Only blanks and tabs around the number are allowed; any other character left over, as in
    // "3,5 kg", rejects the text, while "  -3,5e2 " gives -350.
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string number;
    std::size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number.push_back('-');
        ++i;
    }
    bool digits = false, separator = false;
    for (; i < e; ++i) {
        const char ch = text[i];
        if (isDigit(ch)) {
            digits = true;
        } else if ((ch == ',' || ch == '.') && !separator) {
            separator = true;
        } else {
            break;
        }
        number.push_back(ch == ',' ? '.' : ch);
    }
    if (!digits) return std::nullopt;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        number.push_back('e');
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
        const std::size_t first = i;
        while (i < e && isDigit(text[i])) number.push_back(text[i++]);
        // An e must be followed by at least one digit.
        if (i == first) return std::nullopt;
    }
    if (i != e) return std::nullopt;
    return decimalValue(number);
}

std::optional<double> decimalValue(std::string_view number) {
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ptr != number.data() + number.size()) return std::nullopt;
    if (result.ec == std::errc{}) return value;
    if (result.ec != std::errc::result_out_of_range) return std::nullopt;
    // beyond a double: too small or too large, by the size of the mantissa and the exponent
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    double m = 0;
    std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), m);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t k = e + 1;
        const bool negative = k < number.size() && number[k] == '-';
        if (k < number.size() && (number[k] == '-' || number[k] == '+')) ++k;
        for (; k < number.size() && exponent < 100000; ++k) exponent = exponent * 10 + (number[k] - '0');
        if (negative) exponent = -exponent;
    }
    const bool negative = !mantissa.empty() && mantissa.front() == '-';
    // When from_chars reports out of range, the size is judged from log10 of the mantissa plus the
    // exponent: "1e-400" gives 0 and "-2e400" gives minus infinity.
    const bool tiny = m == 0 || std::log10(std::fabs(m)) + static_cast<double>(exponent) < 0;
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

}  // namespace tervo
