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

bool isSkipped(char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

int digitValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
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

}  // namespace

bool parseLeadingNumber(std::string_view text, double& value) {
    value = 0;
    Cursor in{text};
    char ch = in.peek();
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
    if (ch == '+' || ch == '-') {
        if (ch == '-') number.push_back('-');
        in.next();
        ch = in.peek();
    }
    bool anyDigit = false;
    bool point = false;
    for (;;) {
        ch = in.peek();
        if (isDigit(ch)) {
            number.push_back(ch);
            anyDigit = true;
        } else if ((ch == '.' || ch == ',') && !point) {
            number.push_back('.');
            point = true;
        } else {
            break;
        }
        in.next();
    }
    if (!anyDigit) return false;
    if (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd') {
        Cursor look = in;
        look.next();
        std::string exponent = "e";
        char s = look.peek();
        if (s == '+' || s == '-') {
            exponent.push_back(s);
            look.next();
        }
        bool expDigit = false;
        while (isDigit(look.peek())) {
            exponent.push_back(look.peek());
            expDigit = true;
            look.next();
        }
        if (expDigit) number += exponent;  // an incomplete exponent is ignored
    }
    double v = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), v);
    if (result.ec != std::errc()) return false;
    value = v;
    return true;
}

float toNumber(std::string_view text) {
    double v = 0;
    if (!parseLeadingNumber(text, v)) return 0.0f;
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) return 0.0f;
    return f;
}

std::string formatMask(double value, std::string_view mask, char decimalSeparator) {
    if (!std::isfinite(value)) return {};
    const std::size_t dot = mask.find('.');
    const std::string_view intMask = mask.substr(0, dot);
    const std::string_view decMask = dot == std::string_view::npos ? std::string_view{} : mask.substr(dot + 1);
    const int decimals = static_cast<int>(decMask.size());
    const bool leadingZero = intMask.find('0') != std::string_view::npos;
    const bool fixedDecimals = decMask.find('0') != std::string_view::npos;
    const bool anyZero = leadingZero || fixedDecimals;

    // The scaled magnitude is exact in the 64-bit mantissa of long double, so
    // the rounding half away from zero acts on the exact binary value.
    long double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const long double scaled = std::fabs(static_cast<long double>(value)) * scale;
    const long double rounded = std::roundl(scaled);

    std::string digits;
    if (rounded < 1.8e19L) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(rounded));
        digits.assign(buf, r.ptr);
    } else {
        char buf[64];
        const int n = std::snprintf(buf, sizeof buf, "%.0Lf", rounded);
        digits.assign(buf, static_cast<std::size_t>(n));
    }
    const bool isZero = rounded == 0;
    if (isZero && !anyZero) return {};

    if (static_cast<int>(digits.size()) < decimals + 1)
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    std::string intDigits = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string decDigits = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    const std::size_t firstNonZero = intDigits.find_first_not_of('0');
    intDigits = firstNonZero == std::string::npos ? std::string{} : intDigits.substr(firstNonZero);
    if (intDigits.empty() && leadingZero) intDigits = "0";
    if (!fixedDecimals) {
        const std::size_t last = decDigits.find_last_not_of('0');
        decDigits = last == std::string::npos ? std::string{} : decDigits.substr(0, last + 1);
    }

    std::string out;
    out.reserve(intDigits.size() + decDigits.size() + 2);
    if (value < 0 && !isZero) out.push_back('-');
    out += intDigits;
    if (dot != std::string_view::npos) {
        out.push_back(decimalSeparator);
        out += decDigits;
    }
    return out;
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

}  // namespace tervo
