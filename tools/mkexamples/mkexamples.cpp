// Writes the example projects into each data folder named on the command
// line (Boards/*.PW4), laid out of the parts of that folder's library pages
// on that folder's standard layouts, as a user lays them out: a 555 LED
// blinker on stripboard and a 7805 supply with an LED on perfboard, each
// with its wires, net markers and notes that explain the circuit and list
// its parts. Names and notes are German in a folder called DE and English
// in every other. A file that already holds the same bytes is left alone.
#include "tools/mklayouts/StandardLayouts.h"

#include "app/Main_Projekt.h"
#include "board/Bibo.h"
#include "board/platine.h"
#include "foundation/Publics.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "objects/Trenner.h"
#include "platform/Rtf.h"
#include "tools/mklib/Generator.h"
#include "tools/mklib/Schreibe.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QTextEdit>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

bool Deutsch = true;

QString T(const char* de, const char* en) { return QString::fromUtf8(Deutsch ? de : en); }

// A hole of the standard layouts: column i, row j.
TPoint Loch(int i, int j) { return {i * 254, StandardLayouts::UrsprungY + j * 254}; }

// The library pages of the data folder, read once each.
class TBibliothek {
public:
    explicit TBibliothek(const QString& ordner) : fOrdner(ordner) {}

    TGruppe& Eintrag(const char* datei, const char* de, const char* en)
    {
        auto& seite = fSeiten[datei];
        if (!seite) {
            seite = std::make_unique<TBibo>();
            seite->lade(fOrdner + "/Lib/" + QString::fromLatin1(datei) + ".lib");
        }
        for (TGruppe* g : seite->Eintraege())
            if (g->BeschreibungW == T(de, en))
                return *g;
        throw std::runtime_error(std::string("no library entry ") + (Deutsch ? de : en));
    }

private:
    QString fOrdner;
    std::map<std::string, std::unique_ptr<TBibo>> fSeiten;
};

class TBeispiel {
public:
    TBeispiel(const QString& ordner, size_t layout, TBibliothek& bibliothek) : fBibliothek(bibliothek)
    {
        const QString datei = ordner + "/Board Layouts/" + StandardLayouts::LayoutDatei(layout, Deutsch);
        const auto stream = DateiLesen(datei);
        TReader reader(*stream);
        TPlatine& lage = *Board.aBoard;
        lage.ReadFromStream(reader, true);
        lage.SetzeBordName(QFileInfo(datei).fileName().left(35));
        Board.Breite = lage.Breite;
        Board.Hoehe = lage.Hoehe;
        Board.RasterOffset = lage.RasterOffset;
        Board.LochUrsprung = lage.LochUrsprung;
        Board.MMUrsprung = lage.MMUrsprung;
    }

    TPlatine Board;

    // A copy of a library entry with pin 1 on the hole, showing the value.
    TBeispiel& Teil(const char* seite, const char* de, const char* en, TPoint loch, const QString& wert = {})
    {
        TGruppe& eintrag = fBibliothek.Eintrag(seite, de, en);
        TMemoryStream bytes(StreamKind::Copy);
        TWriter w(bytes);
        eintrag.WriteToStream(w);
        bytes.SetPosition(0);
        auto kopie = CreateBauteilByName(eintrag.ClassName());
        kopie->SetParent(&Board);
        kopie->setBMusage(&Board.BitmapUsage);
        TReader r(bytes);
        r.Bitmaps = w.Bitmaps;
        r.LoadedFileVersion = PerfwrightVersion;
        kopie->ReadFromStream(r);
        TGruppe& g = *AsGruppe(kopie.get());
        const TPoint c = g.findeRotationsPunkt();
        g.verschieben({loch.X - c.X, loch.Y - c.Y});
        if (!wert.isEmpty())
            g.Typ = wert;
        Lege(std::move(kopie));
        return *this;
    }

    TBeispiel& Draht(TPoint a, TPoint b)
    {
        auto d = std::make_unique<TDraht>();
        d->SetStiftfarbe(0x00C0FF);
        d->SetStiftBreite(50);
        d->PunktListe.Add(a);
        d->PunktListe.Add(b);
        d->AnschlussListe.Add(a);
        d->AnschlussListe.Add(b);
        Lege(std::move(d));
        return *this;
    }

    // A cut across the strip right of the hole.
    TBeispiel& Schnitt(TPoint loch)
    {
        auto t = std::make_unique<TTrenner>();
        t->SetTrennRect({loch.X + 127 - 40, loch.Y - 110, loch.X + 127 + 40, loch.Y + 110});
        Lege(std::move(t));
        return *this;
    }

    TBeispiel& Netz(TPoint loch, TColor farbe, const QString& name)
    {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btPotential;
        d->SetStiftfarbe(farbe);
        d->SetName(name);
        d->PunktListe.Add(loch);
        d->PunktListe.Add(loch);
        d->AnschlussListe.Add(loch);
        Lege(std::move(d));
        return *this;
    }

    // Numbers the parts, fills their labels and writes the notes: the
    // explaining paragraphs, then the bill of materials.
    QByteArray Projekt(const QString& name, const QString& dateiname, const QStringList& absaetze)
    {
        Board.SetzeBordName(name);
        Board.Projekt = dateiname;
        Board.BauteileNumerieren();
        Board.TextVariablenFuellen();
        QTextEdit notizen;
        for (const QString& a : absaetze)
            notizen.append(a);
        notizen.append(QString());
        Board.ErstelleSList(&notizen, false);
        Board.Anmerkungen = DocumentToRtf(*notizen.document());
        Board.AllesMarkieren(false, false);
        Board.geaendert = false;
        TMemoryStream bytes(StreamKind::File);
        ProjektSchreiben(bytes, {&Board});
        return bytes.Bytes();
    }

private:
    void Lege(std::unique_ptr<TBauteil> b)
    {
        b->SetMarkiert(false);
        b->SetParent(&Board);
        Board.BauteilListe.push_back(std::move(b));
        Board.ObjekteGeaendert();
    }

    TBibliothek& fBibliothek;
};

const char* const Widerstand = "Widerstaende";

// Astable 555: R1 from +9 V and R2 charge C1 until pin 6 sees 2/3 of the
// supply, R2 alone discharges it into pin 7 down to 1/3; pin 3 drives the
// LED through R3. f = 1.44 / ((R1 + 2 R2) C1), about 1 Hz.
QByteArray Blinker(const QString& ordner, TBibliothek& bibliothek, const QString& datei)
{
    TBeispiel b(ordner, 0, bibliothek);
    // The strips run along the rows: +9 V on row 3, ground on row 20, the
    // IC across the cut strips 8 to 11.
    for (int j = 8; j <= 11; ++j)
        b.Schnitt(Loch(21, j));
    b.Schnitt(Loch(17, 11));
    b.Teil("ICs", "DIL 8 (7,62 mm)", "DIP 8 (0.3\")", Loch(20, 8))
        .Teil("Steckverbinder", "Schraubklemme 2-polig RM 5,08", "Screw terminal 2 poles 5.08 mm", Loch(4, 3))
        .Teil(Widerstand, "Widerstand 1/4 W stehend", "Resistor 1/4 W standing", Loch(27, 8), QStringLiteral("1k"))
        .Teil(Widerstand, "Widerstand 1/4 W stehend", "Resistor 1/4 W standing", Loch(30, 9), QStringLiteral("68k"))
        .Teil(Widerstand, "Widerstand 1/4 W stehend", "Resistor 1/4 W standing", Loch(10, 10),
              QStringLiteral("470R"))
        .Teil("Elkos", "Elko radial 5 mm 10µ/25V", "Electrolytic radial 5 mm 10µ/25V", Loch(28, 14))
        .Teil("Kondensatoren", "Folie 10nF RM 2,54", "Film 10nF 2.54 mm", Loch(34, 11))
        .Teil("LEDs", "LED 5 mm rot", "LED 5 mm red", Loch(14, 11));
    b.Draht(Loch(6, 5), Loch(6, 20))      // supply ground to the ground strip
        .Draht(Loch(18, 11), Loch(18, 3))  // pin 4 (reset) to +9 V
        .Draht(Loch(24, 8), Loch(24, 3))   // pin 8 to +9 V
        .Draht(Loch(19, 8), Loch(19, 20))  // pin 1 to ground
        .Draht(Loch(17, 9), Loch(17, 14))  // pin 2 ...
        .Draht(Loch(25, 10), Loch(25, 14))  // ... and pin 6 to C1
        .Draht(Loch(31, 15), Loch(31, 20))  // C1 to ground
        .Draht(Loch(16, 12), Loch(16, 20));  // LED cathode and C2 to ground
    b.Netz(Loch(8, 3), 0x0000FF, QStringLiteral("+9V")).Netz(Loch(8, 20), 0xFF0000, QStringLiteral("GND"));
    return b.Projekt(
        T("555-Blinker", "555 blinker"), datei,
        {T("555-Blinker auf Streifenraster", "555 blinker on stripboard"), QString(),
         T("Der NE555 (IC1) schwingt astabil: C1 lädt über R1 und R2, bis Pin 6 zwei Drittel der "
           "Versorgung sieht, und entlädt sich über R2 in Pin 7 bis auf ein Drittel. f = 1,44 / ((R1 + 2 R2) C1), "
           "etwa 1 Hz. Pin 3 schaltet LED1 über R3 (470 Ohm). C2 beruhigt Pin 5, Pin 4 (Reset) liegt an +9 V.",
           "The NE555 (IC1) runs astable: C1 charges through R1 and R2 until pin 6 sees two thirds of the supply, "
           "and discharges through R2 into pin 7 down to one third. f = 1.44 / ((R1 + 2 R2) C1), about 1 Hz. "
           "Pin 3 drives LED1 through R3 (470 ohms). C2 steadies pin 5, pin 4 (reset) is tied to +9 V."),
         T("Versorgung 9 V an X1: Pin 1 +9 V (Streifen 3), Pin 2 Masse (Streifen 20).",
           "9 V supply at X1: pin 1 +9 V (strip 3), pin 2 ground (strip 20)."),
         T("Durchgangstest: ein Klick auf Pin 3 von IC1 zeigt R3; ein Klick auf Pin 2 zeigt Pin 6, C1 und die "
           "beiden Brücken; ein Klick auf Pin 1 zeigt den Massestreifen mit C1, C2, LED1 und X1.",
           "Continuity test: a click on pin 3 of IC1 shows R3; a click on pin 2 shows pin 6, C1 and both jumper "
           "wires; a click on pin 1 shows the ground strip with C1, C2, LED1 and X1.")});
}

// A 7805 makes 5 V of 7 to 20 V: C1 at its input, C2 at its output keep it
// stable, LED1 with R1 shows the output.
QByteArray Netzteil(const QString& ordner, TBibliothek& bibliothek, const QString& datei)
{
    TBeispiel b(ordner, 1, bibliothek);
    b.Teil("Steckverbinder", "Schraubklemme 2-polig RM 5,08", "Screw terminal 2 poles 5.08 mm", Loch(4, 8))
        .Teil("Transistoren", "Spannungsregler TO-220", "Voltage regulator TO-220", Loch(14, 8))
        .Teil("Elkos", "Elko radial 6,3 mm 100µ/16V", "Electrolytic radial 6.3 mm 100µ/16V", Loch(10, 12))
        .Teil("Kondensatoren", "Folie 10nF RM 2,54", "Film 10nF 2.54 mm", Loch(18, 12), QStringLiteral("100n"))
        .Teil(Widerstand, "Widerstand 1/4 W stehend", "Resistor 1/4 W standing", Loch(21, 10), QStringLiteral("1k"))
        .Teil("LEDs", "LED 5 mm grün", "LED 5 mm green", Loch(21, 13))
        .Teil("Steckverbinder", "Schraubklemme 2-polig RM 5,08", "Screw terminal 2 poles 5.08 mm", Loch(26, 10));
    // Input: X1 pin 1 to the regulator's IN and C1.
    b.Draht(Loch(4, 8), Loch(10, 8)).Draht(Loch(10, 8), Loch(14, 8)).Draht(Loch(10, 8), Loch(10, 12));
    // Output: OUT to C2, R1 and X2 pin 1.
    b.Draht(Loch(14, 10), Loch(18, 10)).Draht(Loch(18, 10), Loch(18, 12)).Draht(Loch(18, 10), Loch(21, 10));
    b.Draht(Loch(21, 10), Loch(26, 10));
    // R1 to the LED's anode.
    b.Draht(Loch(21, 11), Loch(21, 13));
    // Ground along row 16.
    b.Draht(Loch(4, 10), Loch(4, 16)).Draht(Loch(4, 16), Loch(10, 16)).Draht(Loch(10, 13), Loch(10, 16));
    b.Draht(Loch(14, 9), Loch(16, 9)).Draht(Loch(16, 9), Loch(16, 16)).Draht(Loch(10, 16), Loch(16, 16));
    b.Draht(Loch(16, 16), Loch(18, 16)).Draht(Loch(18, 13), Loch(18, 16)).Draht(Loch(18, 16), Loch(21, 16));
    b.Draht(Loch(21, 14), Loch(21, 16)).Draht(Loch(21, 16), Loch(26, 16)).Draht(Loch(26, 12), Loch(26, 16));
    b.Netz(Loch(10, 8), 0x0000FF, QStringLiteral("+9V"))
        .Netz(Loch(18, 10), 0x0080FF, QStringLiteral("+5V"))
        .Netz(Loch(16, 16), 0xFF0000, QStringLiteral("GND"));
    return b.Projekt(
        T("7805-Netzteil", "7805 supply"), datei,
        {T("5-V-Netzteil mit 7805 auf Lochraster", "5 V supply with a 7805 on perfboard"), QString(),
         T("Der 7805 (IC1) macht aus 7 bis 20 V an X1 stabile 5 V an X2. C1 am Eingang und C2 am Ausgang halten "
           "ihn ruhig; LED1 mit R1 (1 kOhm) zeigt, dass der Ausgang Spannung hat.",
           "The 7805 (IC1) turns 7 to 20 V at X1 into a steady 5 V at X2. C1 at the input and C2 at the output "
           "keep it stable; LED1 with R1 (1 kohm) shows that the output is live."),
         T("Auf Lochraster verbinden Drahtbrücken die Lötaugen: +9 V (rot), +5 V (orange) und Masse (blau) "
           "zeigen die Netzmarker.",
           "On perfboard jumper wires join the pads: the net markers show +9 V (red), +5 V (orange) and ground "
           "(blue)."),
         T("Durchgangstest: ein Klick auf OUT von IC1 zeigt C2, R1 und X2 Pin 1; ein Klick auf GND von IC1 zeigt "
           "C1, C2, LED1, X1 Pin 2 und X2 Pin 2.",
           "Continuity test: a click on OUT of IC1 shows C2, R1 and X2 pin 1; a click on GND of IC1 shows C1, C2, "
           "LED1, X1 pin 2 and X2 pin 2.")});
}

} // namespace

int main(int argc, char** argv)
{
    return JeDatenordner(argc, argv, "mkexamples", [](const QString& ordner, bool deutsch) {
        Deutsch = deutsch;
        TBibliothek bibliothek(ordner);
        const QString blinker = T("555-Blinker (Streifenraster).PW4", "555 LED blinker (stripboard).PW4");
        const QString netzteil = T("7805-Netzteil mit LED (Lochraster).PW4", "7805 supply with LED (perfboard).PW4");
        Schreibe(ordner + "/Boards/" + blinker, Blinker(ordner, bibliothek, blinker));
        Schreibe(ordner + "/Boards/" + netzteil, Netzteil(ordner, bibliothek, netzteil));
    });
}
