/*
 * Computes each season day's potential evapotranspiration by the Hargreaves formula. It uses the
 * day's minimum and maximum temperature and the extraterrestrial radiation for the day of year and
 * latitude. computeEtp first scans the season, reading rain and temperatures into the working
 * values and stopping at the first value out of range. It then dates each day, computes its value,
 * and writes it both as a number and as masked text. One writer spans the run, so every written
 * cell is announced once when it returns.
 */
#include "core/etp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/startup.h"
#include "document_writer.h"
#include "season_scan.h"

namespace tervo {

namespace {
constexpr double kPi = 3.1416;  // as the program has always used it
constexpr double kHalfPi = 1.5708;
constexpr const char* kErrorTitle = "Rivolo error";
}  // namespace

double sunsetHourAngle(double x) {
    // x is minus tan(latitude) times tan(declination). Beyond ±1 the sun never rises or never
    // sets.
    if (x >= 1) return 0;     // polar night
    if (x <= -1) return kPi;  // polar day
    // This equals arccos(x). x = 0 gives 1.5708, a twelve-hour day. x = 0.5 gives atan(-0.577) +
    // 1.5708 ≈ 1.047.
    return std::atan(-x / std::sqrt(1 - x * x)) + kHalfPi;
}

double extraterrestrialRadiation(std::int16_t dayOfYear, float latitude) {
    const double j = dayOfYear;
    const double declination = 0.4093 * std::sin(2 * kPi * j / 365 - 1.405);  // rad
    // The program's rounded pi takes 90 degrees just past the pole, where the
    // tangent changes sign and polar day turns into night: held at the pole.
    const double phi = std::clamp(kPi * static_cast<double>(latitude) / 180, -std::numbers::pi / 2,
                                  std::numbers::pi / 2);  // rad
    const double x = -std::tan(phi) * std::tan(declination);
    const double ws = sunsetHourAngle(x);
    const double dr = 1 + 0.033 * std::cos(2 * kPi * j / 365);  // inverse relative distance
    return (1440 / kPi) * 0.082 * dr *
           (ws * std::sin(phi) * std::sin(declination) + std::cos(phi) * std::cos(declination) * std::sin(ws));
}

float hargreavesEtp(const EtpSettings& settings, std::int16_t dayOfYear, float tMin, float tMax) {
    const float ra = static_cast<float>(extraterrestrialRadiation(dayOfYear, settings.latitude));
    const float r = static_cast<float>(static_cast<double>(ra) * 0.408);  // mm d-1
    const float tMean = (tMax + tMin) / 2;
    float range = tMax - tMin;
    // The absolute range lets reversed temperatures still give a value. tMin 20 and tMax 12 give a
    // range of 8 and a mean of 16.
    if (range < 0) range = -range;
    return static_cast<float>(std::pow(static_cast<double>(range), settings.hargreavesExponent) *
                              ((r * settings.hargreavesCoefficient) * (tMean + settings.hargreavesOffset)));
}

namespace {

std::string dateError(const char* what, const std::string& label, bool cancelled) {
    std::string text = what;
    text += "\r  Errore in data ";
    text += label;
    if (cancelled) text += "\rCalcolo annullato";
    return text;
}

}  // namespace

bool computeEtp(SimulationDocument& doc, UserInterface& ui) {
    DocumentWriter w(doc);
    // Zeroed first, so a run stopped by a bad value leaves no day count.
    w.dayCount() = 0;
    auto& values = w.dailyValues();
    const DailyTable& daily = doc.daily();
    const auto days = scanSeason(doc, [&](int i) {
        auto& row = values[static_cast<std::size_t>(i)];
        row[ColRain] = toNumber(daily.cell(i, ColRain));
        // Each value is stored before it is checked, so a refused row keeps what was read from it.
        if (row[ColRain] < 0) {
            ui.showMessage("Piogge negative ! IMPOSSIBILE", kErrorTitle);
            return false;
        }
        row[ColTMin] = toNumber(daily.cell(i, ColTMin));
        if (row[ColTMin] < -10.0f) {
            ui.showMessage(
                dateError("Temperatura minima inferiore a -10 °C. Correggere!", daily.cell(i, ColDate), true),
                kErrorTitle);
            return false;
        }
        row[ColTMax] = toNumber(daily.cell(i, ColTMax));
        if (row[ColTMax] > 45.0f) {
            ui.showMessage(
                dateError("Temperatura massima superiore a 45 °C. Correggere!", daily.cell(i, ColDate), true),
                kErrorTitle);
            return false;
        }
        return true;
    });
    // A false from the check stops the scan here, with dayCount still 0.
    if (!days) return false;
    w.dayCount() = static_cast<std::int16_t>(*days);
    for (int j = 1; j <= *days; ++j) {
        const auto date = dayDate(doc, j);
        if (!date) {
            ui.showMessage("Data non valida: \"" + daily.cell(j, ColDate) + "\" nella riga " + std::to_string(j) +
                               ".\rCorreggere la data di inizio.\rCalcolo annullato",
                           kErrorTitle);
            w.dayCount() = 0;
            return false;
        }
        auto& row = values[static_cast<std::size_t>(j)];
        const float tMin = row[ColTMin];
        const float tMax = row[ColTMax];
        // A reversed range only warns, under the program title, and the calculation goes on.
        if (tMax - tMin < 0) {
            ui.showMessage(dateError("Temperatura massima inferiore alla temperatura minima. Correggere!",
                                     daily.cell(j, ColDate), false),
                           kProgramTitle);
        }
        const float etp = hargreavesEtp(doc.etpSettings(), dayOfYear(*date), tMin, tMax);
        row[ColEtp] = etp;
        // The number is kept in the working values for the later computations. The masked text
        // goes into the table's cell.
        w.setDaily(j, ColEtp, doc.mask(etp, "##.#"));
    }
    return true;
}

}  // namespace tervo
