#pragma once
// The open and save file dialogs of the window, behind an interface so that
// tests can answer them.

#include <QString>
#include <QWidget>

namespace tervo::ui {

class FileChooser {
   public:
    virtual ~FileChooser() = default;
    // The chosen file, or an empty text when the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& initial,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& initial,
                                 const QString& filter) = 0;
};

// Qt's own dialogs. The save dialog asks nothing about an existing file: the
// program asks its own question.
class QtFileChooser : public FileChooser {
   public:
    QString openFileName(QWidget* parent, const QString& title, const QString& initial, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& initial, const QString& filter) override;
};

}  // namespace tervo::ui
