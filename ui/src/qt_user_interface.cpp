/*
 * Provides message and question dialogs on QMessageBox with Italian button labels, and a busy
 * pointer through the application's override cursor. Each dialog first creates a NormalPointer, so
 * a wait cursor pushed by setBusy shows as an arrow while the modal box is open and comes back on
 * return. setBusy nests calls: only the first busy call pushes the wait cursor, and only the
 * matching last release pops it.
 */
#include "ui/qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/qt_text.h"

namespace tervo::ui {

namespace {

// A message box is never shown under the busy pointer.
class NormalPointer {
   public:
    // Any override cursor counts as busy; an arrow is pushed on top of it, and the destructor pops
    // only that arrow.
    NormalPointer() : busy_(QApplication::overrideCursor() != nullptr) {
        if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer() {
        if (busy_) QApplication::restoreOverrideCursor();
    }

   private:
    bool busy_;
};

}  // namespace

void QtUserInterface::showMessage(const std::string& prompt, const std::string& title) {
    NormalPointer pointer;
    QMessageBox box(QMessageBox::NoIcon, qt(title), promptText(prompt), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtUserInterface::askYesNo(const std::string& prompt, const std::string& title) {
    NormalPointer pointer;
    QMessageBox box(QMessageBox::NoIcon, qt(title), promptText(prompt), QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sì"));
    box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    return box.exec() == QMessageBox::Yes;
}

Answer QtUserInterface::askYesNoCancel(const std::string& prompt, const std::string& title) {
    NormalPointer pointer;
    QMessageBox box(QMessageBox::NoIcon, qt(title), promptText(prompt),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sì"));
    box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annulla"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    // Escape maps to Cancel, and so does any result other than Yes or No.
    return answer == QMessageBox::Yes ? Answer::Yes : answer == QMessageBox::No ? Answer::No : Answer::Cancel;
}

void QtUserInterface::setBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace tervo::ui
