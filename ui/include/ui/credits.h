#pragma once
// What the splash and the about box tell of the program and its makers.

#include <QString>

namespace tervo::ui {

inline const QString kProductName = QStringLiteral("Curvel");
inline const QString kDescription =
    QStringLiteral("Un programma semplice per la gestione dell'irrigazione della patata in ambiente meridionale");
inline const QString kMakers = QStringLiteral("Progetto Rivolo");
inline const QString kContributors = QStringLiteral("i contributori del progetto Rivolo");
inline const QString kPlatform = QStringLiteral("Win95/98/XP");
inline const QString kWarning =
    QStringLiteral("Warning: no resposability of any type for the consequences of using this program");
// The longer Italian description of the about box.
inline const QString kAboutText = QStringLiteral(
    "Rivolo consiglia, giorno per giorno, se e quanto irrigare una coltura, prima di tutto la patata. "
    "Dai dati meteo della stagione (pioggia, temperature minima e massima) calcola l'evapotraspirazione "
    "di riferimento con il metodo di Hargreaves, lo sviluppo della coltura in gradi giorno, l'acqua del "
    "suolo nella zona delle radici, la percolazione e lo stress, il consiglio irriguo netto e lordo e la "
    "perdita di prodotto dovuta al deficit idrico.");

}  // namespace tervo::ui
