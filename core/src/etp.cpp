#include "core/etp.h"

#include <cmath>

#include "core/startup.h"

namespace tervo {

namespace {
constexpr double kPi = 3.1416;  // as the program has always used it
constexpr double kHalfPi = 1.5708;
constexpr const char* kErrorTitle = "Rivolo error";
}  // namespace

double sunsetHourAngle(double x) {
    if (x >= 1) return 0;     // polar night
    if (x <= -1) return kPi;  // polar day
    return std::atan(-x / std::sqrt(1 - x * x)) + kHalfPi;
}

double extraterrestrialRadiation(std::int16_t dayOfYear, float latitude) {
    const double j = dayOfYear;
    const double declination = 0.4093 * std::sin(2 * kPi * j / 365 - 1.405);  // rad
    const double phi = kPi * static_cast<double>(latitude) / 180;             // rad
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

// Reads rows until the first empty tMin; checks rain, tMin and tMax of every
// row read. Returns the number of days, or -1 when a check failed.
int scanWeather(SimulationDocument& doc, UserInterface& ui) {
    for (int i = 1;; ++i) {
        const bool more = !doc.daily.cell(i, ColTMin).empty();
        auto& values = doc.dailyValues[i];
        values[ColRain] = toNumber(doc.daily.cell(i, ColRain));
        if (values[ColRain] < 0) {
            ui.showMessage("Piogge negative ! IMPOSSIBILE", kErrorTitle);
            return -1;
        }
        values[ColTMin] = toNumber(doc.daily.cell(i, ColTMin));
        if (values[ColTMin] < -10.0f) {
            ui.showMessage(
                dateError("Temperatura minima inferiore a -10 °C. Correggere!", doc.daily.cell(i, ColDate), true),
                kErrorTitle);
            return -1;
        }
        values[ColTMax] = toNumber(doc.daily.cell(i, ColTMax));
        if (values[ColTMax] > 45.0f) {
            ui.showMessage(
                dateError("Temperatura massima superiore a 45 °C. Correggere!", doc.daily.cell(i, ColDate), true),
                kErrorTitle);
            return -1;
        }
        if (!more) return i - 1;
        if (i == kMaxDays) return kMaxDays;  // the document holds no 367th day
    }
}

}  // namespace

bool computeEtp(SimulationDocument& doc, UserInterface& ui) {
    doc.dayCount = 0;
    const int days = scanWeather(doc, ui);
    if (days < 0) return false;
    doc.dayCount = static_cast<std::int16_t>(days);
    for (int j = 1; j <= days; ++j) {
        const auto date = dayDate(doc, j);
        if (!date) {
            ui.showMessage("Data non valida: \"" + doc.daily.cell(j, ColDate) + "\" nella riga " + std::to_string(j) +
                               ".\rCorreggere la data di inizio.\rCalcolo annullato",
                           kErrorTitle);
            doc.dayCount = 0;
            return false;
        }
        const float tMin = doc.dailyValues[j][ColTMin];
        const float tMax = doc.dailyValues[j][ColTMax];
        if (tMax - tMin < 0) {
            ui.showMessage(dateError("Temperatura massima inferiore alla temperatura minima. Correggere!",
                                     doc.daily.cell(j, ColDate), false),
                           kProgramTitle);
        }
        const float etp = hargreavesEtp(doc.etpSettings, dayOfYear(*date), tMin, tMax);
        doc.dailyValues[j][ColEtp] = etp;
        doc.daily.setCell(j, ColEtp, doc.mask(etp, "##.#"));
    }
    return true;
}

}  // namespace tervo
