#pragma once
// The conventions of the program's language, for every date and time the
// program writes or shows (lists, printouts, the labels' Date and Time): the
// system's locale may be C, or another language than the one the program
// speaks.
#include "foundation/Sprachen.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QTime>

// The short date of the program's language.
QString SprachDatum(const QDate& datum);
// The time of the program's language; the long format without the zone Qt
// appends to it.
QString SprachZeit(const QTime& zeit, QLocale::FormatType format);
