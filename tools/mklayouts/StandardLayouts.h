#pragma once
// The standard layouts the program ships, one board-layout layer per old
// board type: strips, pads, holes, contact rows and fixed cuts, made from
// one table. The generator writes them into the data folder; the tests
// compare the shipped files with what the table makes.
#include "board/Board.h"
#include "objects/Auge.h"
#include "objects/Bohrung.h"
#include "objects/Gruppe.h"
#include "objects/Leiterbahn.h"
#include "objects/TRENNERFEST.h"

#include <QtCore/QString>
#include <array>
#include <memory>
#include <vector>

namespace StandardLayouts {

enum class Kupfer { Ohne, Streifen, Augen, Steckfeld };
// Rows of contacts at the left edge (connector footprints) or fingers at
// the bottom edge (edge connector).
enum class Kontakte { Keine, Finger, Leiste, SubD };

struct Zeile {
    TPlatinenTyp Typ;
    const char* Name;
    int32_t Breite, Hoehe;  // board units
    int32_t Raster;         // hole pitch, board units
    Kupfer Art;
    Kontakte Kontakt;
    int Reihen;             // contact rows (Leiste) or D-sub sizes (SubD: 25, or 9 and 15 as 915)
    int Pole;               // contacts per row
    int32_t ReihenAbstand;  // between contact rows
    bool Trenner;           // fixed cuts halve every strip
    bool Schienen;          // supply rails along top and bottom
};

inline constexpr std::array<Zeile, 21> Tabelle{{
    {pt_Streifen254, "Streifenraster 2,54 mm", 16000, 10000, 254, Kupfer::Streifen, Kontakte::Keine, 0, 0, 0, false, false},
    {pt_augen254, "Lochraster 2,54 mm", 16000, 10000, 254, Kupfer::Augen, Kontakte::Keine, 0, 0, 0, false, false},
    {pt_ohne, "Ohne Kupfer 2,54 mm", 16000, 10000, 254, Kupfer::Ohne, Kontakte::Keine, 0, 0, 0, false, false},
    {pt_Streifen508, "Streifenraster 5,08 mm", 16000, 10000, 508, Kupfer::Streifen, Kontakte::Keine, 0, 0, 0, false, false},
    {pt_augen508, "Lochraster 5,08 mm", 16000, 10000, 508, Kupfer::Augen, Kontakte::Keine, 0, 0, 0, false, false},
    {pt_Streifen254Kontakt, "Streifen 2,54 mm, Kontakte", 16000, 10000, 254, Kupfer::Streifen, Kontakte::Finger, 1, 0, 0, false, false},
    {pt_augen254Kontakt, "Augen 2,54 mm, Kontakte", 16000, 10000, 254, Kupfer::Augen, Kontakte::Finger, 1, 0, 0, false, false},
    {pt_Streifen508Kontakt, "Streifen 5,08 mm, Kontakte", 16000, 10000, 508, Kupfer::Streifen, Kontakte::Finger, 1, 0, 0, false, false},
    {pt_Telekom, "Steckfeld", 16000, 10000, 254, Kupfer::Steckfeld, Kontakte::Keine, 0, 0, 0, false, true},
    {pt_StreifenDIN617, "Streifen, DIN 41617", 16000, 10000, 254, Kupfer::Streifen, Kontakte::Leiste, 1, 31, 0, false, false},
    {pt_AugenDIN617, "Augen, DIN 41617", 16000, 10000, 254, Kupfer::Augen, Kontakte::Leiste, 1, 31, 0, false, false},
    {pt_StreifenDIN612, "Streifen, DIN 41612 a+c", 16000, 10000, 254, Kupfer::Streifen, Kontakte::Leiste, 2, 32, 508, false, false},
    {pt_AugenDIN612, "Augen, DIN 41612 a+c", 16000, 10000, 254, Kupfer::Augen, Kontakte::Leiste, 2, 32, 508, false, false},
    {pt_SubD25, "Augen, Sub-D 25", 10000, 8000, 254, Kupfer::Augen, Kontakte::SubD, 25, 0, 0, false, false},
    {pt_SubD9_15, "Augen, Sub-D 9 und 15", 10000, 8000, 254, Kupfer::Augen, Kontakte::SubD, 915, 0, 0, false, false},
    {pt_AugenDIN612_64pol, "Augen, DIN 41612 a+b", 16000, 10000, 254, Kupfer::Augen, Kontakte::Leiste, 2, 32, 254, false, false},
    {pt_Streifen254KontaktTrenner, "Streifen geteilt, Kontakte", 16000, 10000, 254, Kupfer::Streifen, Kontakte::Finger, 1, 0, 0, true, false},
    {pt_BP670, "Streifenraster 100 x 75 mm", 10000, 7500, 254, Kupfer::Streifen, Kontakte::Keine, 0, 0, 0, false, false},
    {pt_IC_klein, "IC-Platine klein", 5000, 7000, 254, Kupfer::Steckfeld, Kontakte::Keine, 0, 0, 0, false, true},
    {pt_BP823, "Lochraster mit Schienen", 16000, 10000, 254, Kupfer::Augen, Kontakte::Keine, 0, 0, 0, false, true},
    {pt_612_B, "Streifen, DIN 41612 a+b+c", 16000, 10000, 254, Kupfer::Streifen, Kontakte::Leiste, 3, 32, 254, false, false},
}};

// What each board is called as a board-layout file, in German and in English,
// in the order of the table; the size ("100 x 160 mm") follows.
struct Dateiname {
    const char* De;
    const char* En;
};

inline constexpr std::array<Dateiname, 21> Dateinamen{{
    {"Streifenraster", "Stripboard"},
    {"Lochraster", "Perfboard"},
    {"Lochraster ohne Kupfer", "Perfboard without copper"},
    {"Streifenraster 5,08 mm", "Stripboard 5.08 mm"},
    {"Lochraster 5,08 mm", "Perfboard 5.08 mm"},
    {"Streifenraster mit Kontaktfingern", "Stripboard with edge fingers"},
    {"Lochraster mit Kontaktfingern", "Perfboard with edge fingers"},
    {"Streifenraster 5,08 mm mit Kontaktfingern", "Stripboard 5.08 mm with edge fingers"},
    {"Steckfeld", "Breadboard"},
    {"Streifenraster für Stecker DIN 41617", "Stripboard for DIN 41617 connector"},
    {"Lochraster für Stecker DIN 41617", "Perfboard for DIN 41617 connector"},
    {"Streifenraster für Stecker DIN 41612 a+c", "Stripboard for DIN 41612 a+c connector"},
    {"Lochraster für Stecker DIN 41612 a+c", "Perfboard for DIN 41612 a+c connector"},
    {"Lochraster für Sub-D 25", "Perfboard for Sub-D 25"},
    {"Lochraster für Sub-D 9 und 15", "Perfboard for Sub-D 9 and 15"},
    {"Lochraster für Stecker DIN 41612 a+b", "Perfboard for DIN 41612 a+b connector"},
    {"Streifenraster geteilt mit Kontaktfingern", "Split stripboard with edge fingers"},
    {"Streifenraster", "Stripboard"},
    {"Steckfeld", "Breadboard"},
    {"Lochraster mit Versorgungsschienen", "Perfboard with supply rails"},
    {"Streifenraster für Stecker DIN 41612 a+b+c", "Stripboard for DIN 41612 a+b+c connector"},
}};

// The file name of row i's layout: "Streifenraster 100 x 160 mm.PWB".
inline QString LayoutDatei(size_t i, bool deutsch)
{
    const Zeile& z = Tabelle[i];
    const Dateiname& n = Dateinamen[i];
    return QString::fromUtf8(deutsch ? n.De : n.En)
           + QStringLiteral(" %1 x %2 mm.PWB").arg(z.Hoehe / 100).arg(z.Breite / 100);
}

// Holes lie on the grid of the board's default hole origin (0, 127).
constexpr int32_t UrsprungY = 127;
constexpr double Bohrung = 1.0;     // mm
constexpr int32_t Fingerlaenge = 700;

inline void Loch(TPlatine& b, TPoint m, double dm = Bohrung)
{
    auto h = std::make_unique<TBohrung>();
    h->M = m;
    h->DM = dm;
    b.BauteilListe.push_back(std::move(h));
}

inline void Auge(TPlatine& b, TPoint m, double dm)
{
    auto a = std::make_unique<TAuge>();
    a->M = m;
    a->DM = dm;
    b.BauteilListe.push_back(std::move(a));
    Loch(b, m);
}

// A straight strip; the pen width holds half the strip's width.
inline void Streifen(TPlatine& b, TPoint von, TPoint bis, int16_t halbeBreite)
{
    auto s = std::make_unique<TLeiterbahn>();
    s->PunktListe.Add(von);
    s->PunktListe.Add(bis);
    s->AnschlussListe.Add({-1, -1});
    s->AnschlussListe.Add({-1, -1});
    s->SetStiftBreite(halbeBreite);
    s->SetKupferFlag(true);
    s->BerechneSpline();
    b.BauteilListe.push_back(std::move(s));
}

// Files leave top-level fixed cuts out, so the layout keeps them in a group.
inline void Schnitt(TGruppe& schnitte, TPoint m, int32_t halbeLaenge, int32_t halbeBreite)
{
    auto t = std::make_unique<TTrennerFest>();
    t->SetTrennRect({m.X - halbeBreite, m.Y - halbeLaenge, m.X + halbeBreite, m.Y + halbeLaenge});
    t->istInGruppe = true;
    schnitte.add(std::move(t));
}

// The layout of one row of the table.
inline std::unique_ptr<TBoard> Erzeuge(const Zeile& z)
{
    auto b = std::make_unique<TBoard>();
    b->Breite = z.Breite;
    b->Hoehe = z.Hoehe;
    b->Rastermass = Extended(z.Raster) / 100;
    b->BeschreibungW = QString::fromUtf8(z.Name);
    b->xBeschreibung = b->BeschreibungW.left(36);
    const int32_t r = z.Raster;
    const int16_t halbeStreifen = int16_t(r * 3 / 10);
    const double auge = r * 0.7 / 100;

    // The contacts take the left columns or the bottom rows; the field
    // takes the rest, with a free column or row between.
    int32_t links = r;
    int32_t unten = z.Hoehe - r / 2;
    switch (z.Kontakt) {
    case Kontakte::Keine: break;
    case Kontakte::Finger:
        unten = z.Hoehe - Fingerlaenge - 2 * r;
        for (int32_t x = r; x < z.Breite - r / 2; x += r)
            Streifen(*b, {x, z.Hoehe - Fingerlaenge}, {x, z.Hoehe - 100}, int16_t(r * 7 / 20));
        break;
    case Kontakte::Leiste: {
        const int32_t oben = UrsprungY + ((z.Hoehe / r - z.Pole) / 2) * r;
        for (int reihe = 0; reihe < z.Reihen; ++reihe)
            for (int pol = 0; pol < z.Pole; ++pol)
                Auge(*b, {r + reihe * z.ReihenAbstand, oben + pol * r}, 1.8);
        links = r + (z.Reihen - 1) * z.ReihenAbstand + 2 * r;
        break;
    }
    case Kontakte::SubD: {
        // Two staggered rows, 2.77 mm apart along, 2.84 mm across.
        int32_t y = 700;
        const std::vector<int> groessen = z.Reihen == 25 ? std::vector<int>{25} : std::vector<int>{9, 15};
        for (int pole : groessen) {
            const int oben = (pole + 1) / 2;
            for (int i = 0; i < pole; ++i) {
                const bool ersteReihe = i < oben;
                const int k = ersteReihe ? i : i - oben;
                Auge(*b, {ersteReihe ? 400 : 684, y + k * 277 + (ersteReihe ? 0 : 139)}, 1.6);
            }
            y += oben * 277 + 600;
        }
        links = 1016;
        break;
    }
    }

    const int32_t x0 = (links + r - 1) / r * r;
    auto spalten = [&](auto&& f) {
        for (int32_t x = x0; x < z.Breite - r / 2; x += r)
            f(x);
    };
    // The first grid row lies too near the edge for the wide pitch.
    const int32_t y0 = UrsprungY + (UrsprungY < r / 2 ? r : 0) + (z.Schienen ? 2 * r : 0);
    const int32_t y1 = z.Schienen ? unten - 2 * r : unten;
    auto zeilen = [&](auto&& f) {
        for (int32_t y = y0; y <= y1; y += r)
            f(y);
    };
    const int32_t xLetzte = x0 + (z.Breite - r / 2 - 1 - x0) / r * r;

    if (z.Schienen)
        for (int32_t y : {UrsprungY, UrsprungY + (unten - UrsprungY) / r * r}) {
            Streifen(*b, {x0, y}, {xLetzte, y}, halbeStreifen);
            spalten([&](int32_t x) { Loch(*b, {x, y}); });
        }
    switch (z.Art) {
    case Kupfer::Ohne: zeilen([&](int32_t y) { spalten([&](int32_t x) { Loch(*b, {x, y}); }); }); break;
    case Kupfer::Augen: zeilen([&](int32_t y) { spalten([&](int32_t x) { Auge(*b, {x, y}, auge); }); }); break;
    case Kupfer::Streifen: {
        auto schnitte = std::make_unique<TGruppe>();
        zeilen([&](int32_t y) {
            Streifen(*b, {x0, y}, {xLetzte, y}, halbeStreifen);
            spalten([&](int32_t x) { Loch(*b, {x, y}); });
            if (z.Trenner)
                Schnitt(*schnitte, {x0 + (xLetzte - x0) / r / 2 * r + r / 2, y}, halbeStreifen + 20, r / 4);
        });
        if (!schnitte->GruppenListe.empty())
            b->BauteilListe.push_back(std::move(schnitte));
        break;
    }
    case Kupfer::Steckfeld: {
        // Columns of five joined holes on either side of a free middle row.
        const int32_t mitte = y0 + (y1 - y0) / r / 2 * r;
        spalten([&](int32_t x) {
            for (int32_t start : {mitte - 5 * r, mitte + r}) {
                if (start < y0 || start + 4 * r > y1)
                    continue;
                Streifen(*b, {x, start}, {x, start + 4 * r}, halbeStreifen);
                for (int i = 0; i < 5; ++i)
                    Loch(*b, {x, start + i * r});
            }
        });
        break;
    }
    }
    return b;
}

} // namespace StandardLayouts
