/*
 * Shows the season charts as the second page of a stacked widget, with a hint label as the first
 * page while no balance exists. The panel listens to the document and reacts only to changes that
 * touch results. While it is visible, it batches them through a zero-interval single-shot timer.
 * While it is hidden, it marks itself stale and redraws on the next show. Each redraw rebuilds the
 * series, swaps new charts into the three views and hooks tooltips to their hover signals.
 */
#include "ui/chart_panel.h"

#include <QAreaSeries>
#include <QCursor>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>
#include <QXYSeries>

#include "ui/season_charts.h"

namespace tervo::ui {

// The hint must be added first and the scroll area second, because redraw selects index 0 for the
// hint and index 1 for the charts.
ChartPanel::ChartPanel(SimulationDocument& doc, QWidget* parent) : QStackedWidget(parent), doc_(doc) {
    setObjectName(QStringLiteral("grafico"));
    hint_ = new QLabel(QStringLiteral("Calcolare il bilancio (\"calcolo bilancio\") per vedere qui i grafici della "
                                      "stagione."),
                       this);
    hint_->setObjectName(QStringLiteral("graficoSuggerimento"));
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    addWidget(hint_);

    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("graficoScroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The page gets no parent here; setWidget below reparents it, and the scroll area then owns
    // it.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const char* const names[3] = {"graficoUmidita", "graficoAcqua", "graficoEvapotraspirazione"};
    const char* const titles[3] = {"Grafico dell'umidità del suolo", "Grafico di pioggia e irrigazione",
                                   "Grafico dell'evapotraspirazione"};
    for (int i = 0; i < 3; ++i) {
        auto* view = new QChartView(page);
        view->setObjectName(QLatin1String(names[i]));
        view->setAccessibleName(QString::fromUtf8(titles[i]));
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(260);
        layout->addWidget(view);
        // The views keep the order of names and titles: moisture, water, then evapotranspiration,
        // the same order as the charts built in redraw.
        views_[static_cast<std::size_t>(i)] = view;
    }
    area->setWidget(page);
    addWidget(area);

    // a balance announces several changes: one drawing when they are all in
    pending_.setSingleShot(true);
    // Restarting the single-shot timer on each announcement means it fires once, after the event
    // loop has handled everything queued.
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &ChartPanel::redraw);
    // The listener registration is undone in the destructor; the document would otherwise keep a
    // reference to a destroyed panel.
    doc_.addListener(*this);
    redraw();
}

ChartPanel::~ChartPanel() {
    doc_.removeListener(*this);
}

void ChartPanel::documentChanged(const Change& change) {
    // Only three changes count: daily cells whose column range covers ColMoisture, a reset of the
    // daily table, and a new result message. An edit to daily columns that all lie before
    // ColMoisture is ignored.
    const bool results = (change.kind == Change::Kind::Cells && change.table == TableId::Daily &&
                          change.range.firstColumn <= ColMoisture && change.range.lastColumn >= ColMoisture) ||
                         (change.kind == Change::Kind::Reset && change.table == TableId::Daily) ||
                         (change.kind == Change::Kind::Scalar && change.scalar == Scalar::ResultMessage);
    if (!results) return;
    if (isVisible())
        pending_.start();
    else
        stale_ = true;
}

void ChartPanel::showEvent(QShowEvent* event) {
    QStackedWidget::showEvent(event);
    if (stale_) redraw();
}

void ChartPanel::redraw() {
    stale_ = false;
    // series_ is kept as a member because the hover lambdas read it later, when the tooltip is
    // shown.
    series_ = seasonSeries(doc_);
    // Without a computed balance, or with zero days, the hint page is shown. The old charts stay
    // in their views but are not visible.
    if (!series_.computed || series_.days() == 0) {
        setCurrentIndex(0);
        return;
    }
    const char separator = doc_.locale().decimalSeparator;
    std::unique_ptr<QChart> charts[3] = {moistureChart(series_, separator), waterChart(series_, separator),
                                         evapotranspirationChart(series_, separator)};
    for (std::size_t i = 0; i < 3; ++i) {
        // The old chart is deleted only after the view holds the new one. QChart owns its series,
        // so the hover connections made to the old series go with it.
        QChart* old = views_[i]->chart();
        views_[i]->setChart(charts[i].release());  // the view owns it now
        delete old;
        connectHover(views_[i]->chart());
    }
    setCurrentIndex(1);
}

void ChartPanel::connectHover(QChart* chart) {
    // The hovered point's x is a time on the date axis. dayAt turns it into the nearest day index,
    // and state false hides the tooltip when the pointer leaves.
    auto show = [this](const QPointF& point, bool state) {
        if (!state) return QToolTip::hideText();
        QToolTip::showText(QCursor::pos(), dayDescription(series_, dayAt(series_, point.x()), doc_.locale()), this);
    };
    // Line-type series and area series both get the tooltip; series of any other kind get no hover
    // connection.
    for (QAbstractSeries* series : chart->series()) {
        if (auto* xy = qobject_cast<QXYSeries*>(series))
            connect(xy, &QXYSeries::hovered, this, show);
        else if (auto* area = qobject_cast<QAreaSeries*>(series))
            connect(area, &QAreaSeries::hovered, this, show);
    }
}

}  // namespace tervo::ui
