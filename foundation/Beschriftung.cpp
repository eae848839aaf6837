/*
 * Turns a menu caption into shown text: drops the part from the first tab, single ampersands and
 * extra blanks.
 */
#include "foundation/Beschriftung.h"

QString GezeigteBeschriftung(QString caption)
{
    caption = caption.section(QLatin1Char('\t'), 0, 0);
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption.simplified();
}
