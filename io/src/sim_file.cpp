#include "io/sim_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "core/balance.h"
#include "core/etp.h"
#include "core/startup.h"
#include "io/cp1252.h"
#include "io/field_reader.h"
#include "io/safe_write.h"
#include "io/settings_files.h"

namespace tervo {

namespace {

constexpr const char* kEol = "\r\n";
constexpr const char* kDateMark = "16/7/2000";
constexpr const char* kMethodMark = "metodo";

// ---------------------------------------------------------------- writing

// A cell as the user sees it, with a point as separator, on one line. The
// number read from a cell stops at a carriage return and steps over blanks
// and line feeds, so the text ends at its first carriage return, a line feed
// becomes a blank and leading blanks are left out (a field's leading blanks
// are skipped when it is read): the number is the same once the file is read
// back, and the file saves again as it is. A field of blanks reads back empty,
// which the checks take as a missing value: a value that is given but would
// so read back empty is written as a quoted blank, which reads back given,
// and as 0 like the value itself.
std::string valueText(std::string_view cell) {
    std::string out = commasToPoints(cell.substr(0, cell.find('\r')));
    for (char& ch : out)
        if (ch == '\n') ch = ' ';
    const std::size_t first = out.find_first_not_of(" \t");
    if (first == std::string::npos) return cell.empty() ? std::string() : std::string("\" \"");
    return out.substr(first);
}

std::string floatText(float value) {
    return generalNumberText(value, '.');
}

// A value on a weather line is read as a number field: a text that would
// not read back as one number is written as the number the program takes
// from it.
// An empty or zero weather cell is written "0".
std::string weatherText(std::string_view cell) {
    std::string out = valueText(cell);
    if (out.empty() || toNumber(out) == 0) return "0";
    double ignored = 0;
    if (out.find_first_of(" \t") != std::string::npos || !parseFieldNumber(out, ignored))
        out = floatText(toNumber(cell));
    return out;
}

// " 12 ", "-3 ".
std::string spacedInteger(int value) {
    return (value < 0 ? std::string() : std::string(" ")) + std::to_string(value) + " ";
}

// ---------------------------------------------------------------- reading

std::string trimmed(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return std::string(text.substr(b, e - b));
}

std::string lowered(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

// The field reader with the file's error at hand: every failure fills the
// error with the line and a reason naming the field.
class SimReader {
   public:
    SimReader(FieldReader& in, FileError& error) : in_(in), error_(error) {}

    bool text(std::string& out, const std::string& what) {
        auto value = in_.text();
        if (!value) return failed(what);
        out = std::move(*value);
        return true;
    }
    bool skip(const std::string& what) {
        std::string ignored;
        return text(ignored, what);
    }
    bool number(double& out, const std::string& what) {
        const auto value = in_.number();
        if (!value) return failed(what);
        out = *value;
        return true;
    }
    // A text that holds a number: a number beyond the 32-bit range the program
    // keeps its values in makes the file malformed.
    bool numberText(std::string& out, const std::string& what) {
        if (!text(out, what)) return false;
        double value = 0;
        if (readNumberText(trimmed(out), value) == NumberText::TooLarge ||
            !(std::fabs(value) <= std::numeric_limits<float>::max()))
            return refuse("\"" + out + "\" è un numero fuori dall'intervallo ammesso (" + what + ")");
        return true;
    }
    // The line on which the last field began.
    int line() const { return in_.line(); }
    // The text of the field that could not be read.
    std::string lastText() const { return in_.failedField(); }
    bool refuseAt(int line, const std::string& reason) {
        error_.line = line;
        error_.reason = reason;
        return false;
    }
    bool integer(int& out, const std::string& what) {
        const auto value = in_.integer();
        if (!value) return failed(what);
        out = *value;
        return true;
    }
    // A failure found by the caller on the field just read.
    bool refuse(const std::string& reason) {
        error_.line = in_.line();
        error_.reason = reason;
        return false;
    }

   private:
    bool failed(const std::string& what) { return refuse(in_.failureReason() + " (" + what + ")"); }

    FieldReader& in_;
    FileError& error_;
};

std::string dayField(int day, const char* what) {
    return "giorno " + std::to_string(day) + ", " + what;
}

bool readContent(SimReader& in, SimFileContent& c, const Locale& locale) {
    if (!in.text(c.cropName, "nome della coltura")) return false;
    if (!in.text(c.startDate, "data di inizio")) return false;
    if (!parseDate(c.startDate, locale)) return in.refuse("data di inizio non valida: \"" + c.startDate + "\"");

    if (!in.integer(c.dayCount, "numero di giorni")) return false;
    if (c.dayCount < 0 || c.dayCount > kMaxDays)
        return in.refuse("numero di giorni " + std::to_string(c.dayCount) + " fuori dall'intervallo 0-" +
                         std::to_string(kMaxDays));
    const auto days = static_cast<std::size_t>(c.dayCount);
    const int countLine = in.line();
    c.weather.assign(days, SeasonDayWeather{});
    // one line a day: rain, Tmin and Tmax, nothing more and nothing less
    int previousLine = countLine;
    for (int day = 1; day <= c.dayCount; ++day) {
        SeasonDayWeather& w = c.weather[static_cast<std::size_t>(day - 1)];
        double* const values[3] = {&w.rain, &w.tMin, &w.tMax};
        static const char* const kNames[3] = {"pioggia", "temperatura minima", "temperatura massima"};
        int dayLine = 0;
        for (int k = 0; k < 3; ++k) {
            if (!in.number(*values[k], dayField(day, kNames[k]))) {
                if (in.lastText() == kSimSeparator)
                    return in.refuse("il numero di giorni (riga " + std::to_string(countLine) + ") è " +
                                     std::to_string(c.dayCount) + ", ma i dati meteo finiscono al giorno " +
                                     std::to_string(day - 1));
                return false;
            }
            if (k == 0) {
                dayLine = in.line();
                if (dayLine == previousLine)
                    return in.refuseAt(previousLine, dayField(day - 1, "la riga ha più di tre valori"));
            } else if (in.line() != dayLine) {
                return in.refuseAt(dayLine, dayField(day,
                                                     "mancano valori: servono pioggia, temperatura minima e "
                                                     "massima sulla stessa riga"));
            }
        }
        previousLine = dayLine;
    }
    std::string separator;
    if (!in.text(separator, "separatore dopo i dati meteo")) return false;
    if (separator != kSimSeparator) {
        if (in.line() == previousLine && c.dayCount > 0)
            return in.refuseAt(previousLine, dayField(c.dayCount, "la riga ha più di tre valori"));
        return in.refuse("il numero di giorni (riga " + std::to_string(countLine) + ") è " +
                         std::to_string(c.dayCount) + ", ma qui si attende la riga \"" + kSimSeparator +
                         "\" che chiude i dati meteo");
    }

    std::string scope;
    if (!in.text(scope, "ambito della strategia")) return false;
    const std::string flag = lowered(trimmed(scope));
    double number = 0;
    if (flag == "true")
        c.wholeCycle = true;
    else if (flag == "false")
        c.wholeCycle = false;
    else if (parseFieldNumber(flag, number))
        c.wholeCycle = number != 0;
    else
        return in.refuse("\"" + scope + "\" non è True né False (ambito della strategia)");

    if (!in.integer(c.strategy, "strategia irrigua")) return false;
    for (std::size_t k = 0; k < c.strategyValues.size(); ++k) {
        const std::string what =
            std::string("valori della strategia, ") + (k % 2 == 0 ? "x" : "y") + std::to_string(k / 2 + 1);
        if (!in.number(number, what)) return false;
        c.strategyValues[k] = static_cast<float>(number);
    }
    static const char* const kPhaseColumns[3] = {"somma termica finale", "acqua utile minima", "acqua utile massima"};
    for (std::size_t k = 0; k < c.phaseValues.size(); ++k) {
        const std::string what = "fenofase " + std::to_string(k / 3 + 1) + ", " + kPhaseColumns[k % 3];
        if (!in.number(number, what)) return false;
        c.phaseValues[k] = static_cast<float>(number);
    }
    if (!in.skip("separatore prima del suolo")) return false;
    if (!in.numberText(c.fieldCapacity, "capacità di campo")) return false;
    if (!in.numberText(c.wiltingPoint, "punto di appassimento")) return false;
    if (!in.skip("separatore prima della coltura")) return false;
    for (std::size_t row = 0; row < c.plantParameters.size(); ++row)
        if (!in.numberText(c.plantParameters[row], "parametro della coltura " + std::to_string(row + 1))) return false;

    // Files of the first version end their crop block without the applied
    // irrigations; the line found there is then dropped.
    std::string marker;
    if (!in.text(marker, "intestazione delle irrigazioni effettuate")) return false;
    c.hasAppliedIrrigation = marker == kSimAppliedMarker;
    c.appliedIrrigation.clear();
    if (c.hasAppliedIrrigation) {
        c.appliedIrrigation.resize(days);
        for (int day = 1; day <= c.dayCount; ++day)
            if (!in.numberText(c.appliedIrrigation[static_cast<std::size_t>(day - 1)],
                               dayField(day, "irrigazione effettuata")))
                return false;
    }

    if (!in.text(marker, "intestazione della profondità massima di irrigazione")) return false;
    c.hasBlockedDays = marker.find(kDateMark) != std::string::npos;
    const bool hasMethod = marker.find(kMethodMark) != std::string::npos;
    std::string depth;
    if (!in.numberText(depth, "profondità massima di irrigazione")) return false;
    c.maxIrrigationDepth = toNumber(depth);

    c.blockedDays.clear();
    if (c.hasBlockedDays) {
        if (!in.skip("intestazione dei giorni in cui non si può irrigare")) return false;
        c.blockedDays.assign(days, false);
        std::string mark;
        for (int day = 1; day <= c.dayCount; ++day) {
            if (!in.numberText(mark, dayField(day, "irrigazione non consentita"))) return false;
            c.blockedDays[static_cast<std::size_t>(day - 1)] = toNumber(mark) == 1;
        }
    }

    c.methodIndex.reset();
    if (hasMethod) {
        if (!in.skip("intestazione del metodo di irrigazione")) return false;
        int method = 0;
        if (!in.integer(method, "metodo di irrigazione")) return false;
        if (method < 0 || method >= kMethodCount)
            return in.refuse("metodo di irrigazione " + std::to_string(method) + " fuori dall'intervallo 0-" +
                             std::to_string(kMethodCount - 1));
        c.methodIndex = method;
    }
    return true;
}

// ---------------------------------------------------------------- saving

bool isWildcardName(const std::string& path) {
    return path == "*.sim";
}

}  // namespace

std::string simFileText(const SimulationDocument& doc) {
    // the days of the last balance, or more when the table holds more now: a
    // season lengthened, or stopped by a check, since its last balance loses
    // none of its days
    const int days = std::max<int>(doc.dayCount(), doc.seasonLength());
    const int rows = std::min<int>(std::max(days, 0), kMaxDays);
    std::string out;
    out.reserve(static_cast<std::size_t>(rows) * 40 + 1024);
    auto line = [&out](const std::string& text) {
        out += text;
        out += kEol;
    };

    line(fieldSafeText(doc.cropName()));
    line(fieldSafeText(doc.startDateText()));
    line(spacedInteger(days));
    for (int day = 1; day <= rows; ++day)
        line(weatherText(doc.daily().cell(day, ColRain)) + '\t' + weatherText(doc.daily().cell(day, ColTMin)) + '\t' +
             weatherText(doc.daily().cell(day, ColTMax)));
    line(kSimSeparator);
    line(doc.scope() == Scope::WholeCycle ? "True" : "False");
    line(spacedInteger(doc.strategy()));
    for (int k = 1; k <= 6; ++k) {
        line(floatText(doc.strategyValues()[static_cast<std::size_t>(k)].x));
        line(floatText(doc.strategyValues()[static_cast<std::size_t>(k)].y));
    }
    for (int k = 1; k <= 4; ++k) {
        line(floatText(doc.phaseValues()[static_cast<std::size_t>(k)].gddEnd));
        line(floatText(doc.phaseValues()[static_cast<std::size_t>(k)].availableWaterMin));
        line(floatText(doc.phaseValues()[static_cast<std::size_t>(k)].availableWaterMax));
    }
    line(kSimSeparator);
    line(valueText(doc.soil().value(SoilFieldCapacity)));
    line(valueText(doc.soil().value(SoilWiltingPoint)));
    line(kSimSeparator);
    for (int row = 1; row <= kPlantRows; ++row) line(valueText(doc.plant().value(row)));
    line(kSimAppliedMarker);
    for (int day = 1; day <= rows; ++day) line(floatText(toNumber(doc.daily().cell(day, ColAppliedIrrigation))));
    line(kSimDepthMarker);
    line(valueText(doc.maxIrrigationDepth()));
    line(kSimBlockedMarker);
    for (int day = 1; day <= rows; ++day) line(spacedInteger(doc.daily().irrigationBlocked(day) ? 1 : 0));
    line(kSimMethodMarker);
    line(std::to_string(doc.methodIndex()));
    return out;
}

bool writeSimFile(const SimulationDocument& doc, const std::string& path, FileError& error) {
    error = FileError{path, 0, {}};
    return writeReplacing(path, fileBytes(simFileText(doc)), error);
}

bool readSimFile(const std::string& path, SimFileContent& content, FileError& error, const Locale& locale) {
    auto fields = openFieldFile(path, error);
    if (!fields) return false;
    SimReader in(*fields, error);
    return readContent(in, content, locale);
}

bool openSimulation(SimulationDocument& doc, UserInterface& ui, const std::string& path) {
    if (path.empty() || isWildcardName(path)) return false;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        ui.showMessage("il file non esiste", kProgramTitle);
        return false;
    }
    SimFileContent content;
    FileError error;
    if (!readSimFile(path, content, error, doc.locale())) {
        ui.showMessage(error.message(), kProgramTitle);
        return false;
    }
    openSeason(doc, content, path, ui);
    return true;
}

bool saveAllowed(const SimulationDocument& doc, UserInterface& ui) {
    if (doc.balanceComputed()) return true;
    ui.showMessage("Occore calcolare il bilancio prima di salvare", kProgramTitle);
    return false;
}

bool saveSimulation(SimulationDocument& doc, UserInterface& ui, const std::string& chosenName,
                    std::string& dialogName) {
    if (!saveAllowed(doc, ui)) return false;
    if (isWildcardName(chosenName)) return false;
    std::error_code ec;
    if (chosenName != doc.fileName() && !chosenName.empty() && std::filesystem::exists(chosenName, ec)) {
        const std::string prompt = "Si è scelto di sostituire il file \r\r" + chosenName + "\r\rcon il file " +
                                   doc.fileName() + "\r\r\rCONFERMARE";
        if (!ui.askYesNo(prompt, kProgramTitle)) {
            dialogName = doc.fileName();
            return false;
        }
    }
    if (chosenName.empty()) return false;
    dialogName = chosenName;
    doc.showFileInStatus(chosenName, ui);
    FileError error;
    if (!writeSimFile(doc, chosenName, error)) {
        ui.showMessage(writeErrorMessage(error), kFileErrorTitle);
        return false;
    }
    doc.markSaved();
    return true;
}

}  // namespace tervo
