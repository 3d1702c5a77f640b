// libFuzzer target: the number and date texts every cell goes through, and
// the start-date cell through the document's edit path. The bytes are read
// as a text (toNumber, typedNumber, parseDate in every date order, the start
// date typed in documents of four locales) and as raw values (a double and
// a float from the first bytes) for the masks and the general number text.
//
// Rules (name: what must hold):
//   to-number      toNumber gives a finite number
//   typed          a number typedNumber takes within the 32-bit range is the
//                  number toNumber reads from the same text (what the edit path
//                  takes is what the computations use)
//   typed-tiny     a number too small for a double is not taken as infinity
//   mask           formatMask gives nothing for non-finite values, and else
//                  the value rounded half away from zero to the mask's
//                  decimals, in a text typedNumber reads (or nothing for zero
//                  where the mask allows it)
//   general        generalNumberText gives nothing for non-finite values, and
//                  else a number within half a unit of its seventh digit that
//                  reads back to the same text
//   date           a read date is a real date of years 1 to 9999, its day of
//                  the year is right, and its short and ISO texts read back to it
//   start-date     a start date the edit path takes relabels the days from it
//                  (day 1 reads back as that date, every later day as the
//                  next); one it refuses changes nothing and says why
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/calendar.h"
#include "core/document.h"
#include "core/number_text.h"
#include "core/startup.h"
#include "fuzz_support.h"

namespace {

using namespace tervo;
using fuzz::check;
using fuzz::number;

std::string dateText(const Date& date) {
    return isoDate(date);
}

const Locale kLocales[] = {
    Locale::italian(),
    Locale::plain(),
    {'.', DateOrder::MonthDayYear, '/'},
    {',', DateOrder::YearMonthDay, '-'},
};

void checkTyped(std::string_view text) {
    const float read = toNumber(text);
    check(std::isfinite(read), "to-number", [&] { return fuzz::shown(text) + " reads " + number(read); });

    const auto typed = typedNumber(text);
    if (!typed) return;
    if (std::isfinite(*typed) && std::fabs(*typed) <= std::numeric_limits<float>::max())
        check(read == static_cast<float>(*typed), "typed",
              [&] { return fuzz::shown(text) + " is typed as " + number(*typed) + " but read as " + number(read); });
    if (std::isinf(*typed)) {
        // the same digits through the standard conversion: only an overflow is infinite
        std::string plain;
        for (char ch : text)
            if (ch != ' ' && ch != '\t') plain.push_back(ch == ',' ? '.' : ch);
        if (!plain.empty() && plain[0] == '+') plain.erase(0, 1);
        double value = 0;
        const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        const bool overflow = result.ec == std::errc::result_out_of_range && plain.find("e-") == std::string::npos &&
                              plain.find("E-") == std::string::npos;
        check(overflow, "typed-tiny", [&] { return fuzz::shown(text) + " is typed as infinity"; });
    }
}

// The decimals of a mask and whether it keeps a zero before the separator or
// its zero decimals.
struct MaskShape {
    int decimals;
    bool leadingZero;
    bool fixedDecimals;
};

void checkMask(double value, std::string_view mask, MaskShape shape, char separator) {
    const std::string text = formatMask(value, mask, separator);
    auto what = [&] {
        return "formatMask(" + number(value) + ", \"" + std::string(mask) + "\", '" + separator + "') gives " +
               fuzz::shown(text);
    };
    if (!std::isfinite(value)) {
        check(text.empty(), "mask", what);
        return;
    }
    // the exact scaled magnitude (a double times at most 10^3 fits a long double)
    long double scaled = std::fabs(static_cast<long double>(value));
    for (int i = 0; i < shape.decimals; ++i) scaled *= 10;
    if (!(scaled < 1.8e19L)) return;  // beyond 64-bit integers: only no crash
    const auto expected = static_cast<std::uint64_t>(std::floor(scaled + 0.5L));
    if (text.empty()) {
        check(expected == 0 && !shape.leadingZero && !shape.fixedDecimals, "mask", what);
        return;
    }
    // digits and at most one separator after an optional minus
    std::uint64_t digits = 0;
    int decimals = -1;
    bool ok = true;
    std::size_t i = text[0] == '-' ? 1 : 0;
    check(i == 0 ? value >= 0 || expected == 0 : value < 0 && expected != 0, "mask", what);
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            digits = digits * 10 + static_cast<std::uint64_t>(ch - '0');
            if (decimals >= 0) ++decimals;
        } else if (ch == separator && decimals < 0) {
            decimals = 0;
        } else {
            ok = false;
        }
    }
    if (decimals < 0) decimals = 0;
    ok = ok && decimals <= shape.decimals && (!shape.fixedDecimals || decimals == shape.decimals);
    for (int k = decimals; ok && k < shape.decimals; ++k) digits *= 10;
    ok = ok && digits == expected && typedNumber(text).has_value();
    check(ok, "mask", what);
}

void checkMasks(double value) {
    static const struct {
        const char* mask;
        MaskShape shape;
    } kMasks[] = {{"##.#", {1, false, false}},  {"##.##", {2, false, false}}, {"####", {0, false, false}},
                  {"###.#", {1, false, false}}, {"##", {0, false, false}},    {"#0.0", {1, true, true}}};
    for (const auto& m : kMasks)
        for (char separator : {',', '.'}) checkMask(value, m.mask, m.shape, separator);
}

void checkGeneral(float value) {
    for (char separator : {',', '.'}) {
        const std::string text = generalNumberText(value, separator);
        auto what = [&] { return "generalNumberText(" + number(value) + ") gives " + fuzz::shown(text); };
        if (!std::isfinite(value)) {
            check(text.empty(), "general", what);
            continue;
        }
        const auto typed = typedNumber(text);
        check(typed.has_value() && text.find('e') == std::string::npos, "general", what);
        if (!typed) continue;
        // seven significant digits: within half a unit of the seventh
        const double exact = static_cast<double>(value);
        if (exact != 0) {
            const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 6);
            check(std::fabs(*typed - exact) <= unit * 0.5000001, "general", what);
        }
        const std::string again = generalNumberText(toNumber(text), separator);
        check(again == text, "general", [&] { return what() + ", read back and written again " + fuzz::shown(again); });
    }
}

void checkDate(std::string_view text) {
    for (const Locale& locale : kLocales) {
        const auto date = parseDate(text, locale);
        if (!date) continue;
        const int year = static_cast<int>(date->year());
        check(date->ok() && year >= 1 && year <= 9999, "date",
              [&] { return fuzz::shown(text) + " reads as year " + std::to_string(year); });
        const auto first = std::chrono::sys_days{date->year() / std::chrono::January / 1};
        const auto day = (std::chrono::sys_days{*date} - first).count() + 1;
        check(dayOfYear(*date) == day && isLeapYear(static_cast<std::int16_t>(year)) == date->year().is_leap(), "date",
              [&] { return dateText(*date) + " is day " + std::to_string(dayOfYear(*date)) + " of its year"; });
        for (const Locale& other : kLocales)
            for (char separator : {'/', '.', '-'}) {
                Locale shown = other;
                shown.dateSeparator = separator;
                const std::string written = formatDate(*date, shown);
                check(parseDate(written, shown) == date, "date",
                      [&] { return dateText(*date) + " written " + fuzz::shown(written) + " does not read back"; });
            }
        const std::string iso = isoDate(*date);
        check(parseDate(iso, locale) == date, "date", [&] { return fuzz::shown(iso) + " does not read back"; });
    }
}

// One document per locale, its start date put back before each run.
SimulationDocument& document(std::size_t index) {
    static SimulationDocument* docs[std::size(kLocales)] = {};
    if (!docs[index]) {
        fuzz::SilentUserInterface ui;
        docs[index] = new SimulationDocument(kLocales[index]);
        applyStartupDefaults(*docs[index], fuzz::Scratch::get().directory(), ui);
    }
    setStartDate(*docs[index], kDefaultStartDate);
    return *docs[index];
}

void checkStartDate(std::string_view text) {
    fuzz::SilentUserInterface ui;
    for (std::size_t k = 0; k < std::size(kLocales); ++k) {
        SimulationDocument& doc = document(k);
        const std::string before = doc.startDateText();
        const std::string firstLabel = doc.daily().cell(1, ColDate);
        const EditResult result = doc.edit(TableId::StartDate, 1, 1, text, ui);
        if (!result) {
            check(!result.reason.empty() && doc.startDateText() == before && doc.daily().cell(1, ColDate) == firstLabel,
                  "start-date", [&] { return fuzz::shown(text) + " refused: " + result.reason; });
            continue;
        }
        const std::string typed = fuzz::trimmedAsTyped(text);
        const auto date = parseDate(typed, doc.locale());
        check(date.has_value() && doc.startDateText() == typed && doc.startDate() == *date && dayDate(doc, 1) == date,
              "start-date", [&] {
                  return fuzz::shown(text) + " taken; the cell holds " + fuzz::shown(doc.startDateText()) +
                         ", day 1 reads " + fuzz::shown(doc.daily().cell(1, ColDate));
              });
        for (int day = 2; day <= kMaxDays; ++day) {
            const Date expected = addDays(*date, day - 1);
            if (static_cast<int>(expected.year()) > 9999) break;  // no four-digit year for it
            check(dayDate(doc, day) == expected, "start-date", [&] {
                return fuzz::shown(text) + " taken; day " + std::to_string(day) + " reads " +
                       fuzz::shown(doc.daily().cell(day, ColDate)) + ", not " + dateText(expected);
            });
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkTyped(text);
    checkDate(text);
    checkStartDate(text);

    checkMasks(static_cast<double>(toNumber(text)));
    if (const auto typed = typedNumber(text)) checkMasks(*typed);
    checkGeneral(toNumber(text));
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkMasks(raw);
        checkMasks(static_cast<float>(raw));
    }
    if (size >= sizeof(float)) {
        float raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkGeneral(raw);
    }
    return 0;
}
