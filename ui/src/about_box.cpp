/*
 * Builds the modal "about" dialog on one grid layout. The icon spans rows 0 to 2 of column 0, and
 * the product name, version, texts and credit rows fill columns 1 and 2 below it. The disclaimer
 * runs across all three columns, and the OK button closes the dialog through accept().
 */
#include "ui/about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>

#include "core/startup.h"
#include "core/user_interface.h"
#include "ui/credits.h"
#include "ui/qt_text.h"

namespace tervo::ui {

namespace {
// Every text in the dialog goes through this helper, so every text wraps, can be selected with the
// mouse and carries an object name for lookup. The dialog is the parent, so the dialog owns and
// deletes each label.
QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}
}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("A proposito di ") + qt(kProgramTitle));
    // The OK button further down carries the same helpNumber value as the dialog.
    setProperty("helpNumber", 640);
    auto* layout = new QGridLayout(this);

    auto* icon = new QSvgWidget(QStringLiteral(":/icons/rivolo.svg"), this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setFixedSize(64, 64);
    icon->setAccessibleName(QStringLiteral("Icona di Rivolo"));
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);

    QLabel* product = label("lblProductName", kProductName, this);
    QFont big = product->font();
    // The product name is drawn 1.8 times the default size, so a 9 pt default becomes 16.2 pt
    // bold.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    product->setFont(big);
    product->setStyleSheet(QStringLiteral("color: #00207a;"));
    layout->addWidget(product, 0, 1);
    layout->addWidget(label("lblVersion", qt(versionText()), this), 0, 2, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(label("lblDescription", kDescription, this), 1, 1, 1, 2);
    layout->addWidget(label("lblAbout", kAboutText, this), 2, 1, 1, 2);
    layout->addWidget(label("LblTitle", kMakers, this), 3, 1, 1, 2);
    layout->addWidget(label("lblCompanyProduct", kContributors, this), 4, 1, 1, 2);

    // Rows 0 to 4 hold the fixed texts, so the credits start at row 5. The three heading rows take
    // rows 5 to 7, the collaborators' line row 8, the disclaimer row 9 and the OK button row 10.
    int row = 5;
    const struct {
        const char* heading;
        const char* text;
    } credits[] = {{"Label1", "Sviluppo:"}, {"Label4", "Programmazione:"}, {"Label9", "Collaboratori:"}};
    for (const auto& c : credits) {
        layout->addWidget(label(c.heading, QString::fromUtf8(c.text), this), row, 1, Qt::AlignTop);
        // Each heading sits in column 1 with kContributors beside it in column 2. The label's
        // object name is empty, and row advances only after the pair is placed.
        layout->addWidget(label("", kContributors, this), row++, 2);
    }
    // in the about box the collaborators' names take the place of the last heading
    layout->addWidget(label("LblCollaboratori", kContributors, this), row++, 1, 1, 2);

    // the disclaimer without the leading blank of the splash
    layout->addWidget(label("lblDisclaimer", kWarning, this), row++, 0, 1, 3);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setProperty("helpNumber", 640);
    ok->setDefault(true);  // Enter; Esc closes the dialog as well
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, row, 2, Qt::AlignRight);
    // Only column 2 stretches, so extra width goes to the texts, not to the icon or the headings.
    layout->setColumnStretch(2, 1);
    setMinimumWidth(520);
}

}  // namespace tervo::ui
