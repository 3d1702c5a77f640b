/*
 * Thin wrappers over Qt's static file dialogs, which return an empty string when cancelled.
 */
#include "ui/file_chooser.h"

#include <QFileDialog>

namespace tervo::ui {

QString QtFileChooser::openFileName(QWidget* parent, const QString& title, const QString& initial,
                                    const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, initial, filter);
}

QString QtFileChooser::saveFileName(QWidget* parent, const QString& title, const QString& initial,
                                    const QString& filter) {
    // The dialog does not ask about overwriting: an existing file comes back without confirmation.
    return QFileDialog::getSaveFileName(parent, title, initial, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

}  // namespace tervo::ui
