/*
 * Dates and times are formatted with a locale chosen from LanguageIndex rather than the system's;
 * any index other than 1 or 2 gets German.
 */
#include "foundation/SprachLocale.h"

namespace {

QLocale SprachLocale()
{
    switch (LanguageIndex) {
    case 1: return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case 2: return QLocale(QLocale::French, QLocale::France);
    default: return QLocale(QLocale::German, QLocale::Germany);
    }
}

} // namespace

QString SprachDatum(const QDate& datum) { return SprachLocale().toString(datum, QLocale::ShortFormat); }

QString SprachZeit(const QTime& zeit, QLocale::FormatType format)
{
    const QLocale ort = SprachLocale();
    QString muster = ort.timeFormat(format);
    // Removes the time-zone field 't' from Qt's pattern, and trimmed drops the space left behind.
    muster.remove(QLatin1Char('t'));
    return ort.toString(zeit, muster.trimmed());
}
