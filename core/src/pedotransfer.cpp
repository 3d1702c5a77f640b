/*
 * Estimates the soil field capacity and wilting point from texture, organic matter and bulk
 * density and writes them, as percentages with one decimal, into the document's soil cells.
 * runPedotransfer validates the inputs, stopping with a message at the first bad one, converts
 * SISS texture classes to USDA ones with convertTexture, then uses linearRule when organic matter
 * or bulk density is given, filling the other with a default, and textureOnlyRule otherwise. A
 * successful run marks the document modified and disables the pedotransfer command.
 */
#include "core/pedotransfer.h"

#include <cmath>

#include "document_writer.h"

namespace tervo {

namespace {
constexpr const char* kTitle = "Rivolo - Pedotransfer";

// Stand-ins for a missing organic matter or bulk density.
constexpr double kDefaultOrganicMatter = 2;  // %
constexpr double kDefaultBulkDensity = 1.4;  // t/m3

// A cell counts as given when it holds text that does not read 0.
bool readGiven(const std::string& text, float& value) {
    // Empty text, and text that toNumber reads as 0 (which includes unreadable text), counts as
    // not given.
    if (text.empty()) return false;
    value = toNumber(text);
    return value != 0;
}
}  // namespace

double logInterpolateCumulative(double d, double d1, double d2, double p1, double p2) {
    // Cumulative share linear in the logarithm of diameter: d = 20 between d1 = 2 (p1 = 30) and d2
    // = 50 (p2 = 70) gives 30 + 40 * ln 10 / ln 25, about 58.6.
    return p1 + (p2 - p1) * (std::log(d) - std::log(d1)) / (std::log(d2) - std::log(d1));
}

std::vector<double> convertTexture(std::span<const double> sourceLimits, std::span<const double> targetLimits,
                                   std::span<const double> fractions) {
    const std::size_t n = sourceLimits.size();
    // lower holds the class limits in ascending diameter, starting at kSmallestDiameter, and
    // cumulative the share finer than each; fractions must match sourceLimits in size and order.
    std::vector<double> lower(n + 1), cumulative(n + 1);
    lower[0] = kSmallestDiameter;
    cumulative[0] = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        lower[i] = sourceLimits[i - 1];
        cumulative[i] = cumulative[i - 1] + fractions[i - 1];
    }

    std::vector<double> result(targetLimits.size());
    double previous = 0;
    for (std::size_t j = 0; j < targetLimits.size(); ++j) {
        const double limit = targetLimits[j];
        double current = 0;
        for (std::size_t c = 1; c <= n; ++c) {
            // Each target limit is placed in the source class whose range (lower, upper] holds it;
            // a limit outside every class reads a cumulative of 0. Each result is the cumulative
            // at its limit minus the one at the previous limit.
            if (lower[c - 1] < limit && limit <= lower[c]) {
                current = logInterpolateCumulative(limit, lower[c - 1], lower[c], cumulative[c - 1], cumulative[c]);
                break;
            }
        }
        result[j] = current - previous;
        previous = current;
    }
    return result;
}

std::pair<double, double> textureOnlyRule(double silt, double clay) {
    const double t = silt + clay;
    // Depends only on silt plus clay; both results are fractions that the caller multiplies by
    // 100.
    const double fieldCapacity = std::exp(-3.894 + 0.435 * std::pow(t, 0.5) - 0.000164 * std::pow(t, 2));
    const double wiltingPoint = std::exp(-4.384 + 0.404 * std::pow(t, 0.5) - 9.85e-7 * std::pow(t, 3));
    return {fieldCapacity, wiltingPoint};
}

std::pair<double, double> linearRule(double sand, double clay, double organicMatter, double bulkDensity) {
    const double fieldCapacity =
        0.3486 - 0.0018 * sand + 0.0039 * clay + 0.0228 * organicMatter / 0.67 - 0.0738 * bulkDensity;
    const double wiltingPoint =
        0.0854 - 0.0004 * sand + 0.0044 * clay + 0.0122 * organicMatter / 0.67 - 0.0182 * bulkDensity;
    return {fieldCapacity, wiltingPoint};
}

void runPedotransfer(SimulationDocument& doc, UserInterface& ui) {
    const PedotransferTable& inputs = doc.pedotransfer();

    std::array<float, 4> texture{};  // 1 sand, 2 silt, 3 clay
    for (int row = PedoSand; row <= PedoClay; ++row) {
        if (!readGiven(inputs.value(row), texture[static_cast<std::size_t>(row)])) {
            ui.showMessage("Come minimo, occorrono le percentuali di sabbia, limo, argilla", kTitle);
            return;
        }
    }
    float sand = texture[PedoSand], silt = texture[PedoSilt], clay = texture[PedoClay];

    if (sand < 0.1f) {
        ui.showMessage("Valore irragionevole per la sabbia", kTitle);
        return;
    }
    if (silt < 0.1f) {
        ui.showMessage("Valore irragionevole per il limo", kTitle);
        return;
    }
    if (clay < 0.1f) {
        ui.showMessage("Valore irragionevole per l'argilla", kTitle);
        return;
    }

    const float sum = sand + silt + clay;
    // The sum check comes after the per-component checks and allows 0.1 either side of 100.
    if (!(sum >= 99.9f && sum <= 100.1f)) {
        ui.showMessage("Sabbia+limo+argilla diverso da 100", kTitle);
        return;
    }

    if (inputs.textureSystem() == TextureSystem::Siss) {
        // Passed finest first, so the converted classes come back as clay, silt, sand.
        const std::array<double, 3> siss{clay, silt, sand};
        const std::vector<double> usda = convertTexture(kSissLimits, kUsdaLimits, siss);
        clay = static_cast<float>(usda[0]);
        silt = static_cast<float>(usda[1]);
        sand = static_cast<float>(usda[2]);
    }

    float organicMatter = 0, bulkDensity = 0;
    const bool organicMatterGiven = readGiven(inputs.value(PedoOrganicMatter), organicMatter);
    const bool bulkDensityGiven = readGiven(inputs.value(PedoBulkDensity), bulkDensity);

    // Range checks apply only to given values; a missing one falls back to kDefaultOrganicMatter
    // or kDefaultBulkDensity in linearRule.
    if (organicMatterGiven && !(organicMatter >= 0.2f && organicMatter <= 20)) {
        ui.showMessage("Valore irragionevole per la sostanza organica", kTitle);
        return;
    }
    if (bulkDensityGiven && !(bulkDensity >= 0.95f && bulkDensity <= 1.6f)) {
        ui.showMessage("Valore irragionevole per la densità apparente", kTitle);
        return;
    }

    std::pair<double, double> retention;
    if (organicMatterGiven && bulkDensityGiven)
        retention = linearRule(sand, clay, organicMatter, bulkDensity);
    else if (organicMatterGiven)
        retention = linearRule(sand, clay, organicMatter, kDefaultBulkDensity);
    else if (bulkDensityGiven)
        retention = linearRule(sand, clay, kDefaultOrganicMatter, bulkDensity);
    else
        retention = textureOnlyRule(silt, clay);

    const float fieldCapacity = static_cast<float>(retention.first);
    const float wiltingPoint = static_cast<float>(retention.second);
    DocumentWriter w(doc);
    // Only a run that passes every check reaches here, so a failed run leaves the soil cells and
    // the command as they were.
    w.setSoil(SoilFieldCapacity, doc.mask(fieldCapacity * 100.0f, "#0.0"));
    w.setSoil(SoilWiltingPoint, doc.mask(wiltingPoint * 100.0f, "#0.0"));
    w.setModified(true);
    w.setCommandEnabled(Command::Pedotransfer, false, ui);
}

}  // namespace tervo
