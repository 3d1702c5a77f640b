#pragma once
// The "Grafico" tab: the season's three charts, drawn again after every
// balance (when the tab is next shown, if it is hidden, so that a balance is
// not slowed by charts nobody sees); before the first one, a line that says
// how to get them. Resting the
// pointer on a day shows its values and the reason of its advice.

#include <QChartView>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <array>

#include "core/document.h"
#include "core/season_series.h"

namespace tervo::ui {

class ChartPanel : public QStackedWidget, private DocumentListener {
    Q_OBJECT
   public:
    explicit ChartPanel(SimulationDocument& doc, QWidget* parent = nullptr);
    ~ChartPanel() override;

    // Draws the charts of the document's last balance (or the hint).
    void redraw();
    bool showingCharts() const { return currentIndex() == 1; }
    const SeasonSeries& series() const { return series_; }
    QChart* chart(int which) const { return views_[static_cast<std::size_t>(which)]->chart(); }

   protected:
    void showEvent(QShowEvent* event) override;

   private:
    void documentChanged(const Change& change) override;
    void connectHover(QChart* chart);

    SimulationDocument& doc_;
    SeasonSeries series_;
    QLabel* hint_ = nullptr;
    std::array<QChartView*, 3> views_{};
    QTimer pending_;
    bool stale_ = false;  // a balance came while the tab was hidden
};

}  // namespace tervo::ui
