/*
 * Gathers a computed season into parallel per-day vectors, sums them into season totals, and
 * renders the chosen irrigation strategy as a sentence. seasonSeries fills one entry per day from
 * 1 to dayCount. Most of its values come from the daily table's text through toNumber, while
 * moisture and ETp come from the stored daily values. seasonTotals walks those vectors again, with
 * index i standing for day i+1, and reads only the gross advice straight from the table.
 * strategyDescription depends on neither of them.
 */
#include "core/season_series.h"

#include "core/startup.h"

namespace tervo {

SeasonSeries seasonSeries(const SimulationDocument& doc) {
    SeasonSeries s;
    // Unless the balance was computed and its message is visible, or when there are no days, the
    // series comes back with every vector empty.
    s.computed = doc.balanceComputed() && doc.resultMessageVisible();
    const int n = doc.dayCount();
    if (!s.computed || n <= 0) return s;
    const DailyTable& daily = doc.daily();
    const DailyValues& values = doc.dailyValues();
    s.fieldCapacity = toNumber(doc.soil().value(SoilFieldCapacity));
    s.wiltingPoint = toNumber(doc.soil().value(SoilWiltingPoint));
    s.criticalMoisture = doc.criticalMoisture();
    float etmSum = 0, etrSum = 0;
    for (int day = 1; day <= n; ++day) {
        const auto date = dayDate(doc, day);
        // A date that does not parse still takes a default Date, so every vector keeps one entry
        // per day.
        s.dates.push_back(date ? *date : Date{});
        // The daily values are indexed by day number, so entry 0 is not read here.
        const auto& v = values[static_cast<std::size_t>(day)];
        s.moisture.push_back(v[ColMoisture]);
        // Any shade other than white on the date cell counts the day as stressed.
        s.stressed.push_back(!(daily.stressShade(day) == kWhite));
        s.blocked.push_back(daily.irrigationBlocked(day));
        s.rain.push_back(toNumber(daily.cell(day, ColRain)));
        s.applied.push_back(toNumber(daily.cell(day, ColAppliedIrrigation)));
        s.netAdvice.push_back(toNumber(daily.cell(day, ColNetIrrigation)));
        s.percolation.push_back(toNumber(daily.cell(day, ColPercolation)));  // as the summary sums it
        s.etp.push_back(v[ColEtp]);
        // ETm and ETr as the table shows them (ETr is kept only as its text),
        // so that the two agree to the tenth
        s.etm.push_back(toNumber(daily.cell(day, ColEtm)));
        s.etr.push_back(toNumber(daily.cell(day, ColEtr)));
        // The cumulated series at day k is the sum over days 1 to k, so ETm values of 3.2 and 4.1
        // give 3.2, then 7.3.
        etmSum += s.etm.back();
        etrSum += s.etr.back();
        s.etmCumulated.push_back(etmSum);
        s.etrCumulated.push_back(etrSum);
        s.reasons.push_back(daily.adviceReason(day));
    }
    return s;
}

SeasonTotals seasonTotals(const SimulationDocument& doc, const SeasonSeries& s) {
    SeasonTotals t;
    t.days = static_cast<int>(s.days());
    for (std::size_t i = 0; i < s.days(); ++i) {
        const int day = static_cast<int>(i) + 1;
        t.rain += s.rain[i];
        t.etp += s.etp[i];
        t.etm += s.etm[i];
        t.etr += s.etr[i];
        t.advisedNet += s.netAdvice[i];
        // The gross advice is not kept in the series, so it is read from the table row of the same
        // day.
        const float gross = toNumber(doc.daily().cell(day, ColIrrigationAdvice));
        t.advisedGross += gross;
        // Only a positive net advice counts as an advised irrigation, so a zero day adds to the
        // sum but not to the count.
        if (s.netAdvice[i] > 0) ++t.irrigationsAdvised;
        t.applied += s.applied[i];
        if (s.applied[i] > 0) ++t.irrigationsApplied;
        t.percolation += s.percolation[i];
        if (s.stressed[i]) ++t.stressedDays;
        if (s.blocked[i]) ++t.blockedDays;
    }
    t.yieldLoss = doc.yieldLoss();
    return t;
}

std::string strategyDescription(const SimulationDocument& doc) {
    const int row = doc.strategy();
    // Any strategy outside 1 to kStrategyRows, including 0, gives the fixed "no strategy" text.
    if (row < 1 || row > kStrategyRows) return "nessuna strategia scelta";
    const StrategyTable& table = doc.strategies();
    std::string text = table.format(row, StrategyTick).caption;
    // The "none" row is described by its caption alone, with no numbers.
    if (row == kStrategyNone) return text;
    const StrategyPair& pair = doc.strategyValues()[static_cast<std::size_t>(row)];
    const bool perPhase = doc.scope() == Scope::PerPhase;  // the band of the day's phase
    // For the per-phase scope, the caption is followed by the phase limits instead of the x and y
    // numbers.
    if (perPhase) return text + " i limiti di acqua utile di ciascuna fenofase";
    text += " " + doc.numberText(pair.x) + " " + table.text(row, StrategyTextX) + " " + doc.numberText(pair.y) + " " +
            table.text(row, StrategyTextY);
    // the fixed texts carry blanks of their own
    std::string single;
    // Each run of blanks collapses to one, so "apporta  50" becomes "apporta 50". A single blank
    // at the very start would be kept.
    for (const char ch : text)
        if (!(ch == ' ' && !single.empty() && single.back() == ' ')) single.push_back(ch);
    return single;
}

}  // namespace tervo
