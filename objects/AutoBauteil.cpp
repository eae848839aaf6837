/*
 * Builds each assistant style's default parameter list, keeps a parameter within its ranges, and
 * streams a TBt's style byte after its group record. It also converts resistances between number
 * and text with prefix letters, maps text-colour choices and lists a style's colour pictures. The
 * constructor and setBtStyle replace ParamList by Parameter(fStyle). Each list's index order is
 * what the generators in Erzeugen read by number, so reordering entries changes the meaning of
 * those indexes.
 */
#include "objects/AutoBauteil.h"

#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Farbcode.h"
#include "objects/Filer.h"

#include <QtCore/QDir>
#include <algorithm>
#include <cmath>

namespace {

const TBauteilRegistrar RegisterBt(QStringLiteral("TBt"), CreateBauteilInstance<TBt>);

// Min and Max both 0, so leer() is true: the second range of every parameter built here is unused.
constexpr TRange Leer{};
// Millimetres; e.g. a typed 250 is moved to 200 by checkParam.
constexpr TRange Laenge{0.01L, 200};
constexpr TRange Drehbereich{0, 360};
constexpr TRange Drahtstaerke{0.1L, 2};

// Takes UTF-8 literals so umlauts and accents survive, and SprachText picks the user's language.
QString Text(const char* de, const char* en, const char* fr)
{
    return SprachText(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr));
}

QString Durchmesser() { return Text("Durchmesser", "Diameter", "Diamètre"); }
QString Breite() { return Text("Breite", "Width", "Largeur"); }
QString Hoehe() { return Text("Höhe", "Height", "Hauteur"); }
QString LaengeText() { return Text("Länge", "Length", "Longueur"); }

using TParams = std::vector<std::unique_ptr<TBtParam>>;

// A ptVal millimetre length whose only range defaults to Laenge.
void Mass(TParams& l, const QString& name, Extended mm, TRange r = Laenge)
{
    l.push_back(std::make_unique<TBtParam>(ptVal, name, QStringLiteral("mm"), QString(), false, 0, mm, r, Leer));
}

// Degrees, default 0, allowed 0 to 360.
void Drehung(TParams& l)
{
    l.push_back(std::make_unique<TBtParam>(ptVal, Text("Drehung", "Rotation", "Rotation"), QStringLiteral("°"),
                                           QString(), false, 0, 0, Drehbereich, Leer));
}

// A ptStr always counts as in range, so checkParam never changes it.
void Textwert(TParams& l, const QString& name, const QString& einheit, const QString& wert)
{
    l.push_back(std::make_unique<TBtParam>(ptStr, name, einheit, wert, false, 0, 0, Leer, Leer));
}

// The chosen index lives in Int; checkRange answers false for ptSel, so checkParam leaves it as it
// is.
void Auswahl(TParams& l, const QString& name, int32_t index, const QStringList& optionen)
{
    l.push_back(std::make_unique<TBtParam>(ptSel, name, QString(), QString(), false, index, 0, Leer, Leer, optionen));
}

// Diameters d1..dn, then the two sides named a and b, then the rotation.
void Buchstabe(TParams& l, std::initializer_list<Extended> d, const QString& a, Extended wa, const QString& b,
               Extended wb)
{
    // Numbering starts at 1: {2, 2} gives "Durchmesser 1" and "Durchmesser 2", then a, b and the
    // rotation at indexes 2, 3 and 4.
    int n = 0;
    for (const Extended mm : d)
        Mass(l, Durchmesser() + " " + QString::number(++n), mm);
    Mass(l, a, wa);
    Mass(l, b, wb);
    Drehung(l);
}

// Diameter (or width), length and lead diameter of a component body.
void Koerper(TParams& l, const QString& quer, Extended wq, Extended wl)
{
    // Always three entries, so the component lists that start with a body put their later entries
    // from index 3 on.
    Mass(l, quer, wq);
    Mass(l, LaengeText(), wl);
    Mass(l, Text("Drahtstärke", "Lead diameter", "Diamètre des fils"), 0.4L, Drahtstaerke);
}

void Beschreibung(TParams& l, const QString& wert)
{
    Textwert(l, Text("Beschreibung", "Description", "Description"), QString(), wert);
}

void Farben(TParams& l, TBtStyle s, int32_t farbe, int32_t textfarbe)
{
    // The choices are the picture names found in the style's folder; an empty or missing folder
    // gives no choices, and the generator then loads no picture.
    Auswahl(l, Text("Farbe", "Colour", "Couleur"), farbe, BitmapNamen(DataFolder + FarbOrdner(s)));
    const QStringList namen{Text("Schwarz", "Black", "Noir"), Text("Weiss", "White", "Blanc"),
                            Text("Blau", "Blue", "Bleu"),     Text("Rot", "Red", "Rouge"),
                            Text("Gelb", "Yellow", "Jaune"),  Text("Grün", "Green", "Vert"),
                            Text("Grau", "Gray", "Gris")};
    // The order of these names matches ColorByIndex, index 0 to 6.
    Auswahl(l, Text("Textfarbe", "Text colour", "Couleur du texte"), textfarbe, namen);
}

void Wert(TParams& l, const QString& einheit, const QString& wert)
{
    Textwert(l, Text("Wert", "Value", "Valeur"), einheit, wert);
}

// Resulting indexes, e.g. resistor: 0 diameter, 1 length, 2 lead, 3 description, 4 value, 5
// series, 6 colour, 7 text colour; the capacitor inserts the pitch at 3 and shifts the rest by
// one.
TParams Parameter(TBtStyle s)
{
    TParams l;
    switch (s) {
    case bsVieleck:
        Mass(l, Durchmesser() + " " + Text("aussen", "outside", "extérieur"), 10);
        l.push_back(std::make_unique<TBtParam>(ptInt, Text("Anzahl der Ecken", "Number of corners", "Nombre de coins"),
                                               QString(), QString(), false, 5, 0, TRange{3, 20}, Leer));
        Drehung(l);
        break;
    case bsRechteck:
        Mass(l, Breite(), 10);
        Mass(l, Hoehe(), 10);
        Drehung(l);
        break;
    case bsEllipse:
        Mass(l, Durchmesser() + " 1", 10);
        Mass(l, Durchmesser() + " 2", 10);
        Drehung(l);
        break;
    case bsHKontur:
    case bsLKontur:
    case bsTKontur:
    case bsUKontur: Buchstabe(l, {2, 2}, Breite(), 7, Hoehe(), 10); break;
    case bsIKontur: Buchstabe(l, {3, 4}, LaengeText() + " 1", 7, LaengeText() + " 2", 3); break;
    case bsMKontur: Buchstabe(l, {2, 2, 2}, Breite(), 10, Hoehe(), 10); break;
    case bsElkoKontur:
    case bsWiderstandKontur:
        Mass(l, Durchmesser(), 5);
        Mass(l, LaengeText(), 10);
        Drehung(l);
        break;
    case bsWiderstandLiegend:
        Koerper(l, Durchmesser(), 3, 7);
        Beschreibung(l, Text("Widerstand", "Resistor", "Résistance"));
        // Str holds the text form "1 KOhm" and Val the number 1000.
        l.push_back(std::make_unique<TBtParam>(ptOhm, Text("Normwert", "Standard value", "Valeur normalisée"),
                                               QStringLiteral("Ohm"), OhmToStr(1000), false, 0, 1000,
                                               TRange{0.1L, 1e12L}, Leer));
        // Default index 1, E12.
        Auswahl(l, Text("Norm", "Standard", "Série"), 1, {"E6", "E12", "E24", "E48", "E96"});
        Farben(l, s, 0, 0);
        break;
    case bsElkoKoaxial:
        Koerper(l, Durchmesser(), 6, 15);
        Beschreibung(l, Text("Elko", "Electrolytic capacitor", "Condensateur électrolytique"));
        Wert(l, QStringLiteral("uF/V"), QStringLiteral("10uF/16V"));
        Farben(l, s, 0, 1);
        break;
    case bsKondensator:
        Koerper(l, Breite(), 6, 15);
        Mass(l, QStringLiteral("Rastermass"), 5.08L);
        Beschreibung(l, Text("Kondensator", "Capacitor", "Condensateur"));
        Wert(l, QStringLiteral("F"), QStringLiteral("100nF"));
        Farben(l, s, 4, 1);
        break;
    case bsDiodeLiegend:
        Koerper(l, Breite(), 3, 6);
        Beschreibung(l, Text("Diode", "Diode", "Diode"));
        Wert(l, QStringLiteral("Typ"), QStringLiteral("?"));
        Farben(l, s, 8, 1);
        break;
    }
    return l;
}

} // namespace

// ---- Parameters -----------------------------------------------------------------------

TBtParam::TBtParam(TParamType aTyp, const QString& aName, const QString& aEinheit, const QString& aStr, bool aBool,
                   int32_t aInt, Extended aVal, TRange R1, TRange R2, const QStringList& aOptions)
    : Typ(aTyp), Name(aName.left(30)), Einheit(aEinheit.left(10)), Str(aStr), Bool(aBool), Int(aInt), Val(aVal),
      Range1(R1), Range2(R2), Options(aOptions)
{
}

// ptInt compares against rounded bounds: with {3, 20}, an Int of 21 fails. An empty range fails
// for every numeric type; ptStr always passes, ptBool and ptSel always fail.
bool TBtParam::checkRange(const TRange& R) const
{
    switch (Typ) {
    case ptInt: return !R.leer() && Round(R.Min) <= Int && Int <= Round(R.Max);
    case ptVal:
    case ptOhm: return !R.leer() && R.Min <= Val && Val <= R.Max;
    case ptStr: return true;
    case ptBool:
    case ptSel: return false;
    }
    return false;
}

bool TBtParam::checkParam()
{
    if (checkRange(Range1) || checkRange(Range2))
        return true;
    // ptBool and ptSel come back false without change.
    if (Typ != ptInt && Typ != ptVal && Typ != ptOhm)
        return false;
    const Extended v = Typ == ptInt ? Extended(Int) : Val;
    // On equal distance the earlier candidate wins.
    std::vector<Extended> grenzen;
    // Candidates in order Range2.Max, Range2.Min, Range1.Max, Range1.Min. E.g. Laenge with Val 250
    // gives {200, 0.01}, so 200; Val -5 gives 0.01. With both ranges empty the only candidates are
    // 0, so the value becomes 0.
    if (!Range2.leer())
        grenzen = {Range2.Max, Range2.Min};
    grenzen.push_back(Range1.Max);
    grenzen.push_back(Range1.Min);
    Extended beste = grenzen.front();
    for (const Extended g : grenzen)
        if (std::fabs(g - v) < std::fabs(beste - v))
            beste = g;
    // E.g. corners 25 with {3, 20}: 20 is nearer than 3, so Int becomes 20.
    if (Typ == ptInt)
        Int = Round(beste);
    else
        Val = beste;
    return false;
}

// ---- The object -----------------------------------------------------------------------

TBt::TBt()
{
    // Starts with the bsVieleck parameters.
    ErzeugeParameter();
    SetStiftfarbe(clBlack);
}

TBt::~TBt() = default;

void TBt::ErzeugeParameter() { ParamList = Parameter(fStyle); }

void TBt::setBtStyle(TBtStyle S)
{
    // Keeping the same style keeps the user's edited values; another style discards them.
    if (S == fStyle)
        return;
    fStyle = S;
    ErzeugeParameter();
}

// An index outside the list yields 0, or an empty text, instead of failing.
int32_t TBt::ParamInt(int i) const { return i >= 0 && i < int(ParamList.size()) ? ParamList[size_t(i)]->Int : 0; }

Extended TBt::ParamVal(int i) const { return i >= 0 && i < int(ParamList.size()) ? ParamList[size_t(i)]->Val : 0; }

QString TBt::ParamStr(int i) const
{
    return i >= 0 && i < int(ParamList.size()) ? ParamList[size_t(i)]->Str : QString();
}

void TBt::verschieben(TPoint delta)
{
    TGruppe::verschieben(delta);
    // MP moves with the members so that a later Erzeugen rebuilds where the group now lies.
    MP = TPoint(MP.X + delta.X, MP.Y + delta.Y);
}

// A placed resistor whose value text was edited snaps to its series.
void TBt::SetzeTextLabel(TCanvas* aCanvas, const QString& BordName)
{
    TGruppe::SetzeTextLabel(aCanvas, BordName);
    if (fStyle != bsWiderstandLiegend)
        return;
    // Each colour-code member is set from the value parsed out of Typ, and Typ is then rewritten
    // from that member's value, e.g. "4k7" becomes 4700 and then OhmToStr of what the colour code
    // holds.
    for (auto& m : GruppenListe)
        if (auto* f = dynamic_cast<TFarbcode*>(m.get())) {
            f->SetWert(double(StrToOhm(Typ)));
            Typ = OhmToStr(f->Wert());
        }
}

void TBt::WriteToStream(TWriter& w)
{
    TGruppe::WriteToStream(w);
    // One byte after the group record; ReadFromStream reads it in the same place.
    const uint8_t style = fStyle;
    w.Write(&style, 1);
}

void TBt::ReadFromStream(TReader& r)
{
    TGruppe::ReadFromStream(r);
    uint8_t style = 0;
    r.Read(&style, 1);
    // Bytes 15 and above are rejected before the cast. fStyle is set directly, so ParamList is not
    // rebuilt here.
    if (style >= BtStyleCount)
        InvalidValueError();
    fStyle = TBtStyle(style);
}

// ---- Values and names -----------------------------------------------------------------

QString OhmToStr(Extended x)
{
    QString vorsatz = QStringLiteral(" ");
    Extended teiler = 1;
    // Later checks override earlier ones, so the largest threshold exceeded wins. The first two
    // lie just below 1000 and 1e6, so 1000 gives ZahlText(1) + " KOhm". The later ones are strict,
    // so exactly 1e9 stays at M: ZahlText(1000) + " MOhm". Below 1000, the blank prefix gives two
    // spaces before "Ohm".
    if (x > 999.999999999999L) {
        vorsatz = QStringLiteral("K");
        teiler = 1000;
    }
    if (x > 999999.999999999999L) {
        vorsatz = QStringLiteral("M");
        teiler = 1e6L;
    }
    if (x > 1e9L) {
        vorsatz = QStringLiteral("G");
        teiler = 1e9L;
    }
    if (x > 1e12L) {
        vorsatz = QStringLiteral("T");
        teiler = 1e12L;
    }
    return ZahlText(x / teiler) + " " + vorsatz + "Ohm";
}

Extended StrToOhm(const QString& s)
{
    static const QString Zahlzeichen = QStringLiteral(" +,-.");
    qsizetype n = 0;
    // The number is the leading run of digits, blanks, signs, commas and points; the first other
    // character is the candidate prefix.
    while (n < s.size() && (s[n].isDigit() || Zahlzeichen.contains(s[n])))
        ++n;
    QString zahl = s.left(n);
    const QChar c = n < s.size() ? s[n] : QChar();
    Extended faktor = 1;
    switch (c.unicode()) {
    case 'T': faktor = 1e12L; break;
    case 'G': faktor = 1e9L; break;
    case 'M': faktor = 1e6L; break;
    case 'K':
    // Only K accepts both cases; a lower-case "m" is not taken as mega and gives factor 1.
    case 'k': faktor = 1000; break;
    default: break;
    }
    // Digits after the prefix letter are the decimals ("4k7", "0R1", "R47").
    const bool vorsatz = faktor != 1 || c == u'R' || c == u'r';
    // e starts one past the prefix and advances only when there is a prefix. Without one, e stays
    // at n + 1 and the number is not rewritten.
    qsizetype e = n + 1;
    while (vorsatz && e < s.size() && s[e].isDigit())
        ++e;
    // "4k7": zahl "4", the digits "7" follow, so "4.7" times 1000 gives 4700. "R47": zahl is
    // empty, so it becomes "0.47". "4.7k3" already holds a point, so the trailing "3" is ignored
    // and 4700 results.
    if (e > n + 1 && !zahl.contains(u',') && !zahl.contains(u'.'))
        zahl = (zahl.trimmed().isEmpty() ? QStringLiteral("0") : zahl.trimmed()) + "." + s.mid(n + 1, e - n - 1);
    return StrToFloatLenient(zahl) * faktor;
}

TColor ColorByIndex(int i)
{
    switch (i) {
    case 1: return 0xFFFFFF;
    case 2: return 0xFF0000;
    case 3: return 0x0000FF;
    case 4: return 0x00FFFF;
    case 5: return 0x008000;
    case 6: return 0x808080;
    default: return 0x000000;
    }
}

QStringList BitmapNamen(const QString& folder)
{
    QStringList dateien = QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files | QDir::Readable);
    std::sort(dateien.begin(), dateien.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList namen;
    for (const QString& d : dateien)
        namen << d.section(QLatin1Char('.'), 0, 0);
    return namen;
}

QString FarbOrdner(TBtStyle s)
{
    // Language index 0 picks the German folder names; any other index picks the English ones.
    const bool deutsch = LanguageIndex == 0;
    switch (s) {
    case bsWiderstandLiegend:
        return deutsch ? QStringLiteral("Bitmaps/Farbverlauf-Diagonal/") : QStringLiteral("Bitmaps/Colors-Diagonal/");
    case bsElkoKoaxial:
    case bsDiodeLiegend:
        return deutsch ? QStringLiteral("Bitmaps/Farbverlauf-Rund/") : QStringLiteral("Bitmaps/Colors-Circle/");
    case bsKondensator:
        return deutsch ? QStringLiteral("Bitmaps/Farbverlauf-Quadratisch/") : QStringLiteral("Bitmaps/Colors-Square/");
    // Other styles have no colour folder; callers then look in DataFolder itself.
    default: return {};
    }
}
