/*
 * Reads a daily weather table in CSV form into a WeatherSeries, stopping at the first problem with
 * a line number and an Italian message in the caller's FileError. readWeatherFile loads the bytes;
 * readWeatherBytes refuses oversized and UTF-16 input, decodes the rest with decodeText and hands
 * it to WeatherParser. The parser drops blank lines at both ends of the text. It then reads the
 * header to choose ',' or ';' and to map the date, rain, minimum and maximum columns to field
 * positions. After that it reads one day per line, each date being the day after the one before.
 * The output series is assigned only once every line has been read.
 */
#include "io/weather_import.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "io/cp1252.h"
#include "io/field_reader.h"

namespace tervo {

namespace {

// ---------------------------------------------------------------- text

// The lines without their ends (CR LF, LF or CR).
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    // Lines are cut at each CR, LF or CR LF. A final line end adds no empty line, but an empty
    // line inside the text stays: "a\n\nb" gives "a", "" and "b".
    while (begin < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(begin));
            break;
        }
        lines.push_back(text.substr(begin, end - begin));
        // A CR followed by an LF is one line end and skips two bytes, while a lone CR or LF skips
        // one. So "a\rb" and "a\r\nb" both give "a" and "b".
        begin = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// Only spaces and tabs are trimmed; any other control character stays in the text.
std::string trimmed(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

// The fields of a line: blanks around a field dropped, a field in double
// quotes taken as it stands (a separator inside it included, "" for a quote).
std::vector<std::string> splitFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    // Each pass takes one field up to the next separator. A trailing separator yields a last empty
    // field, so "a,b," gives three fields, and an empty line gives one empty field.
    for (;;) {
        while (i < line.size() && isBlank(line[i])) ++i;
        std::string field;
        // An opening quote counts only after the leading blanks; a quote anywhere else in a field
        // is kept as an ordinary character.
        if (i < line.size() && line[i] == '"') {
            ++i;
            // Without a closing quote the field runs to the end of the line, separators included.
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(line[i++]);
            }
        }
        // what follows a closing quote stays part of the field, so that
        // "12" mm does not read as 12
        const std::size_t end = std::min(line.find(separator, i), line.size());
        field += line.substr(i, end - i);
        // Trimming comes after unquoting, so blanks just inside the quotes are dropped too: a
        // quoted " a " reads as a.
        fields.push_back(trimmed(field));
        if (end >= line.size()) break;
        i = end + 1;
    }
    return fields;
}

// True for a line such as ",,," whose fields are all empty; splitFields always returns at least
// one field.
bool allEmpty(const std::vector<std::string>& fields) {
    for (const std::string& f : fields)
        if (!f.empty()) return false;
    return true;
}

// ---------------------------------------------------------------- header

enum Column { DateColumn, RainColumn, TMinColumn, TMaxColumn, kColumnCount };

struct ColumnKind {
    const char* what;                  // in a message: "la pioggia"
    std::array<const char*, 8> names;  // as normalized; unused entries null
};

// Each name belongs to one column only, so the first match in columnOf is the only one. The rain
// entry fills all eight slots.
const std::array<ColumnKind, kColumnCount> kColumns{{
    {"la data", {"data", "date", "giorno", "day"}},
    {"la pioggia",
     {"pioggia", "rain", "rainfall", "precipitazione", "precipitazioni", "precipitation", "prec", "precip"}},
    {"la temperatura minima", {"tmin", "t min", "temp min", "temperatura minima", "minima", "min"}},
    {"la temperatura massima", {"tmax", "t max", "temp max", "temperatura massima", "massima", "max"}},
}};

// A header name as it is compared: lower case, "_" and "." as blanks, one
// blank between words, a unit in brackets at the end dropped.
std::string normalizedName(std::string_view name) {
    std::string text = trimmed(name);
    // A trailing unit is cut from its last opening bracket: "Tmin (°C)" becomes "Tmin " and then
    // "tmin". Requiring open > 0 keeps a name that is all bracket, such as "(mm)", whole.
    if (!text.empty() && (text.back() == ')' || text.back() == ']')) {
        const std::size_t open = text.rfind(text.back() == ')' ? '(' : '[');
        if (open != std::string::npos && open > 0) text.erase(open);
    }
    std::string out;
    for (char ch : text) {
        // Only ASCII letters are lowered; bytes of any other character pass unchanged.
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (ch == '_' || ch == '.' || ch == '\t') ch = ' ';
        // Leading blanks and runs of blanks are dropped here, so "Temp__Min" compares as "temp
        // min".
        if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(ch);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// An unknown header gives nullopt, and readHeader then ignores that column.
std::optional<Column> columnOf(std::string_view header) {
    const std::string name = normalizedName(header);
    for (int c = 0; c < kColumnCount; ++c)
        for (const char* accepted : kColumns[static_cast<std::size_t>(c)].names)
            if (accepted && name == accepted) return static_cast<Column>(c);
    return std::nullopt;
}

// Joins the accepted names of one column for the missing-column message, e.g. "tmax, t max, temp
// max, temperatura massima, massima, max".
std::string acceptedNames(Column column) {
    std::string out;
    for (const char* accepted : kColumns[static_cast<std::size_t>(column)].names) {
        if (!accepted) continue;
        if (!out.empty()) out += ", ";
        out += accepted;
    }
    return out;
}

// ---------------------------------------------------------------- reading

std::string quotedText(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// error_ refers to the caller's FileError and must outlive the parser. separator_, headers_ and
// indexOf_ are set by readHeader and then used by every readDay.
class WeatherParser {
   public:
    WeatherParser(const Locale& locale, FileError& error) : locale_(locale), error_(error) {}

    bool parse(std::string_view text, WeatherSeries& out) {
        const auto lines = splitLines(text);
        // A line counts as blank when it holds only blanks, separators or quotes. Such lines are
        // dropped only at the two ends; one between days is refused by readDay.
        std::size_t last = lines.size();  // blank lines at the end do not count
        while (last > 0 && isBlankLine(lines[last - 1])) --last;
        std::size_t first = 0;  // nor do blank lines before the header
        while (first < last && isBlankLine(lines[first])) ++first;
        if (first >= last) return fail(1, "il file è vuoto: manca la riga di intestazione con le colonne");
        // Line numbers are one-based and include the skipped leading lines, so they match the file
        // as it is opened.
        if (!readHeader(lines[first], static_cast<int>(first) + 1)) return false;
        if (first + 1 >= last) return fail(static_cast<int>(first) + 2, "nessun giorno dopo la riga di intestazione");

        // Days go into a local series, so out keeps its old value on any failure.
        WeatherSeries series;
        for (std::size_t i = first + 1; i < last; ++i)
            if (!readDay(lines[i], static_cast<int>(i) + 1, series)) return false;
        out = std::move(series);
        return true;
    }

   private:
    static bool isBlankLine(std::string_view line) {
        for (const char ch : line)
            if (!isBlank(ch) && ch != ',' && ch != ';' && ch != '"') return false;
        return true;
    }

    // Records the line and the message in the caller's FileError and returns false, so callers can
    // return its result directly.
    bool fail(int line, std::string reason) {
        error_.line = line;
        error_.reason = std::move(reason);
        return false;
    }

    // "colonna "Tmin (°C)", la temperatura minima"
    std::string columnText(Column column) const {
        return "colonna " + quotedText(headers_[indexOf_[column]]) + ", " + kColumns[column].what;
    }

    bool readHeader(std::string_view line, int number) {
        // A semicolon anywhere in the header makes ';' the separator for the whole file; otherwise
        // it is ','. The days are split with the same separator.
        separator_ = line.find(';') != std::string_view::npos ? ';' : ',';
        headers_ = splitFields(line, separator_);
        indexOf_.fill(kNone);
        for (std::size_t i = 0; i < headers_.size(); ++i) {
            const auto column = columnOf(headers_[i]);
            // Headers matching no known name are skipped, so extra columns are allowed.
            if (!column) continue;
            // Two headers for one column are refused, and the message names both.
            if (indexOf_[*column] != kNone)
                return fail(number, "le colonne " + quotedText(headers_[indexOf_[*column]]) + " e " +
                                        quotedText(headers_[i]) + " sono entrambe " + kColumns[*column].what);
            indexOf_[*column] = i;
        }
        // Every missing column is named with its accepted names, joined by "; ", so one message
        // covers all of them.
        std::string missing;
        for (int c = 0; c < kColumnCount; ++c) {
            if (indexOf_[static_cast<std::size_t>(c)] != kNone) continue;
            if (!missing.empty()) missing += "; ";
            missing += std::string(kColumns[static_cast<std::size_t>(c)].what) + " (" +
                       acceptedNames(static_cast<Column>(c)) + ")";
        }
        if (!missing.empty()) return fail(number, "manca la colonna con " + missing + " nella riga di intestazione");
        return true;
    }

    std::string separatorHint() const {
        // With ',' as separator, a decimal comma splits a value into two fields. Messages about
        // field counts, or about a comma inside a value, therefore add this hint.
        return separator_ == ',' ? ": con la virgola come separatore i decimali si scrivono col punto" : "";
    }

    bool readDay(std::string_view line, int number, WeatherSeries& series) {
        const auto fields = splitFields(line, separator_);
        // Blank lines at the end were already dropped by parse, so an empty line here lies between
        // days.
        if (allEmpty(fields)) return fail(number, "riga vuota tra un giorno e l'altro");
        // Fewer fields than headers are allowed: the lambda below reads absent fields as empty,
        // which fails only for a column that is needed.
        if (fields.size() > headers_.size())
            return fail(number, "la riga ha " + std::to_string(fields.size()) + " campi, l'intestazione " +
                                    std::to_string(headers_.size()) + separatorHint());
        // Checked before the day is added, so at most kMaxDays days are read.
        if (series.days.size() >= static_cast<std::size_t>(kMaxDays))
            return fail(number, "più di " + std::to_string(kMaxDays) + " giorni: una stagione ne ha al massimo " +
                                    std::to_string(kMaxDays));
        auto field = [&](Column c) -> std::string {
            const std::size_t i = indexOf_[c];
            return i < fields.size() ? fields[i] : std::string();
        };

        const std::string dateText = field(DateColumn);
        if (dateText.empty()) return fail(number, "manca la data (" + columnText(DateColumn) + ")");
        const auto date = parseDate(dateText, locale_);
        if (!date) return fail(number, quotedText(dateText) + " non è una data (" + columnText(DateColumn) + ")");
        // The first date becomes the start; every later one must be the next day, as checked by
        // followsOn.
        if (series.days.empty()) {
            series.start = *date;
        } else if (!followsOn(*date, series, number)) {
            return false;
        }

        WeatherDay day;
        // Values are read as rain, then minimum, then maximum, and the first bad one is the one
        // reported.
        if (!readValue(field(RainColumn), RainColumn, number, day.rain)) return false;
        if (!readValue(field(TMinColumn), TMinColumn, number, day.tMin)) return false;
        if (!readValue(field(TMaxColumn), TMaxColumn, number, day.tMax)) return false;
        series.days.push_back(day);
        return true;
    }

    // The date of the next day, or a message saying what is wrong with it.
    bool followsOn(const Date& date, const WeatherSeries& series, int number) {
        using std::chrono::sys_days;
        // The expected date is the start plus the days already read. With start 28/04/2005 and two
        // days read, it is 30/04. A date of 01/05 has lastMissing equal to expected and gives the
        // single-day message. A date of 03/05 gives the range 30/04 to 02/05.
        const Date expected = addDays(series.start, static_cast<int>(series.days.size()));
        const auto shown = [&](const Date& d) { return formatDate(d, locale_); };
        const std::string where = " (" + columnText(DateColumn) + ")";
        if (sys_days{date} == sys_days{expected}) return true;
        if (sys_days{date} > sys_days{expected}) {
            const Date lastMissing = addDays(date, -1);
            if (sys_days{lastMissing} == sys_days{expected})
                return fail(number, "manca il giorno " + shown(expected) + ": dopo il " + shown(addDays(expected, -1)) +
                                        " viene il " + shown(date) + where);
            return fail(number, "mancano i giorni dal " + shown(expected) + " al " + shown(lastMissing) + ": dopo il " +
                                    shown(addDays(expected, -1)) + " viene il " + shown(date) + where);
        }
        // A date before the expected one but not before the start repeats a day already read; a
        // date before the start is out of order.
        if (sys_days{date} >= sys_days{series.start})
            return fail(number,
                        "il giorno " + shown(date) + " è ripetuto: qui si attende il " + shown(expected) + where);
        return fail(number, "il giorno " + shown(date) + " è fuori ordine: viene prima del primo giorno, il " +
                                shown(series.start) + where);
    }

    bool readValue(const std::string& text, Column column, int number, double& value) {
        if (text.empty()) return fail(number, "manca il valore (" + columnText(column) + ")");
        std::string plain = text;
        // With ';' as separator, commas in a value are decimal commas: "7,2" reads as 7.2. With
        // ',' as separator, a comma can only come from a quoted field. It is left as it is, so the
        // number fails and the hint is added.
        if (separator_ == ';')
            for (char& ch : plain)
                if (ch == ',') ch = '.';
        if (!parseFieldNumber(plain, value))
            return fail(number, quotedText(text) + " non è un numero valido (" + columnText(column) + ")" +
                                    (text.find(',') != std::string::npos ? separatorHint() : std::string()));
        // Values beyond the float range are refused. The negated <= also refuses a NaN, since
        // every comparison with NaN is false.
        if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
            return fail(number,
                        quotedText(text) + " è fuori dall'intervallo dei numeri a 32 bit (" + columnText(column) + ")");
        return true;
    }

    // Marks a column not found in the header.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    const Locale& locale_;
    FileError& error_;
    char separator_ = ',';
    std::vector<std::string> headers_;
    std::array<std::size_t, kColumnCount> indexOf_{};
};

}  // namespace

bool readWeatherBytes(std::string_view bytes, const std::string& fileName, WeatherSeries& out, FileError& error,
                      const Locale& locale) {
    error = FileError{fileName, 0, {}};
    if (bytes.size() > kWeatherFileMaxBytes) {
        error.reason = "il file è troppo grande per un file di Rivolo (più di 4 MiB)";
        return false;
    }
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        error.line = 1;
        error.reason = "il file è in UTF-16: salvarlo come CSV in UTF-8 o in Windows-1252";
        return false;
    }
    return WeatherParser(locale, error).parse(decodeText(bytes), out);
}

bool readWeatherFile(const std::string& path, WeatherSeries& out, FileError& error, const Locale& locale) {
    std::string bytes;
    // On a read failure, error holds what readWholeFile put there. The path also serves as the
    // file name in later messages.
    if (!readWholeFile(path, bytes, error)) return false;
    return readWeatherBytes(bytes, path, out, error, locale);
}

}  // namespace tervo
