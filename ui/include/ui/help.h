#pragma once
// The help: Italian HTML pages beside the program, one per help number, shown
// in a help window. F1 opens the page of the focused control's number, else
// the window's, else the contents.

#include <QPointer>
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace tervo::ui {

class Help {
   public:
    // bindHelp: remembers the window and where the pages are.
    void bindHelp(QWidget* owner, const std::string& programDirectory);
    const QString& folder() const { return folder_; }

    void showHelpContents() { showTopic(0); }
    // The page of a help number; the contents when there is none.
    void showTopic(int helpNumber);
    // The help window the program opened closes.
    void closeHelp();

    // The help number of a widget: its own, else its nearest parent's.
    static int helpNumberOf(const QWidget* widget);
    // The help window while it is open.
    QWidget* window() const { return window_; }
    QString shownPage() const;

   private:
    QPointer<QWidget> owner_;
    QPointer<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
    QString folder_;
    std::string programDirectory_;
};

}  // namespace tervo::ui
