#pragma once
// Text and conventions at the edge between core (UTF-8, plain structs) and
// Qt: strings, colours and the user's number and date conventions.

#include <QColor>
#include <QLocale>
#include <QString>
#include <string>

#include "core/number_text.h"
#include "core/tables.h"

namespace tervo::ui {

inline QString qt(const std::string& text) {
    return QString::fromStdString(text);
}
inline QString qt(const char* text) {
    return QString::fromUtf8(text);
}
inline std::string utf8(const QString& text) {
    return text.toStdString();
}
inline QColor qt(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

// Prompts separate their lines with a carriage return; Qt shows line feeds.
inline QString promptText(const std::string& prompt) {
    QString text = qt(prompt);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The decimal separator and the date order of a Qt locale.
Locale localeOf(const QLocale& locale);

}  // namespace tervo::ui
