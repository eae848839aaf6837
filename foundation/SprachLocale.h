#pragma once
// The conventions of the program's language, for the dates and times the
// program writes into lists and printouts: the system's locale may be C, or
// another language than the one the program speaks.
#include "foundation/Sprachen.h"

#include <QtCore/QLocale>

inline QLocale SprachLocale()
{
    switch (LanguageIndex) {
    case 1: return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case 2: return QLocale(QLocale::French, QLocale::France);
    default: return QLocale(QLocale::German, QLocale::Germany);
    }
}
