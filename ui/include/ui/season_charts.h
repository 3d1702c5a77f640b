#pragma once
// The three charts of a season, built from the last balance: the soil
// moisture of the root zone with its levels, the water of each day (rain,
// irrigation given, irrigation advised), and the crop's water use per day and
// cumulated. The "Grafico" tab shows them; the season report prints them.

#include <QChart>
#include <QString>
#include <memory>

#include "core/season_series.h"

namespace tervo::ui {

// Milliseconds since the epoch of a day, for the date axes.
qint64 chartTime(const Date& date);

std::unique_ptr<QChart> moistureChart(const SeasonSeries& series, char decimalSeparator);
std::unique_ptr<QChart> waterChart(const SeasonSeries& series, char decimalSeparator);
std::unique_ptr<QChart> evapotranspirationChart(const SeasonSeries& series, char decimalSeparator);

// The day nearest a time on the date axis (0-based), or -1.
int dayAt(const SeasonSeries& series, qreal time);

// One day's values and the reason of its advice, for a tooltip.
QString dayDescription(const SeasonSeries& series, int index, const Locale& locale);

}  // namespace tervo::ui
