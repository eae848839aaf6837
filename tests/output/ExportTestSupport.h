#pragma once
// A board with everything the HPGL export machines, and a reader of HPGL
// files written from the command set alone (not from the writer), so a file
// the writer gets wrong is refused here.
#include "board/platine.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Trenner.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

// Holes of 0.8, 1.0 and 0.8 mm, a milled line of 0.5 mm and a milled
// rectangle of 1 mm, a line that is not milled, and two strip cuts of pen
// widths 20 and 10; an 80 x 50 mm board whose hole grid starts at (50, 200).
inline void LegeFraesbrett(TPlatine& p)
{
    p.Breite = 8000;
    p.Hoehe = 5000;
    p.LochUrsprung = {50, 200};
    auto lege = [&p](std::unique_ptr<TBauteil> b, const QString& name) {
        b->SetName(name);
        b->SetMarkiert(false);
        p.BauteilListe.push_back(std::move(b));
    };
    const struct {
        TPoint M;
        double DM;
        const char* Name;
    } bohrungen[] = {{{1100, 1200}, 0.8, "B1"}, {{2100, 1200}, 1.0, "B2"}, {{3100, 2200}, 0.8, "B3"}};
    for (const auto& b : bohrungen) {
        auto bohrung = std::make_unique<TBohrung>();
        bohrung->M = b.M;
        bohrung->DM = b.DM;
        lege(std::move(bohrung), b.Name);
    }
    auto draht = [&lege](TBauteilTyp typ, std::initializer_list<TPoint> punkte, int16_t breite, bool fraesen,
                         const char* name) {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = typ;
        for (const TPoint& pt : punkte)
            d->PunktListe.Add(pt);
        d->SetStiftBreite(breite);
        d->SetFraesenFlag(fraesen);
        lege(std::move(d), name);
    };
    draht(btLine, {{600, 700}, {2600, 700}}, 50, true, "L1");
    draht(btRect, {{1100, 3200}, {3100, 3200}, {3100, 4200}, {1100, 4200}}, 100, true, "R1");
    draht(btLine, {{600, 4700}, {2600, 4700}}, 50, false, "L2");
    const struct {
        TRect R;
        int16_t Breite;
        const char* Name;
    } trenner[] = {{{5000, 1000, 5100, 1300}, 20, "T1"}, {{6000, 1000, 6100, 1300}, 10, "T2"}};
    for (const auto& t : trenner) {
        auto cut = std::make_unique<TTrenner>();
        cut->SetTrennRect(t.R);
        cut->SetStiftBreite(t.Breite);
        lege(std::move(cut), t.Name);
    }
}

// The file bytes of HPGL commands, each line ended by CR LF.
inline QByteArray HpglZeilen(const QString& befehle)
{
    QByteArray bytes;
    for (const QString& befehl : befehle.split(u' ', Qt::SkipEmptyParts))
        bytes += befehl.toLatin1() + "\r\n";
    return bytes;
}

struct THpglStrich {
    QPoint Von, Bis;
    bool operator==(const THpglStrich&) const = default;
};

// What a plotter does with a file: where the pen went down and moved.
struct THpglPlot {
    QString Fehler;  // empty when the file is valid HPGL as the machines take it
    int Stift = 0;
    QList<THpglStrich> Striche;  // a point where the pen only dipped is a zero-length stroke
    QPoint Ende;
    bool PenUnten = false;
};

// One command per line, ended by CR LF; IN first, then a pen selected
// before the pen draws; PA takes pairs of integers; the pen ends up at 0,0.
inline THpglPlot LeseHpgl(const QByteArray& bytes)
{
    THpglPlot plot;
    if (!bytes.endsWith("\r\n")) {
        plot.Fehler = QStringLiteral("no CR LF at the end");
        return plot;
    }
    const QList<QByteArray> zeilen = bytes.left(bytes.size() - 2).split('\n');
    static const QRegularExpression befehl(QStringLiteral("^([A-Z]{2})([-0-9,]*);$"));
    QPoint stelle;
    bool initialisiert = false;
    for (qsizetype i = 0; i < zeilen.size() && plot.Fehler.isEmpty(); ++i) {
        QByteArray zeile = zeilen[i];
        if (i + 1 < zeilen.size() && !zeile.endsWith('\r')) {
            plot.Fehler = QStringLiteral("line %1 without CR").arg(i + 1);
            break;
        }
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        const auto m = befehl.match(QString::fromLatin1(zeile));
        if (!m.hasMatch()) {
            plot.Fehler = QStringLiteral("line %1 is no command: %2").arg(i + 1).arg(QString::fromLatin1(zeile));
            break;
        }
        const QString name = m.captured(1);
        const QStringList args = m.captured(2).isEmpty() ? QStringList() : m.captured(2).split(u',');
        bool zahlen = true;
        QList<int> werte;
        for (const QString& a : args)
            werte << a.toInt(&zahlen);
        if (!zahlen || (!initialisiert && name != QLatin1String("IN"))) {
            plot.Fehler = QStringLiteral("line %1: %2 before IN or with bad numbers").arg(i + 1).arg(name);
        } else if (name == QLatin1String("IN") && werte.isEmpty()) {
            initialisiert = true;
            plot.PenUnten = false;
        } else if (name == QLatin1String("SP") && werte.size() == 1 && werte[0] >= 0 && werte[0] <= 8) {
            plot.Stift = werte[0];
        } else if (name == QLatin1String("PT") && werte.size() == 1) {
        } else if ((name == QLatin1String("PU") || name == QLatin1String("PD")) && werte.isEmpty()) {
            plot.PenUnten = name == QLatin1String("PD");
            if (plot.PenUnten && plot.Stift == 0)
                plot.Fehler = QStringLiteral("line %1: pen down with no pen").arg(i + 1);
        } else if (name == QLatin1String("PA") && !werte.isEmpty() && werte.size() % 2 == 0) {
            for (qsizetype k = 0; k < werte.size(); k += 2) {
                const QPoint ziel(werte[k], werte[k + 1]);
                if (plot.PenUnten)
                    plot.Striche.push_back({stelle, ziel});
                stelle = ziel;
            }
        } else {
            plot.Fehler = QStringLiteral("line %1: unknown command %2").arg(i + 1).arg(QString::fromLatin1(zeile));
        }
    }
    plot.Ende = stelle;
    if (plot.Fehler.isEmpty() && (plot.PenUnten || stelle != QPoint(0, 0)))
        plot.Fehler = QStringLiteral("the pen does not end up at 0,0");
    return plot;
}
