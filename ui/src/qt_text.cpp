/*
 * Builds the program's Locale from a QLocale: a decimal comma or point, plus the date order and
 * separator read from the short date format.
 */
#include "ui/qt_text.h"

namespace tervo::ui {

Locale localeOf(const QLocale& locale) {
    Locale out;
    const QString decimal = locale.decimalPoint();
    out.decimalSeparator = decimal == QStringLiteral(",") ? ',' : '.';
    // the order of day, month and year in the short date form
    const QString format = locale.dateFormat(QLocale::ShortFormat).toLower();
    const auto d = format.indexOf(QLatin1Char('d'));
    const auto m = format.indexOf(QLatin1Char('m'));
    const auto y = format.indexOf(QLatin1Char('y'));
    // The first positions of the lower-cased letters are compared: 'yyyy-mm-dd' gives
    // YearMonthDay, 'm/d/yy' gives MonthDayYear, and anything else gives DayMonthYear.
    if (y >= 0 && d >= 0 && m >= 0 && y < m && m < d)
        out.dateOrder = DateOrder::YearMonthDay;
    else if (m >= 0 && d >= 0 && m < d)
        out.dateOrder = DateOrder::MonthDayYear;
    else
        out.dateOrder = DateOrder::DayMonthYear;
    // The first slash, dot or dash found becomes the separator; if there is none, the default
    // stays.
    for (const QChar ch : format) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('.') || ch == QLatin1Char('-')) {
            out.dateSeparator = static_cast<char>(ch.toLatin1());
            break;
        }
    }
    return out;
}

}  // namespace tervo::ui
