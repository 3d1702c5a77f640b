// The splash that gives way to the main window once, the about box, and the
// help opened by F1 on the page of the focused control.
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "ui/about_box.h"
#include "ui/resources.h"
#include "ui/splash.h"
#include "ui_support.h"

using namespace tervo;
using testing::Program;

namespace {

// Help pages of our own beside a program folder.
void writeHelpPages(const std::filesystem::path& folder) {
    // create_directories also makes the program folder if it is missing and does nothing for
    // folders that already exist; the pages go into its "help" subfolder, which
    // f1OpensThePageOfTheFocusedControl expects as the help folder.
    std::filesystem::create_directories(folder / "help");
    // Each page's heading carries its name, so 10.html reads "pagina 10" and the browser text
    // shows which page loaded; no 230.html is written, so topic 230 below falls back to
    // index.html.
    for (const char* page : {"index", "10", "210", "640"})
        testing::writeBytes(folder / "help" / (std::string(page) + ".html"),
                            std::string("<html><body><h1>pagina ") + page + "</h1></body></html>");
}

}  // namespace

class SplashHelpTest : public QObject {
    Q_OBJECT
   private slots:
    void initTestCase() {
        // Set once before any test builds a window, so every splash, about box and help below
        // starts under the same Italian default locale.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        ui::loadResources();
    }

    // finished must not come within 2.5 s, then must come within 2 s more, so the splash closes
    // between 2.5 and 4.5 s after showSplash.
    void theSplashClosesAfterThreeSecondsAndOnlyOnce() {
        ui::SplashWindow splash;
        int shown = 0;
        connect(&splash, &ui::SplashWindow::finished, [&] { ++shown; });
        splash.showSplash();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Versione 1.0.5"));
        QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("lblWarning"))->text(),
                 QStringLiteral(" Warning: no resposability of any type for the consequences of using this program"));
        QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("lblProductName"))->text(), QStringLiteral("Curvel"));
        // qWait keeps the event loop turning, so a timer that fired early would already have
        // raised the count.
        QTest::qWait(2500);
        QCOMPARE(shown, 0);
        QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 2000);
        QVERIFY(!splash.isVisible());
        // A later closeSplash after the timer has closed it must not emit finished again; the
        // count stays 1.
        splash.closeSplash();  // a second close shows nothing more
        QCOMPARE(shown, 1);
    }

    void aKeyClosesTheSplashAtOnceAndTheTimerShowsNothingMore() {
        ui::SplashWindow splash;
        int shown = 0;
        connect(&splash, &ui::SplashWindow::finished, [&] { ++shown; });
        splash.showSplash();
        // Shift alone types no character and leaves the splash open; the A key closes it before
        // keyClick returns.
        QTest::keyClick(&splash, Qt::Key_Shift);  // not a character
        QCOMPARE(shown, 0);
        QTest::keyClick(&splash, Qt::Key_A);
        QCOMPARE(shown, 1);
        // 3.3 s outlasts the three-second timer, so a second finished would show up here if the
        // key had not settled it.
        QTest::qWait(3300);
        QCOMPARE(shown, 1);
    }

    void aClickOnTheCreditsOrTheNameClosesItElsewhereNothing() {
        // Each round builds a fresh splash; Label6 and lblVersion are clicked first every time and
        // must leave it open, then the target alone must close it.
        for (const char* target : {"lblProductName", "Frame1", "Label2"}) {
            ui::SplashWindow splash;
            int shown = 0;
            connect(&splash, &ui::SplashWindow::finished, [&] { ++shown; });
            splash.showSplash();
            QTest::mouseClick(splash.findChild<QLabel*>(QStringLiteral("Label6")), Qt::LeftButton);
            QTest::mouseClick(splash.findChild<QLabel*>(QStringLiteral("lblVersion")), Qt::LeftButton);
            QCOMPARE(shown, 0);
            QTest::mouseClick(splash.findChild<QWidget*>(QLatin1String(target)), Qt::LeftButton);
            QCOMPARE(shown, 1);
        }
    }

    void theAboutBoxSaysWhatAndWhichVersionAndComesToTheFront() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.action("about")->trigger();
        QWidget* box = program.window->aboutBox();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("A proposito di Rivolo"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Versione 1.0.5"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("lblDisclaimer"))->text(),
                 QStringLiteral("Warning: no resposability of any type for the consequences of using this program"));
        auto* ok = box->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QVERIFY(ok->isDefault());
        program.action("about")->trigger();
        // A second trigger while the box is open gives back the same widget instead of a second
        // box.
        QCOMPARE(program.window->aboutBox(), box);  // the same box, brought to the front
        QTest::keyClick(box, Qt::Key_Escape);       // Esc closes it like "OK"
        // QTRY waits while the event loop finishes the close; aboutBox() then reads null through
        // its QPointer.
        QTRY_VERIFY(!program.window->aboutBox());
        program.action("about")->trigger();
        QTest::mouseClick(program.window->aboutBox()->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QTRY_VERIFY(!program.window->aboutBox());
    }

    void f1OpensThePageOfTheFocusedControl() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        writeHelpPages(dir.path());
        Program program(dir.path());
        QCOMPARE(program.window->help().folder(), QString::fromStdString((dir.path() / "help/").string()));
        // The help action stays disabled; the help is reached through F1, which calls
        // showContextHelp.
        QVERIFY(!program.action("help")->isEnabled());  // F1 is the way in

        // The window is activated first so that setFocus on the grid can take effect; QTRY waits
        // for the platform to hand over focus.
        program.window->activateWindow();
        program.grid(TableId::Daily)->setFocus();
        QTRY_VERIFY(program.grid(TableId::Daily)->hasFocus());
        program.window->showContextHelp();  // what F1 runs
        // The daily grid carries help number 10, so its page is 10.html.
        QCOMPARE(program.window->help().shownPage(), QStringLiteral("10.html"));
        auto* browser = program.window->help().window()->findChild<QTextBrowser*>();
        QVERIFY(browser->toPlainText().contains(QStringLiteral("pagina 10")));

        // the about box has its own page; a number without a page shows the contents
        program.window->help().showTopic(640);
        QCOMPARE(program.window->help().shownPage(), QStringLiteral("640.html"));
        program.window->help().showTopic(230);
        QCOMPARE(program.window->help().shownPage(), QStringLiteral("index.html"));

        // closing the main window closes the help
        QVERIFY(program.window->close());
        QTRY_VERIFY(!program.window->help().window());
    }

    // No pages are written here, so the help folder holds nothing and the browser shows "Guida non
    // trovata" instead.
    void withoutPagesTheHelpSaysWhereItLooked() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.window->help().showHelpContents();
        auto* browser = program.window->help().window()->findChild<QTextBrowser*>();
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Guida non trovata")));
        program.window->help().closeHelp();
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot in declaration order,
// initTestCase first.
QTEST_MAIN(SplashHelpTest)
#include "splash_help_test.moc"
