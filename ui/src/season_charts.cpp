/*
 * Builds the three season charts (soil moisture, daily rain and irrigation, crop
 * evapotranspiration) from a SeasonSeries, and maps chart positions back to days. Every point's x
 * is chartTime, the noon UTC of its date in milliseconds. Because of that, dayAt can invert a
 * position by rounding to whole days, and bars can split each day into three slots around noon.
 * Each chart function returns an empty titled chart when there are no days; otherwise it adds a
 * date axis, one or two value axes and the series. dayDescription gives the HTML text of one day.
 */
#include "ui/season_charts.h"

#include <QAreaSeries>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "ui/qt_text.h"

namespace tervo::ui {

namespace {

constexpr qint64 kDay = 24LL * 3600 * 1000;  // ms

// QString::number always writes a point, so a comma separator replaces it: 12.5 becomes "12,5".
QString number(double value, char separator, int decimals = 1) {
    QString text = QString::number(value, 'f', decimals);
    if (separator == ',') text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

std::unique_ptr<QChart> newChart(const QString& title) {
    auto chart = std::make_unique<QChart>();
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

// The tick count grows with season length: 60 days gives 60/14+2 = 6 ticks, clamped to the range
// 3..13. The axis range reaches half a day past the first and last noon, so the edge bars, which
// cover noon plus or minus half a day, fit inside it.
QDateTimeAxis* dateAxis(QChart& chart, const SeasonSeries& s) {
    auto* axis = new QDateTimeAxis;
    axis->setFormat(QStringLiteral("dd/MM"));
    axis->setTitleText(QStringLiteral("data"));
    axis->setTickCount(std::clamp(static_cast<int>(s.days()) / 14 + 2, 3, 13));
    if (!s.dates.empty())
        axis->setRange(QDateTime::fromMSecsSinceEpoch(chartTime(s.dates.front()) - kDay / 2, Qt::UTC),
                       QDateTime::fromMSecsSinceEpoch(chartTime(s.dates.back()) + kDay / 2, Qt::UTC));
    chart.addAxis(axis, Qt::AlignBottom);
    return axis;
}

// applyNiceNumbers may widen the range beyond low..high to get round tick values.
QValueAxis* valueAxis(QChart& chart, const QString& title, double low, double high, Qt::Alignment side) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%g"));
    chart.addAxis(axis, side);
    return axis;
}

// attachAxis needs both the series and the axis already in the chart, which is why the series is
// added first.
void attach(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// Draws a dashed horizontal line from the first day to the last at a fixed value. It reads the
// first and last dates, so callers reach it only after returning early on zero days.
QLineSeries* level(const SeasonSeries& s, const QString& name, float value, const QColor& colour) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->append(chartTime(s.dates.front()), value);
    line->append(chartTime(s.dates.back()), value);
    QPen pen(colour, 1.5, Qt::DashLine);
    line->setPen(pen);
    return line;
}

// A daily amount as bars: one third of each day's width, at its place (0, 1 or 2).
QAreaSeries* bars(const SeasonSeries& s, const std::vector<float>& values, int place, const QString& name,
                  const QColor& colour) {
    // Each value becomes four points tracing a rectangle up from zero, and the area fills between
    // that line and the x axis. Place 0 spans 00:00–08:00 UTC of the day, place 1 spans
    // 08:00–16:00 and place 2 spans 16:00–24:00. Negative values are drawn at zero.
    auto* upper = new QLineSeries;
    QList<QPointF> points;
    points.reserve(static_cast<int>(values.size()) * 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double left = static_cast<double>(chartTime(s.dates[i]) - kDay / 2 + place * kDay / 3);
        const double right = left + kDay / 3.0;
        const double v = std::max(0.0f, values[i]);
        points << QPointF(left, 0) << QPointF(left, v) << QPointF(right, v) << QPointF(right, 0);
    }
    upper->replace(points);
    auto* area = new QAreaSeries(upper);
    upper->setParent(area);  // an area series does not own its line
    area->setName(name);
    area->setColor(colour);
    area->setBorderColor(colour.darker(120));
    return area;
}

}  // namespace

// Every chart point uses this noon-UTC time, so each day sits centred between its midnights.
qint64 chartTime(const Date& date) {
    const QDate day(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())));
    return QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
}

int dayAt(const SeasonSeries& s, qreal time) {
    if (s.dates.empty()) return -1;
    const qint64 first = chartTime(s.dates.front());
    // Rounding makes any time within half a day of a noon select that day: the first noon plus 1.4
    // days gives index 1. Times outside the series give -1.
    const auto index = static_cast<long long>(std::llround((time - static_cast<double>(first)) / kDay));
    return index < 0 || index >= static_cast<long long>(s.days()) ? -1 : static_cast<int>(index);
}

std::unique_ptr<QChart> moistureChart(const SeasonSeries& s, char separator) {
    auto chart = newChart(QStringLiteral("Umidità del suolo nella zona delle radici"));
    chart->legend()->setAlignment(Qt::AlignRight);  // long names, one a line
    if (s.days() == 0) return chart;
    auto* x = dateAxis(*chart, s);
    // The axis covers at least wilting point to field capacity, widens to fit every moisture
    // value, then gets one unit of margin rounded outward: 8.3..31.6 becomes 7..33.
    float low = s.wiltingPoint, high = s.fieldCapacity;
    for (const float m : s.moisture) {
        low = std::min(low, m);
        high = std::max(high, m);
    }
    auto* y =
        valueAxis(*chart, QStringLiteral("umidità (% vol.)"), std::floor(low - 1), std::ceil(high + 1), Qt::AlignLeft);

    auto* moisture = new QLineSeries;
    moisture->setName(QStringLiteral("umidità"));
    moisture->setPen(QPen(QColor(31, 95, 148), 2));
    auto* stressed = new QScatterSeries;
    stressed->setName(QStringLiteral("giorni in stress"));
    stressed->setColor(QColor(198, 40, 40));
    stressed->setBorderColor(QColor(198, 40, 40));
    stressed->setMarkerSize(6);
    auto* blocked = new QScatterSeries;
    blocked->setName(QStringLiteral("giorni bloccati"));
    blocked->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    blocked->setColor(QColor(100, 100, 100));
    blocked->setBorderColor(QColor(100, 100, 100));
    blocked->setMarkerSize(8);
    QList<QPointF> line;
    for (std::size_t i = 0; i < s.days(); ++i) {
        const auto t = static_cast<double>(chartTime(s.dates[i]));
        line << QPointF(t, s.moisture[i]);
        if (s.stressed[i]) stressed->append(t, s.moisture[i]);
        // Blocked days sit at the axis minimum, read after applyNiceNumbers, so the squares mark
        // the bottom edge rather than a moisture value.
        if (s.blocked[i]) blocked->append(t, y->min());
    }
    moisture->replace(line);
    // Each legend name carries its level in the user's decimal separator, for example "capacità di
    // campo 31,5".
    attach(*chart,
           level(s, QStringLiteral("capacità di campo ") + number(s.fieldCapacity, separator), s.fieldCapacity,
                 QColor(46, 125, 50)),
           x, y);
    attach(*chart,
           level(s, QStringLiteral("umidità critica ") + number(s.criticalMoisture, separator), s.criticalMoisture,
                 QColor(239, 108, 0)),
           x, y);
    attach(*chart,
           level(s, QStringLiteral("punto di appassimento ") + number(s.wiltingPoint, separator), s.wiltingPoint,
                 QColor(198, 40, 40)),
           x, y);
    attach(*chart, moisture, x, y);
    attach(*chart, stressed, x, y);
    attach(*chart, blocked, x, y);
    return chart;
}

std::unique_ptr<QChart> waterChart(const SeasonSeries& s, char) {
    auto chart = newChart(QStringLiteral("Pioggia e irrigazione del giorno"));
    chart->legend()->setAlignment(Qt::AlignRight);
    if (s.days() == 0) return chart;
    auto* x = dateAxis(*chart, s);
    // high starts at 1, so an all-dry season still gets a 0..1 mm axis; 5% headroom sits above the
    // tallest bar.
    float high = 1;
    for (std::size_t i = 0; i < s.days(); ++i) high = std::max({high, s.rain[i], s.applied[i], s.netAdvice[i]});
    auto* y = valueAxis(*chart, QStringLiteral("mm al giorno"), 0, std::ceil(high * 1.05), Qt::AlignLeft);
    // Places 0, 1 and 2 set a day's three bars side by side: rain, applied, then advised.
    attach(*chart, bars(s, s.rain, 0, QStringLiteral("pioggia"), QColor(61, 143, 209)), x, y);
    attach(*chart, bars(s, s.applied, 1, QStringLiteral("irrigazione effettuata"), QColor(46, 125, 50)), x, y);
    attach(*chart, bars(s, s.netAdvice, 2, QStringLiteral("irrigazione consigliata (netta)"), QColor(239, 108, 0)), x,
           y);
    return chart;
}

std::unique_ptr<QChart> evapotranspirationChart(const SeasonSeries& s, char) {
    auto chart = newChart(QStringLiteral("Evapotraspirazione della coltura"));
    if (s.days() == 0) return chart;
    auto* x = dateAxis(*chart, s);
    float high = 1;
    for (std::size_t i = 0; i < s.days(); ++i) high = std::max({high, s.etm[i], s.etr[i]});
    // Daily values use the left axis and running totals the right one. The right axis is scaled
    // from the last cumulated ETm, with at least 1 mm.
    auto* daily = valueAxis(*chart, QStringLiteral("mm al giorno"), 0, std::ceil(high * 1.1), Qt::AlignLeft);
    auto* total = valueAxis(*chart, QStringLiteral("mm cumulati"), 0,
                            std::ceil(std::max(1.0f, s.etmCumulated.back()) * 1.05), Qt::AlignRight);
    // Each quantity keeps one colour: solid on the daily axis, dashed on the cumulated axis.
    const struct {
        const std::vector<float>* values;
        const char* name;
        QColor colour;
        Qt::PenStyle style;
        QValueAxis* axis;
    } lines[] = {{&s.etm, "ETm", QColor(31, 95, 148), Qt::SolidLine, daily},
                 {&s.etr, "ETr", QColor(198, 40, 40), Qt::SolidLine, daily},
                 {&s.etmCumulated, "ETm cumulata", QColor(31, 95, 148), Qt::DashLine, total},
                 {&s.etrCumulated, "ETr cumulata", QColor(198, 40, 40), Qt::DashLine, total}};
    for (const auto& l : lines) {
        auto* series = new QLineSeries;
        series->setName(QLatin1String(l.name));
        series->setPen(QPen(l.colour, 1.6, l.style));
        QList<QPointF> points;
        for (std::size_t i = 0; i < s.days(); ++i)
            points << QPointF(static_cast<double>(chartTime(s.dates[i])), (*l.values)[i]);
        series->replace(points);
        attach(*chart, series, x, l.axis);
    }
    return chart;
}

QString dayDescription(const SeasonSeries& s, int i, const Locale& locale) {
    // An out-of-range index, such as dayAt's -1, gives an empty string.
    if (i < 0 || i >= static_cast<int>(s.days())) return {};
    const auto k = static_cast<std::size_t>(i);
    const char sep = locale.decimalSeparator;
    QString text = QStringLiteral("<b>%1</b> (giorno %2)<br>").arg(qt(formatDate(s.dates[k], locale))).arg(i + 1);
    text += QStringLiteral("umidità %1%% vol.%2<br>")
                .arg(number(s.moisture[k], sep), s.stressed[k] ? QStringLiteral(", in stress") : QString());
    text += QStringLiteral("pioggia %1 mm, irrigazione effettuata %2 mm, consigliata %3 mm netti<br>")
                .arg(number(s.rain[k], sep), number(s.applied[k], sep), number(s.netAdvice[k], sep));
    text += QStringLiteral("ETm %1 mm, ETr %2 mm").arg(number(s.etm[k], sep), number(s.etr[k], sep));
    // The reason is HTML-escaped because the result is rich text; the other values are numbers or
    // a formatted date.
    if (!s.reasons[k].empty()) text += QStringLiteral("<br><i>%1</i>").arg(qt(s.reasons[k]).toHtmlEscaped());
    return text;
}

}  // namespace tervo::ui
