/*
 * Shows numbered help pages, kept in a folder beside the program, in one shared top-level window
 * that has a contents button, a back button and a text browser. bindHelp must run first: it stores
 * the program directory that showTopic resolves pages against, and the folder named in the
 * not-found message. helpNumberOf picks the number for a widget. showTopic builds the window on
 * first use, loads the page and brings the window to the front. shownPage and closeHelp report on
 * that window and close it.
 */
#include "ui/help.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/startup.h"
#include "ui/qt_text.h"

namespace tervo::ui {

void Help::bindHelp(QWidget* owner, const std::string& programDirectory) {
    owner_ = owner;
    programDirectory_ = programDirectory;
    // The folder is kept only so the not-found message can name it; pages are resolved from the
    // program directory on each call.
    folder_ = qt(helpFolder(programDirectory));
}

// Walks from the widget up through its parents and returns the first positive "helpNumber"
// property. A widget without the property reads as 0, so the search goes on. The result is 0 when
// no ancestor has a number or the widget is null.
int Help::helpNumberOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const int number = widget->property("helpNumber").toInt();
        if (number > 0) return number;
    }
    return 0;
}

void Help::showTopic(int helpNumber) {
    QString page = qt(helpPage(programDirectory_, helpNumber));
    // An unknown number falls back to page 0. If page 0 is missing too, the message below is shown
    // instead of a page.
    if (!QFileInfo::exists(page)) page = qt(helpPage(programDirectory_, 0));
    if (!window_) {
        auto* window = new QWidget(nullptr, Qt::Window);
        window->setObjectName(QStringLiteral("helpWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Guida di Rivolo"));
        auto* layout = new QVBoxLayout(window);
        auto* buttons = new QHBoxLayout;
        auto* contents = new QPushButton(QStringLiteral("Indice"), window);
        contents->setObjectName(QStringLiteral("helpContents"));
        auto* back = new QPushButton(QStringLiteral("Indietro"), window);
        back->setObjectName(QStringLiteral("helpBack"));
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        browser_ = new QTextBrowser(window);
        browser_->setObjectName(QStringLiteral("helpBrowser"));
        browser_->setAccessibleName(QStringLiteral("Pagina della guida"));
        browser_->setOpenExternalLinks(true);
        layout->addWidget(browser_);
        // "Indice" returns the browser to the first page it was given, and "Indietro" steps back
        // through its history.
        QObject::connect(contents, &QPushButton::clicked, browser_, &QTextBrowser::home);
        QObject::connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        // The back button is enabled only while the browser has a page to go back to.
        QObject::connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        window->resize(820, 640);
        window_ = window;
    }
    if (QFileInfo::exists(page)) {
        browser_->setSource(QUrl::fromLocalFile(page));
    } else {
        // the pages are missing: say where they were looked for
        browser_->setHtml(
            QStringLiteral("<h2>Guida non trovata</h2><p>Le pagine della guida non si trovano in <code>") +
            folder_.toHtmlEscaped() + QStringLiteral("</code>.</p>"));
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

QString Help::shownPage() const {
    // Gives only the file name part of the browser's local source path, or an empty string while
    // no window exists.
    return browser_ && window_ ? QFileInfo(browser_->source().toLocalFile()).fileName() : QString();
}

void Help::closeHelp() {
    if (window_) window_->close();
}

}  // namespace tervo::ui
