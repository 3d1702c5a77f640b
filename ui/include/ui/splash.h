#pragma once
// frmSplash: the first window of the program. It gives way to the main
// window after three seconds, on a character key, or on a click on the
// credits or on the product name; clicks elsewhere do nothing. It closes
// once, and tells it once.

#include <QTimer>
#include <QWidget>

namespace tervo::ui {

class SplashWindow : public QWidget {
    Q_OBJECT
   public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Shows the splash and starts its timer (3000 ms).
    void showSplash();
    // Closes the splash and announces it, the first time only.
    void closeSplash();
    bool closedOnce() const { return closed_; }

   signals:
    // The splash has closed: the main window may be shown.
    void finished();

   protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    QTimer timer_;
    bool closed_ = false;
};

}  // namespace tervo::ui
