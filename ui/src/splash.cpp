/*
 * Builds a frameless startup window holding the product name, description, two logos, a boxed
 * credits panel, and platform, version and warning lines. showSplash sizes and centres it and
 * starts a three-second single-shot timer. A printable key, a mouse press on the product name or
 * on Frame1, or the timeout all lead to closeSplash, which hides the window and emits finished at
 * most once.
 */
#include "ui/splash.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSvgWidget>
#include <QVBoxLayout>

#include "core/startup.h"
#include "ui/credits.h"
#include "ui/qt_text.h"

namespace tervo::ui {

namespace {

// Word wrap is on by default, so a caller that needs a single line must turn it off.
QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

// The logo is fixed to a side × side square, so the layout never stretches it.
QSvgWidget* logo(const char* name, int side, QWidget* parent) {
    auto* picture = new QSvgWidget(QStringLiteral(":/icons/rivolo.svg"), parent);
    picture->setObjectName(QLatin1String(name));
    picture->setFixedSize(side, side);
    picture->setAccessibleName(QStringLiteral("Logo di Rivolo"));
    return picture;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Rivolo"));
    // Closing does not delete the window, so the object and its timer stay alive after the splash
    // is hidden.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* outer = new QVBoxLayout(this);
    auto* page = new QFrame(this);
    page->setFrameShape(QFrame::Box);
    outer->addWidget(page);
    auto* layout = new QGridLayout(page);

    layout->addWidget(logo("imgLogo", 72, page), 0, 0, 2, 1, Qt::AlignTop);
    QLabel* product = label("lblProductName", kProductName, page);
    QFont big = product->font();
    // Scales the inherited size, so a 9-point font becomes 23.4 points.
    big.setPointSizeF(big.pointSizeF() * 2.6);
    big.setBold(true);
    product->setFont(big);
    product->setStyleSheet(QStringLiteral("color: #00207a;"));  // dark blue
    // Undoes the wrap set by label() so the name stays on one line.
    product->setWordWrap(false);
    product->installEventFilter(this);
    layout->addWidget(product, 0, 1);
    layout->addWidget(label("Label6", kDescription, page), 1, 1);
    layout->addWidget(logo("Image1", 48, page), 0, 2, Qt::AlignTop | Qt::AlignRight);

    // the credits, in Frame2 inside Frame1: a click on them closes the splash
    auto* frame1 = new QFrame(page);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setFrameShape(QFrame::StyledPanel);
    frame1->installEventFilter(this);
    auto* inside = new QVBoxLayout(frame1);
    inside->addWidget(label("LblTitle", kMakers, frame1));
    QLabel* secondLine = label("LblTitle1", {}, frame1);  // the makers' name fits one line
    secondLine->hide();
    inside->addWidget(secondLine);
    inside->addWidget(label("lblCompanyProduct", kContributors, frame1));
    auto* frame2 = new QFrame(frame1);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* credits = new QGridLayout(frame2);
    const struct {
        const char* heading;
        const char* headingText;
        const char* names;
    } rows[] = {{"Label1", "Sviluppo:", "Label2"},
                {"Label4", "Programmazione:", "Label3"},
                {"Label9", "Collaboratori:", "Label5"},
                {"LblCollaboratori", "Borsisti e Dottorandi:", "Label8"}};
    // After the four rows, row is 4, so Label10 spans both columns of the fifth grid row.
    int row = 0;
    for (const auto& r : rows) {
        QLabel* heading = label(r.heading, QString::fromUtf8(r.headingText), frame2);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        credits->addWidget(heading, row, 0, Qt::AlignTop);
        credits->addWidget(label(r.names, kContributors, frame2), row++, 1);
    }
    credits->addWidget(label("Label10", kMakers, frame2), row, 0, 1, 2);
    inside->addWidget(frame2);
    layout->addWidget(frame1, 2, 0, 1, 3);

    layout->addWidget(label("lblPlatform", kPlatform, page), 3, 0, 1, 2);
    layout->addWidget(label("lblVersion", qt(versionText()), page), 3, 2, Qt::AlignRight);
    // the warning keeps its leading blank on the splash
    layout->addWidget(label("lblWarning", QLatin1Char(' ') + kWarning, page), 4, 0, 1, 3);

    // The timeout closes the splash once after 3000 ms unless a key or click closes it first.
    timer_.setSingleShot(true);
    timer_.setInterval(3000);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::closeSplash);
    // Strong focus lets the window receive key presses for keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void SplashWindow::showSplash() {
    adjustSize();
    // The window is at least 560 pixels wide, whatever its contents ask for.
    resize(std::max(width(), 560), height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The vertical offset is lifted by 3% of the screen height. On a 1920×1080 screen with a
        // 560×400 window, x is 680 and y is (1080 − 400 − 32.4) / 2 = 323.8, truncated to 323.
        move(area.left() + (area.width() - width()) / 2,
             area.top() + static_cast<int>((area.height() - height() - 0.03 * area.height()) / 2));
    }
    show();
    raise();
    activateWindow();
    setFocus();
    // The countdown starts only once the window is shown.
    timer_.start();
}

void SplashWindow::closeSplash() {
    if (closed_) return;  // the main window is shown once, never twice
    closed_ = true;
    // Stopping the timer leaves no pending timeout after an early close by key or click.
    timer_.stop();
    hide();
    emit finished();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    // a character key; Shift, arrows and the like do nothing
    if (!event->text().isEmpty() && event->text().at(0).isPrint())
        closeSplash();
    else
        QWidget::keyPressEvent(event);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only presses close the splash; the event is still passed on, not consumed.
    if (event->type() == QEvent::MouseButtonPress) closeSplash();
    return QWidget::eventFilter(watched, event);
}

}  // namespace tervo::ui
