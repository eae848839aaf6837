#pragma once
// The kinds of objects and what each kind does, one row a kind: the board,
// its panels, the menus and the exports ask the row, so a new kind is one
// more row here. The classes the object factory can make stand here too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// Kind of an object; the number is what the record stores.
enum TBauteilTyp : uint8_t {
    btNone = 0,
    btDraht = 1,
    btEinpol = 2,
    btTrenner = 3,
    btLine = 4,
    btKreis = 5,
    btRect = 6,
    btPolygon = 7,
    btGruppe = 8,
    btAnschluss = 9,
    btText = 10,
    btPin = 11,
    btTrennerFest = 12,
    btDrahtFest = 13,
    btBohrung = 14,
    btAuge = 15,
    btLeiterbahn = 16,
    btTempBohrTrenner = 17,
    btPotential = 18,
    btVerloetung = 19,
};
constexpr int BauteilTypCount = 20;

class TBauteilMenge {
public:
    constexpr TBauteilMenge() = default;
    constexpr TBauteilMenge(std::initializer_list<TBauteilTyp> kinds)
    {
        for (const TBauteilTyp k : kinds)
            insert(k);
    }
    constexpr void insert(TBauteilTyp k) { Bits |= 1u << k; }
    constexpr bool contains(TBauteilTyp k) const { return (Bits >> k) & 1u; }

private:
    uint32_t Bits = 0;
};

// The groups of rows of the property panel; a family holds when every
// selected object is of a kind it allows. The last ones ask the object's
// class, not its kind.
enum TFamilie : uint8_t {
    fmName,
    fmStiftFarbe,
    fmStiftBreite,
    fmHPGL,
    fmFuellung,
    fmAbmessungen,
    fmPosition,
    fmText,
    fmBohrung,
    fmAuge,
    fmLeiterbahn,
    fmVerloetung,
    fmBauteil,
    fmBohrAuge,
    FamilienAnzahl
};

// The list of the copper and net passes a kind is sorted into; those up to
// kfVerloetung are the wire-like objects, in this order.
enum TKupferFach : uint8_t {
    kfDraht,
    kfDrahtFest,
    kfAnschluss,
    kfPin,
    kfVerloetung,
    kfBohrung,
    kfTrenner,
    kfTrennerFest,
    kfMarker,
    kfKein
};

// How a vertex-list object of the kind is drawn and hit; a kind without a
// picture of its own draws its segments and has no region.
enum TDrahtBild : uint8_t { dbKein, dbLinien, dbDraht, dbAnschluss, dbFlaeche, dbPin, dbPotential, dbVerloetung };

// What a vertex-list object of the kind does with the fill it is given.
enum TFuellRegel : uint8_t { fuFrei, fuNie, fuImmer };

// The measure the status line shows for a vertex-list object of the kind.
enum TDrahtMass : uint8_t { dmKein, dmLaenge, dmLochabstand, dmKnoten, dmSeiten };

// The property dialog a vertex-list object of the kind opens.
enum TDrahtDialog : uint8_t { ddKein, ddDraht, ddPotential, ddVerloetung };

// A kind's name in German and in English (French takes the English one).
struct TArtName {
    std::u16string_view De;
    std::u16string_view En;
};

struct TArt {
    TBauteilTyp Typ = btNone;
    bool BeideSeiten = false;       // seen from either side of the board
    bool Loetstellen = false;       // solder points at its ends, part of its extent
    bool EigenerDurchgang = false;  // the board paints it in a pass of its own
    bool Trennt = false;            // splits the copper
    bool Leitet = false;            // a net reaches it from the copper under its ends
    TKupferFach Kupferfach = kfKein;
    bool Kontur = false;       // takes a smoothed contour
    bool Umriss = false;       // an outline shape: sized and milled in its dialog
    bool Geschlossen = false;  // a closed outline
    bool Flaeche = false;      // an area that takes a fill bitmap
    bool OffeneLinie = false;  // an open outline: milled along it, never filled
    uint8_t FraesFolge = 0;    // its place in the milling export; 0: not milled
    uint32_t Familien = 0;     // the panel families that allow it
    bool Verbindet = false;    // joins the copper it covers, so it changes nets beyond its own
    bool ImmerGefragt = false; // measured only as it is drawn: the spatial index asks it every time
    bool DrehtZuerst = false;  // turned first in a group, so the other members follow it
    bool Glieder = false;      // made of members: only a component has sizes, and none when it leads the selection
    bool Bein = false;         // a component's lead: the lead tool picks up its free end
    bool Starr = false;        // an end without a direction: never a bent lead of a two-pole part
    bool Schnitt = false;      // a cut the cut tool places and takes away; a part holding one is no two-pole
    bool ImTestGetrennt = false; // the continuity test counts it among the cuts, the layer's too
    uint8_t BohrAugeTeil = 0;  // its place in a pad with hole: 1 the pad, 2 the hole
    bool NameImStatus = false; // once named, the status line shows its name alone
    bool EndeImSatz = false;   // its record says whether its first end is soldered
    // Of the vertex-list kinds:
    uint8_t Anschluesse = 0;         // its connecting ends: the first, or the first and the last
    uint8_t FreieEnden = 0;          // its ends a drag or a new wire takes: the first, or both
    TDrahtBild Bild = dbKein;
    TFuellRegel Fuellung = fuFrei;
    int16_t FesteStiftbreite = 0;    // the pen width it always has; 0: as set
    uint8_t Rand = 0;                // extra margin of its extent beyond the pen
    bool ImmerSichtbar = false;      // shown whatever side is viewed
    bool KeineGriffe = false;        // its vertices show no handles when selected
    bool DlgPosition = false;        // its dialog places it by position
    bool PinName = false;            // its name is the pin name a component shows
    bool NameFest = false;           // shows its kind's name even when named
    TDrahtMass Mass = dmKein;
    TDrahtDialog Dialog = ddKein;
    TArtName Name{};

    constexpr bool HatFamilie(TFamilie f) const { return (Familien >> f) & 1u; }
    // The ends that carry solder points.
    constexpr uint8_t LoetEnden() const { return Loetstellen ? Anschluesse : 0; }
};

namespace BauteilArtenTabelle {

constexpr uint32_t Familien(std::initializer_list<TFamilie> fs)
{
    uint32_t bits = 0;
    for (const TFamilie f : fs)
        bits |= 1u << f;
    return bits;
}

constexpr uint32_t Stift = Familien({fmName, fmStiftFarbe, fmStiftBreite});
constexpr uint32_t Form = Stift | Familien({fmHPGL, fmAbmessungen, fmPosition});

constexpr TArt Zeilen[] = {
    {.Typ = btNone},
    {.Typ = btDraht, .Loetstellen = true, .Leitet = true, .Kupferfach = kfDraht, .Kontur = true, .Familien = Stift,
     .Anschluesse = 2, .FreieEnden = 2, .Bild = dbDraht, .Fuellung = fuNie, .Mass = dmLochabstand,
     .Dialog = ddDraht, .Name = {u"Draht", u"Wire"}},
    {.Typ = btEinpol},
    {.Typ = btTrenner, .BeideSeiten = true, .EigenerDurchgang = true, .Trennt = true, .Kupferfach = kfTrenner,
     .FraesFolge = 1, .Familien = Familien({fmAbmessungen, fmPosition}), .Schnitt = true},
    {.Typ = btLine, .Kontur = true, .Umriss = true, .OffeneLinie = true, .FraesFolge = 6, .Familien = Form, .Bild = dbLinien,
     .Fuellung = fuNie, .DlgPosition = true, .Mass = dmKnoten, .Dialog = ddDraht, .Name = {u"Linie", u"Line"}},
    {.Typ = btKreis, .Umriss = true, .Flaeche = true, .FraesFolge = 3, .Familien = Form | Familien({fmFuellung}),
     .DlgPosition = true, .Dialog = ddDraht},
    {.Typ = btRect, .Kontur = true, .Umriss = true, .Geschlossen = true, .Flaeche = true, .FraesFolge = 4,
     .Familien = Form | Familien({fmFuellung}), .Bild = dbFlaeche, .DlgPosition = true, .Mass = dmSeiten,
     .Dialog = ddDraht, .Name = {u"Rechteck", u"Rectangle"}},
    {.Typ = btPolygon, .Kontur = true, .Umriss = true, .Geschlossen = true, .Flaeche = true, .FraesFolge = 5,
     .Familien = Form | Familien({fmFuellung}), .Bild = dbFlaeche, .DlgPosition = true, .Mass = dmKnoten,
     .Dialog = ddDraht, .Name = {u"Polygon", u"Polygon"}},
    {.Typ = btGruppe, .Loetstellen = true, .Familien = Familien({fmName, fmAbmessungen, fmPosition}), .Glieder = true},
    {.Typ = btAnschluss, .Loetstellen = true, .Leitet = true, .Kupferfach = kfAnschluss, .Kontur = true,
     .Familien = Stift, .DrehtZuerst = true, .Bein = true, .Anschluesse = 1, .FreieEnden = 1, .Bild = dbAnschluss,
     .Fuellung = fuNie, .Mass = dmLaenge, .Dialog = ddDraht, .Name = {u"Bauteilanschluss", u"Lead"}},
    {.Typ = btText, .Familien = Familien({fmFuellung, fmPosition, fmText}), .ImmerGefragt = true},
    {.Typ = btPin, .Loetstellen = true, .Leitet = true, .Kupferfach = kfPin, .Familien = Stift, .Starr = true,
     .Anschluesse = 1, .Bild = dbPin, .Fuellung = fuNie, .KeineGriffe = true, .DlgPosition = true, .PinName = true,
     .Dialog = ddDraht, .Name = {u"Pin", u"Pin"}},
    {.Typ = btTrennerFest, .BeideSeiten = true, .EigenerDurchgang = true, .Trennt = true,
     .Kupferfach = kfTrennerFest, .ImTestGetrennt = true},
    {.Typ = btDrahtFest, .Kupferfach = kfDrahtFest, .Dialog = ddDraht},
    {.Typ = btBohrung, .BeideSeiten = true, .EigenerDurchgang = true, .Trennt = true, .Kupferfach = kfBohrung,
     .FraesFolge = 2, .Familien = Familien({fmName, fmPosition, fmBohrung}), .ImTestGetrennt = true,
     .BohrAugeTeil = 2},
    {.Typ = btAuge, .BeideSeiten = true, .Familien = Familien({fmPosition, fmAuge}), .BohrAugeTeil = 1},
    {.Typ = btLeiterbahn, .Familien = Familien({fmLeiterbahn})},
    {.Typ = btTempBohrTrenner, .BeideSeiten = true},
    {.Typ = btPotential, .EigenerDurchgang = true, .Kupferfach = kfMarker,
     .Familien = Familien({fmName, fmStiftFarbe}), .NameImStatus = true, .Anschluesse = 1, .Bild = dbPotential,
     .Fuellung = fuNie, .FesteStiftbreite = 200, .Rand = 50, .ImmerSichtbar = true, .KeineGriffe = true,
     .NameFest = true, .Dialog = ddPotential, .Name = {u"Potenzial", u"Potential"}},
    {.Typ = btVerloetung, .EigenerDurchgang = true, .Kupferfach = kfVerloetung, .Familien = Familien({fmVerloetung}),
     .Verbindet = true, .EndeImSatz = true, .Anschluesse = 1, .Bild = dbVerloetung, .Fuellung = fuImmer,
     .KeineGriffe = true, .NameFest = true, .Dialog = ddVerloetung, .Name = {u"Lötstelle", u"Soldering point"}},
};

constexpr bool JedeZeileAnIhremPlatz()
{
    for (size_t i = 0; i < std::size(Zeilen); ++i)
        if (Zeilen[i].Typ != i)
            return false;
    return true;
}
static_assert(std::size(Zeilen) == BauteilTypCount, "every kind has its row");
static_assert(JedeZeileAnIhremPlatz(), "each row stands at its kind's number");

} // namespace BauteilArtenTabelle

constexpr const TArt& Art(TBauteilTyp typ) { return BauteilArtenTabelle::Zeilen[typ]; }

// The kinds whose rows answer the question.
template <class Frage>
constexpr TBauteilMenge ArtenDie(Frage frage)
{
    TBauteilMenge m;
    for (const TArt& a : BauteilArtenTabelle::Zeilen)
        if (frage(a))
            m.insert(a.Typ);
    return m;
}

// The kinds that have a trait.
constexpr TBauteilMenge ArtenMit(bool TArt::*merkmal)
{
    return ArtenDie([merkmal](const TArt& a) { return a.*merkmal; });
}

// The kinds a panel family allows.
constexpr TBauteilMenge ArtenDerFamilie(TFamilie f)
{
    return ArtenDie([f](const TArt& a) { return a.HatFamilie(f); });
}

namespace BauteilArtenTabelle {

constexpr size_t FraesArtenAnzahl()
{
    size_t n = 0;
    for (const TArt& a : Zeilen)
        n += a.FraesFolge != 0;
    return n;
}

} // namespace BauteilArtenTabelle

// The milled kinds, in the order the milling export takes them.
constexpr std::array<TBauteilTyp, BauteilArtenTabelle::FraesArtenAnzahl()> FraesArten()
{
    std::array<TBauteilTyp, BauteilArtenTabelle::FraesArtenAnzahl()> arten{};
    for (const TArt& a : BauteilArtenTabelle::Zeilen)
        if (a.FraesFolge != 0)
            arten[a.FraesFolge - 1] = a.Typ;
    return arten;
}

// The classes the object factory can make by name, and nothing else.
constexpr std::array<std::string_view, 13> BauteilKlassen = {
    "TDraht",       "TDrahtFest", "TBauteil", "TTextLabel", "TKreis",   "TTrenner",   "TTrennerFest",
    "TGruppe",      "TBt",        "TFarbcode", "TBohrung",  "TAuge",    "TLeiterbahn",
};
