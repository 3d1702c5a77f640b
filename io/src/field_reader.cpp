/*
 * Splits a text into fields separated by commas or line ends, and reads each as text, a number or
 * a 16-bit integer while counting lines. Every read calls startField, takes the field's
 * characters, then calls endField, which consumes at most one delimiter. A failed read records a
 * Failure and, for numbers, the token, which failureReason turns into a message. readNumberText is
 * the number grammar shared with other readers: an optional sign, digits with at most one point,
 * and an optional exponent.
 */
#include "io/field_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/number_text.h"

namespace tervo {

FieldReader::FieldReader(std::string text) : text_(std::move(text)) {}

void FieldReader::advanceTo(std::size_t pos) {
    // A lone CR, a lone LF and a CR LF pair each count as one line. The CR of a pair is passed
    // over so that only its LF counts.
    for (std::size_t i = pos_; i < pos && i < text_.size(); ++i) {
        if (text_[i] == '\n')
            ++line_;
        else if (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))
            ++line_;
    }
    pos_ = pos;
}

void FieldReader::skipBlanks() {
    std::size_t p = pos_;
    while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t')) ++p;
    advanceTo(p);
}

bool FieldReader::startField() {
    skipBlanks();
    fieldLine_ = line_;
    // A comma just consumed means one more field follows, empty if the text ends there. So "1,"
    // yields two fields before PastEnd.
    if (pos_ >= text_.size() && !afterComma_) {
        failure_ = Failure::PastEnd;
        return false;
    }
    return true;
}

// The text of a field: a quoted text up to its closing quote (the rest up to
// the delimiter is dropped), or everything up to a comma or a line end.
std::string FieldReader::rawText() {
    std::size_t p = pos_;
    std::string out;
    // Quotes are not escaped. An unclosed quote takes the rest of the text, and in "ab"cd, the cd
    // is dropped.
    if (p < text_.size() && text_[p] == '"') {
        const std::size_t close = text_.find('"', p + 1);
        const std::size_t end = close == std::string::npos ? text_.size() : close;
        out = text_.substr(p + 1, end - p - 1);
        p = close == std::string::npos ? text_.size() : close + 1;
        while (p < text_.size() && text_[p] != ',' && text_[p] != '\r' && text_[p] != '\n') ++p;
    } else {
        const std::size_t end = text_.find_first_of(",\r\n", p);
        p = end == std::string::npos ? text_.size() : end;
        out = text_.substr(pos_, p - pos_);
    }
    advanceTo(p);
    return out;
}

void FieldReader::endField() {
    afterComma_ = false;
    skipBlanks();
    // Only one delimiter is consumed; any other character stays. So a number token cut at a blank
    // leaves the next token as a new field on the same line.
    if (pos_ >= text_.size()) return;
    const char ch = text_[pos_];
    if (ch == ',') {
        advanceTo(pos_ + 1);
        afterComma_ = true;
    } else if (ch == '\r') {
        advanceTo(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? pos_ + 2 : pos_ + 1);
    } else if (ch == '\n') {
        advanceTo(pos_ + 1);
    }
}

std::optional<std::string> FieldReader::text() {
    if (!startField()) return std::nullopt;
    std::string out = rawText();
    endField();
    return out;
}

std::optional<double> FieldReader::number() {
    if (!startField()) return std::nullopt;
    std::string token;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        token = rawText();
    } else {
        // Unlike a text field, an unquoted number also ends at a blank or tab.
        const std::size_t end = text_.find_first_of(" \t,\r\n", pos_);
        const std::size_t stop = end == std::string::npos ? text_.size() : end;
        token = text_.substr(pos_, stop - pos_);
        advanceTo(stop);
    }
    endField();
    badField_ = token;  // kept for the message, should the value not do
    double value = 0;
    const NumberText kind = readNumberText(token, value);
    // The negated test also rejects NaN. A finite double above the float range, such as 1e39,
    // fails as OutOfRange, as does a TooLarge text.
    if (kind != NumberText::Number || !(std::fabs(value) <= std::numeric_limits<float>::max())) {
        failure_ = kind == NumberText::NotANumber ? Failure::NotANumber : Failure::OutOfRange;
        return std::nullopt;
    }
    return value;
}

std::optional<int> FieldReader::integer() {
    const auto value = number();
    if (!value) return std::nullopt;
    // Under the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4. The accepted range is that
    // of a signed 16-bit value.
    const double rounded = std::nearbyint(*value);  // halves to even
    if (rounded < -32768 || rounded > 32767) {
        failure_ = Failure::OutOfRange;
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

std::string FieldReader::failureReason() const {
    switch (failure_) {
        case Failure::PastEnd:
            return "il file è finito prima del previsto";
        case Failure::NotANumber:
            return "\"" + badField_ + "\" non è un numero valido";
        case Failure::OutOfRange:
            return "\"" + badField_ + "\" è un numero fuori dall'intervallo ammesso";
        case Failure::None:
            break;
    }
    return {};
}

bool parseFieldNumber(std::string_view text, double& value) {
    return readNumberText(text, value) == NumberText::Number;
}

NumberText readNumberText(std::string_view text, double& value) {
    value = 0;
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    text = text.substr(b, e - b);
    // An empty or all-blank field is a valid number, 0.
    if (text.empty()) return NumberText::Number;
    std::string number;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        // A plus sign is dropped; only the minus goes into the converted text.
        if (text[i] == '-') number.push_back('-');
        ++i;
    }
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            number.push_back(ch);
            digits = true;
        } else if (ch == '.' && !point) {
            number.push_back(ch);
            point = true;
        } else {
            break;
        }
    }
    // At least one digit is needed: "." and "-" fail, while ".5" reads 0.5.
    if (!digits) return NumberText::NotANumber;
    // D and d count as exponent markers like E, so "1.5D3" becomes "1.5e3", which is 1500.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        number.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
        bool expDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            number.push_back(text[i]);
            expDigits = true;
        }
        if (!expDigits) return NumberText::NotANumber;
    }
    if (i != text.size()) return NumberText::NotANumber;
    const auto read = decimalValue(number);
    if (!read) return NumberText::NotANumber;
    // A text that converts but overflows, such as 1e400, is TooLarge rather than NotANumber.
    if (!std::isfinite(*read)) return NumberText::TooLarge;
    value = *read;
    return NumberText::Number;
}

}  // namespace tervo
