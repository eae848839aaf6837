/*
 * Runs one export job and builds the jobs' display names. plot walks Items in order and lets each
 * object plot itself, except that while the global MillHoles is set, drill holes are replaced by a
 * milled circle built from MillDiameter. The name functions pick the text for the current language
 * through SprachText and append a number and " mm".
 */
#include "output/Plotjob.h"

#include "foundation/Plotfile.h"
#include "foundation/Sprachen.h"
#include "objects/Bohrung.h"
#include "objects/Kreis.h"

#include <QtCore/QLocale>
#include <memory>

namespace {

QString Kurz(Extended x) { return FloatToStrGeneral(x, 15); }

QString Fest(Extended x)
{
    // Two decimals with the locale's separator, so 1.5 becomes "1.50", or "1,50" under a comma
    // locale.
    return QString::number(double(x), 'f', 2).replace(u'.', QLocale().decimalPoint());
}

// The tool centre runs on a circle of radius (d - D) / 2 about the hole.
void FraeseBohrung(const TBohrung& bohrung, TPlotFile& PF)
{
    auto kreis = std::make_unique<TKreis>();
    kreis->M = bohrung.M;
    // The start point lies straight above the centre. For DM = 3 and MillDiameter = 1 it is
    // Round((300 - 100) / 2) = 100 units above M.
    kreis->SP = {bohrung.M.X, bohrung.M.Y + Round((Extended(bohrung.DM) * 100 - MillDiameter * 100) / 2)};
    kreis->BerechneSpline();
    kreis->SetFraesenFlag(true);
    kreis->Plot(PF);
}

} // namespace

void TPlotjob::plot(TPlotFile& PF)
{
    for (TBauteil* b : Items) {
        // A cast that fails gives null, so every non-hole object, and every hole while MillHoles
        // is off, takes the Plot branch.
        const auto* bohrung = dynamic_cast<const TBohrung*>(b);
        if (bohrung && MillHoles)
            FraeseBohrung(*bohrung, PF);
        else
            b->Plot(PF);
    }
}

QString BohrJobName(Extended d)
{
    return SprachText(QStringLiteral("Bohren mit "), QStringLiteral("Drilling "), QStringLiteral("Perçage ")) + Kurz(d) +
           QStringLiteral(" mm");
}

QString BohrungenFraesenJobName(Extended D)
{
    return SprachText(QStringLiteral("Bohrungen fräsen mit "), QStringLiteral("Mill drillings with "),
                      QStringLiteral("Fraiser perçages avec  ")) +
           Fest(D) + QStringLiteral(" mm");
}

QString FraesJobName(Extended w)
{
    return SprachText(QStringLiteral("Fräsen mit "), QStringLiteral("Milling "), QStringLiteral("Fraisage ")) + Kurz(w) +
           QStringLiteral(" mm");
}

QString TrennJobName()
{
    return SprachText(QStringLiteral("Trennstellen"), QStringLiteral("Spitters"), QStringLiteral("Spitters"));
}

QString AussenJobName(Extended w)
{
    return SprachText(QStringLiteral("Aussenrechteck mit "), QStringLiteral("Contour rectangle "),
                      QStringLiteral("Contour rectangle ")) +
           Kurz(w) + QStringLiteral(" mm");
}

QString AussenRechteckName()
{
    return SprachText(QStringLiteral("Aussenrechteck"), QStringLiteral("Contour rectangle"),
                      QStringLiteral("Contour rectangle"));
}
