#pragma once
// frmAbout, "A proposito di Rivolo": the product, its makers, the version,
// the disclaimer and a description of the program. "OK" closes it (Enter or
// Esc as well).

#include <QDialog>

namespace tervo::ui {

class AboutBox : public QDialog {
    Q_OBJECT
   public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace tervo::ui
