/*
 * Produces the season report as a PDF: a summary page built as HTML, a page with the three season
 * charts, then pages of the daily table. writeSeasonReport refuses when the balance has not been
 * computed, renders through a Report into an in-memory buffer, and only then hands the bytes to
 * writeReplacing. Report::print drives the page sequence and sets page_, body_ and pages_ before
 * any drawing. footer, drawChart and dailyPage draw through painter_, which is set only inside
 * print. All positions are device pixels at the writer's resolution.
 */
#include "ui/season_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>
#include <memory>

#include "core/balance.h"
#include "core/season_series.h"
#include "io/safe_write.h"
#include "io/settings_files.h"
#include "ui/qt_text.h"
#include "ui/season_charts.h"

namespace tervo::ui {

namespace {

// The daily table: the columns printed, with the reason of the advice last.
struct Column {
    const char* heading;
    int cell;      // column of the daily table, or -1 for the reason
    double width;  // share of the line
};
// The widths are fractions of the body width and add up to exactly 1, so the reason column takes
// the 0.415 left by the eleven data columns.
const Column kColumns[] = {{"Data", ColDate, 0.09},
                           {"Pioggia", ColRain, 0.055},
                           {"Tmin", ColTMin, 0.045},
                           {"Tmax", ColTMax, 0.045},
                           {"ETp", ColEtp, 0.04},
                           {"ETm", ColEtm, 0.04},
                           {"ETr", ColEtr, 0.04},
                           {"% vol.", ColMoisture, 0.05},
                           {"Irr. netta", ColNetIrrigation, 0.05},
                           {"Consiglio irriguo", ColIrrigationAdvice, 0.065},
                           {"Percola- zione", ColPercolation, 0.065},
                           {"Motivo del consiglio", -1, 0.415}};

// Rounds to one decimal before formatting, so 12.34 prints as 12.3 with the locale's separator,
// followed by " mm".
QString mm(float value, const Locale& locale) {
    return qt(generalNumberText(static_cast<float>(std::round(static_cast<double>(value) * 10) / 10),
                                locale.decimalSeparator)) +
           QStringLiteral(" mm");
}

QString escaped(const std::string& text) {
    return qt(text).toHtmlEscaped();
}

// The first page: what was simulated and what came of it.
QString summaryHtml(const SimulationDocument& doc, const SeasonSeries& series) {
    const Locale& locale = doc.locale();
    const SeasonTotals t = seasonTotals(doc, series);
    QString html = QStringLiteral("<html><body style='font-family: sans-serif; font-size: 10pt'>");
    html += QStringLiteral("<h1 style='color:#1f5f94'>Rivolo – relazione della stagione</h1>");
    // Only the file's base name is shown, and only when the document has a file name.
    if (!doc.fileName().empty())
        html += QStringLiteral("<p>Stagione: <b>%1</b></p>")
                    .arg(escaped(QFileInfo(qt(doc.fileName())).fileName().toStdString()));
    if (!series.dates.empty())
        html += QStringLiteral("<p>Dal %1 al %2: %3 giorni.</p>")
                    .arg(qt(formatDate(series.dates.front(), locale)), qt(formatDate(series.dates.back(), locale)))
                    .arg(t.days);

    html += QStringLiteral("<h2>Coltura: %1</h2><table border='1' cellspacing='0' cellpadding='3'>")
                .arg(escaped(doc.cropName()));
    // Rows are numbered from 1 to kPlantRows inclusive, as PlantTable::label and plant().value
    // take them.
    for (int row = 1; row <= kPlantRows; ++row)
        html += QStringLiteral("<tr><td>%1</td><td align='right'>%2</td></tr>")
                    .arg(escaped(PlantTable::label(row)), escaped(doc.plant().value(row)));
    html += QStringLiteral("</table>");

    html += QStringLiteral(
                "<h2>Suolo</h2><p>Capacità di campo %1 % vol., punto di appassimento %2 % vol.; "
                "umidità critica %3 % vol.</p>")
                .arg(escaped(doc.soil().value(SoilFieldCapacity)), escaped(doc.soil().value(SoilWiltingPoint)),
                     qt(generalNumberText(doc.criticalMoisture(), locale.decimalSeparator)));

    const auto method = doc.irrigationMethods()[static_cast<std::size_t>(doc.methodIndex())];
    html +=
        QStringLiteral("<h2>Tecnica irrigua</h2><p>Strategia: <b>%1</b> (%2). ")
            .arg(escaped(strategyDescription(doc)),
                 doc.scope() == Scope::WholeCycle ? QStringLiteral("intero ciclo") : QStringLiteral("per fenofasi"));
    const std::string& first = doc.firstIrrigationDay();
    // An empty value, or a day of 1 or less, means no restriction; "15" prints as "dal giorno 15".
    html += first.empty() || toNumber(first) <= 1
                ? QStringLiteral("Irrigazione consentita dal primo giorno. ")
                : QStringLiteral("Irrigazione consentita dal giorno %1. ").arg(escaped(first));
    html += QStringLiteral("Profondità massima di irrigazione %1 m. Metodo irriguo: %2.</p>")
                .arg(escaped(doc.maxIrrigationDepth()), escaped(methodCaption(method, locale.decimalSeparator)));
    if (doc.scope() == Scope::PerPhase) {
        html += QStringLiteral(
            "<table border='1' cellspacing='0' cellpadding='3'><tr><th>Fenofase</th><th>fino a "
            "GDD</th><th>% acqua utile min</th><th>% acqua utile max</th></tr>");
        // phaseValues is read at indices 1..kPhaseRows. The last phase ends at harvest, so its GDD
        // cell reads "raccolta" instead of a number.
        for (int k = 1; k <= kPhaseRows; ++k) {
            const PhaseValues& p = doc.phaseValues()[static_cast<std::size_t>(k)];
            html += QStringLiteral(
                        "<tr><td>%1</td><td align='right'>%2</td><td align='right'>%3</td>"
                        "<td align='right'>%4</td></tr>")
                        .arg(k)
                        .arg(k == kPhaseRows ? QStringLiteral("raccolta")
                                             : qt(generalNumberText(p.gddEnd, locale.decimalSeparator)),
                             qt(generalNumberText(p.availableWaterMin, locale.decimalSeparator)),
                             qt(generalNumberText(p.availableWaterMax, locale.decimalSeparator)));
        }
        html += QStringLiteral("</table>");
    }

    html += QStringLiteral("<h2>Totali della stagione</h2><table border='1' cellspacing='0' cellpadding='3'>");
    const struct {
        QString label;
        QString value;
    } rows[] = {
        {QStringLiteral("Pioggia"), mm(t.rain, locale)},
        {QStringLiteral("Evapotraspirazione potenziale (ETp)"), mm(t.etp, locale)},
        {QStringLiteral("Evapotraspirazione massima della coltura (ETm)"), mm(t.etm, locale)},
        {QStringLiteral("Evapotraspirazione reale (ETr)"), mm(t.etr, locale)},
        {QStringLiteral("Irrigazione consigliata"), QStringLiteral("%1 netti, %2 lordi, in %3 interventi")
                                                        .arg(mm(t.advisedNet, locale), mm(t.advisedGross, locale))
                                                        .arg(t.irrigationsAdvised)},
        {QStringLiteral("Irrigazione effettuata"),
         QStringLiteral("%1 lordi, in %2 interventi").arg(mm(t.applied, locale)).arg(t.irrigationsApplied)},
        {QStringLiteral("Percolazione"), mm(t.percolation, locale)},
        {QStringLiteral("Giorni in stress"), QString::number(t.stressedDays)},
        {QStringLiteral("Giorni in cui non si poteva irrigare"), QString::number(t.blockedDays)},
        {QStringLiteral("Perdita di produzione"), qt(yieldLossText(doc)) + QStringLiteral(" %")},
    };
    // Labels are fixed text; values are escaped because the yield-loss text comes from the
    // document.
    for (const auto& r : rows)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(r.label, r.value.toHtmlEscaped());
    html += QStringLiteral("</table><p><b>%1</b></p></body></html>").arg(escaped(doc.resultMessage()));
    return html;
}

class Report {
   public:
    // Only references are kept, so doc and writer must outlive the Report.
    Report(const SimulationDocument& doc, QPdfWriter& writer) : doc_(doc), writer_(writer) {}

    void print(const SeasonSeries& series) {
        QPainter painter(&writer_);
        painter_ = &painter;
        // The printable area in device pixels, moved to the origin because the painter draws
        // relative to the printable area.
        page_ = writer_.pageLayout().paintRectPixels(writer_.resolution());
        page_.moveTo(0, 0);
        body_ = page_.adjusted(0, 0, 0, -lineHeight(8) * 2);  // room for the page number
        const int daysPerPage = dailyRowsPerPage();
        // Two pages (summary and charts) plus the daily pages, rounded up: 100 days at 36 a page
        // gives 2 + 3 = 5.
        pages_ = 2 + (static_cast<int>(series.days()) + daysPerPage - 1) / daysPerPage;

        // 1: the season, its technique and its totals
        QTextDocument text;
        text.documentLayout()->setPaintDevice(&writer_);  // points of the page, not of the screen
        text.setDefaultFont(font(10));
        // Setting the page size makes the HTML wrap to the body width.
        text.setPageSize(body_.size());
        text.setHtml(summaryHtml(doc_, series));
        text.drawContents(painter_, body_);
        footer();

        // 2: the charts
        writer_.newPage();
        ++page_number_;
        const char separator = doc_.locale().decimalSeparator;
        std::unique_ptr<QChart> charts[3] = {moistureChart(series, separator), waterChart(series, separator),
                                             evapotranspirationChart(series, separator)};
        // Each chart gets a third of the body height, minus a 20-pixel gap below it.
        const double height = body_.height() / 3.0;
        for (int i = 0; i < 3; ++i) drawChart(std::move(charts[i]), QRectF(0, i * height, body_.width(), height - 20));
        footer();

        // 3 on: the days
        for (std::size_t first = 0; first < series.days(); first += static_cast<std::size_t>(daysPerPage)) {
            writer_.newPage();
            ++page_number_;
            dailyPage(series, first, std::min(series.days(), first + static_cast<std::size_t>(daysPerPage)));
            footer();
        }
        // The painter is destroyed at the end of this function, so the pointer is cleared.
        painter_ = nullptr;
    }

    int pages() const { return pages_; }

   private:
    QFont font(double points, bool bold = false) const {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    // Height of a line of text of that size, in device pixels, independent of the fonts installed.
    int lineHeight(double points) const { return static_cast<int>(points / 72.0 * writer_.resolution() * 1.35); }
    int dailyRowHeight() const { return lineHeight(7) * 2; }  // two lines: room for the reason
    int dailyRowsPerPage() const {
        const QRect page = writer_.pageLayout().paintRectPixels(writer_.resolution());
        const int body = page.height() - lineHeight(8) * 2;
        // Computed from the writer rather than body_, so it works before print sets body_. The
        // body, minus the title block and the heading row, is divided by the row height. On A4
        // with 15 mm margins at 300 dpi this is about (3063 − 112 − 78) / 78 = 36 days.
        return (body - lineHeight(10) * 2 - dailyRowHeight()) / dailyRowHeight();
    }

    void drawChart(std::unique_ptr<QChart> chart, const QRectF& target) {
        QGraphicsScene scene;
        // The chart is laid out at a fixed width of 1000 with the target's aspect ratio, then
        // scaled into the target, so text and markers keep their proportions at any resolution.
        const QSizeF size(1000, 1000 * target.height() / target.width());
        chart->resize(size);
        scene.addItem(chart.get());
        scene.render(painter_, target, QRectF(QPointF(0, 0), size));
        // Removing the item before the scene is destroyed stops the scene from deleting the chart;
        // the unique_ptr deletes it instead.
        scene.removeItem(chart.get());
    }

    void footer() {
        painter_->setFont(font(8));
        painter_->setPen(Qt::darkGray);
        // The footer line sits at the bottom of the page, in the room that body_ leaves free.
        const QRect line(0, page_.height() - lineHeight(8), page_.width(), lineHeight(8));
        painter_->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Rivolo – ") + qt(doc_.cropName()));
        painter_->drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("pagina %1 di %2").arg(page_number_).arg(pages_));
        // The pen goes back to black for later text and table lines.
        painter_->setPen(Qt::black);
    }

    void dailyPage(const SeasonSeries& series, std::size_t first, std::size_t last) {
        painter_->setFont(font(10, true));
        painter_->drawText(QRect(0, 0, body_.width(), lineHeight(10) * 2), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Dati giornalieri e motivo del consiglio"));
        int y = lineHeight(10) * 2;
        const int row = dailyRowHeight();
        // Draws one row across all columns at y, then moves y down by one row; textOf supplies
        // each column's text.
        auto cells = [&](auto textOf, bool heading) {
            painter_->setFont(font(7, heading));
            double x = 0;
            for (const Column& c : kColumns) {
                const double w = c.width * body_.width();
                const QRectF box(x + 2, y, w - 4, row);
                // headings centred and wrapped; dates and reasons from the left, numbers from the right
                const Qt::Alignment side = heading                           ? Qt::AlignHCenter
                                           : c.cell < 0 || c.cell == ColDate ? Qt::AlignLeft
                                                                             : Qt::AlignRight;
                QTextOption option(side | Qt::AlignVCenter);
                option.setWrapMode(QTextOption::WordWrap);
                QString text = textOf(c);
                if (c.cell < 0 && !heading) {
                    // two lines at most
                    const QFontMetricsF metrics(painter_->font(), painter_->device());
                    // Elides to about 1.9 column widths of text, which with word wrap fits the
                    // two-line row.
                    text = metrics.elidedText(text, Qt::ElideRight, (w - 4) * 1.9);
                }
                painter_->drawText(box, text, option);
                x += w;
            }
            painter_->drawLine(QPointF(0, y + row), QPointF(body_.width(), y + row));
            y += row;
        };
        cells([](const Column& c) { return QString::fromUtf8(c.heading); }, true);
        for (std::size_t i = first; i < last; ++i) {
            // Daily table rows are 1-based, so series index i is day i + 1.
            const int day = static_cast<int>(i) + 1;
            cells(
                [&](const Column& c) {
                    return c.cell < 0 ? qt(series.reasons[i]) : qt(doc_.daily().cell(day, c.cell));
                },
                false);
        }
    }

    const SimulationDocument& doc_;
    QPdfWriter& writer_;
    QPainter* painter_ = nullptr;
    QRect page_, body_;
    int pages_ = 0;
    // Starts at 1 for the summary page; print increments it before each later page.
    int page_number_ = 1;
};

}  // namespace

bool writeSeasonReport(const SimulationDocument& doc, const std::string& path, std::string& error) {
    const SeasonSeries series = seasonSeries(doc);
    // Nothing is drawn when the balance has not been computed.
    if (!series.computed) {
        error = "Occorre calcolare il bilancio prima di esportare la relazione";
        return false;
    }
    // drawn in memory, then written as every file of the program is
    QByteArray bytes;
    {
        // The inner block destroys the writer and buffer before bytes is read, so the PDF is
        // complete when it is written.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Rivolo – relazione della stagione"));
        writer.setCreator(QStringLiteral("Rivolo"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // Every pixel size in Report derives from this resolution.
        writer.setResolution(300);
        Report report(doc, writer);
        report.print(series);
    }
    FileError fileError;
    if (!writeReplacing(path, bytes.toStdString(), fileError)) {
        // The message carries the target path together with the reason reported by writeReplacing.
        error = writeErrorMessage(FileError{path, 0, fileError.reason});
        return false;
    }
    return true;
}

}  // namespace tervo::ui
