// The properties of the selection: one object's own dialog, or one panel of
// what several selected objects share, applied to each of them.
#include "board/platine.h"
#include "board/platine_Edit.h"

#include "foundation/ColorDefs.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Translator.h"
#include "objects/Gruppe.h"
#include "objects/Leiterbahn.h"
#include "objects/Rundteil.h"
#include "objects/TextLabel.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <tuple>

namespace {

// Passed to NeueDlgZeilen together with the info string when the panel for several objects is
// built.
constexpr int32_t PanelHilfe = 10000;

using TFamilien = std::bitset<FamilienAnzahl>;

// The families a copper reference object switches off.
constexpr TFamilie OhneKupfer[] = {fmName, fmStiftFarbe, fmStiftBreite, fmHPGL, fmFuellung};

// Only a group with istBauteil set counts. A plain group, or any other object, gives null, and
// Passt, WerteLesen and Anwenden use that null as the test for the component rows.
TGruppe* AlsBauteil(TBauteil* b)
{
    auto* g = dynamic_cast<TGruppe*>(b);
    return g && g->istBauteil ? g : nullptr;
}

// The pad and the hole of a pad with a drill hole.
std::pair<TRundteil*, TRundteil*> AugeUndBohrung(TBauteil* b)
{
    auto* g = dynamic_cast<TGruppe*>(b);
    if (!g || !g->BisteBohrAuge())
        return {nullptr, nullptr};
    // Element 0 is taken as the pad and element 1 as the hole. If either is not a TRundteil, both
    // come back null, so callers need test only .first.
    auto* auge = dynamic_cast<TRundteil*>(g->GruppenListe[0].get());
    auto* bohrung = dynamic_cast<TRundteil*>(g->GruppenListe[1].get());
    return auge && bohrung ? std::pair{auge, bohrung} : std::pair<TRundteil*, TRundteil*>{nullptr, nullptr};
}

// The object fits the family; the rows read it through the class the
// family names, so the class is asked as well as the kind.
bool Passt(TFamilie f, TBauteil* b)
{
    const TBauteilTyp art = b->BauteilTyp();
    // For the families whose rows cast the object, a failed cast gives false before the kind's own
    // family table is asked. For fmBauteil and fmBohrAuge the cast alone decides, and the table is
    // never consulted.
    switch (f) {
    case fmAbmessungen:
        // A kind built of members can be sized only when it is a component group.
        if (Art(art).Glieder && !AlsBauteil(b))
            return false;
        break;
    case fmBauteil: return AlsBauteil(b);
    case fmBohrAuge: return AugeUndBohrung(b).first;
    case fmText:
        if (!dynamic_cast<TTextLabel*>(b))
            return false;
        break;
    case fmBohrung:
    case fmAuge:
        if (!dynamic_cast<TRundteil*>(b))
            return false;
        break;
    case fmLeiterbahn:
        if (!dynamic_cast<TLeiterbahn*>(b))
            return false;
        break;
    default: break;
    }
    return Art(art).HatFamilie(f);
}

// A family is offered only when the reference object and every selected object fit it. An empty
// selection or a missing reference gives the empty set, which DblClick, KannsteEigenschaften and
// MehrfachEigenschaften read as nothing to edit.
TFamilien Familien(const std::vector<TBauteil*>& auswahl, TBauteil* bezug)
{
    TFamilien gilt;
    if (auswahl.empty() || !bezug)
        return gilt;
    for (int i = 0; i < FamilienAnzahl; ++i) {
        const auto f = TFamilie(i);
        // The reference is tested on its own as well, because it need not be one of the selection.
        bool alle = Passt(f, bezug);
        for (TBauteil* b : auswahl)
            alle = alle && Passt(f, b);
        gilt[i] = alle;
    }
    if (bezug->KupferFlag())
        for (const TFamilie f : OhneKupfer)
            gilt[f] = false;
    // A reference whose kind has members never offers dimensions, even when it is a component
    // group that Passt would accept.
    if (Art(bezug->BauteilTyp()).Glieder)
        gilt[fmAbmessungen] = false;
    return gilt;
}

// The value all objects share, else the mixed one.
template <class T, class Get>
T Gemeinsam(const std::vector<TBauteil*>& liste, Get get, const T& gemischt)
{
    // The list must not be empty, because front() is read without a check. Callers reach this only
    // after Familien has required a non-empty selection. Values are compared with == alone: for
    // example, widths 0.25, 0.25 and 0.5 give the mixed value.
    const T erster = get(liste.front());
    for (size_t i = 1; i < liste.size(); ++i)
        if (!(get(liste[i]) == erster))
            return gemischt;
    return erster;
}

template <class K>
K& Als(TBauteil* b)
{
    // Dereferences the cast result, so b must really be a K. The callers use it only after the
    // matching family has passed Passt, or when a row exists that only that family builds.
    return *dynamic_cast<K*>(b);
}

// The bounds less the pen, millimetres.
Extended Innenmass(TBauteil* b, bool waagerecht)
{
    TRect r = b->MaxRect();
    NormalizeRect(r);
    // For example, bounds 1200 wide with a pen of 50 give (1200 - 50) / 100 = 11.5.
    return ((waagerecht ? r.Width() : r.Height()) - b->Stiftbreite()) / 100.0L;
}

// Scales about the centre until the bounds less the pen measure soll
// across; smoothing makes the bounds scale unevenly, so it takes six rounds.
void AufInnenmassStrecken(TBauteil& b, bool waagerecht, Extended soll)
{
    // Each round measures again and scales one axis by soll / innen, leaving the other axis at 1.
    // With an inner width of 1000 and soll 1500, the factor is 1.5. soll is in board units,
    // because MassAnwenden passes millimetres times 100.
    for (int i = 0; i < 6; ++i) {
        TRect r = b.MaxRect();
        NormalizeRect(r);
        const Extended innen = (waagerecht ? r.Width() : r.Height()) - b.Stiftbreite();
        // A zero or negative inner measure would divide by zero or mirror the object, so the loop
        // stops instead.
        if (innen <= 0)
            return;
        TPoint mitte;
        MidPoint(r.TopLeft(), r.BottomRight(), mitte);
        b.Strecken(mitte, waagerecht ? soll / innen : 1, waagerecht ? 1 : soll / innen);
    }
}

// A pen width in board units from a real, kept within lo..hi before it
// goes into the 16-bit field.
int16_t Stiftbreite(Extended einheiten, Extended lo, Extended hi)
{
    // Clamps before rounding. For example, 7 mm typed becomes 700 and is clamped to 500, while
    // 0.254 mm becomes 25.4 and is rounded to 25.
    return int16_t(Round(std::clamp(einheiten, lo, hi)));
}

// The last row added; the sheet's add operations hand back only some models.
// What the panel shows; the rows are bound to these and written by OK.
struct TPanelWerte {
    // Pen width, solder diameter and text height are edited as text, so a mixed selection shows an
    // empty field. An empty field counts as changed only if the user edits it.
    QString Text, Name, TextHoehe, StiftBreite, LoetDM, Beschreibung, Kennung, Typ;
    // A mixed colour shows as ColorSelect.
    TColor StiftFarbe = 0, TextFarbe = 0, BrushFarbe = 0;
    // Schrift is the edited font. SchriftGezeigt keeps the font as it was shown, so
    // SchriftAnwenden can tell which style buttons the user turned.
    QFont Schrift, SchriftGezeigt;
    // When the selection is mixed, Keine shows as checked, while Fraesen and InSListe show as
    // unchecked.
    bool Fraesen = false, Keine = false, InSListe = false;
    // Mixed numbers show as 0. BahnBreite is the pen width divided by 50, and Anwenden multiplies
    // it by 50 again.
    Extended BahnBreite = 0, DM = 0, AugeDM = 0, BohrDM = 0, Breite = 0, Hoehe = 0, X = 0, Y = 0;
};

// The models of the rows shown, to learn which the user changed.
struct TPanelZeilen {
    // A null pointer means the family was off and the row was never built. Geaendert treats null
    // as unchanged, and Anwenden tests Text, Beschreibung and AugeDM for null to decide whether a
    // whole family applies.
    TProp *Text = nullptr, *Name = nullptr, *StiftFarbe = nullptr, *TextFarbe = nullptr, *SchriftName = nullptr,
          *SchriftStil = nullptr, *TextHoehe = nullptr, *StiftBreite = nullptr, *BahnBreite = nullptr,
          *LoetDM = nullptr, *Fraesen = nullptr, *BrushFarbe = nullptr, *Keine = nullptr, *DM = nullptr,
          *AugeDM = nullptr, *BohrDM = nullptr, *Beschreibung = nullptr, *Kennung = nullptr, *Typ = nullptr,
          *InSListe = nullptr, *Breite = nullptr, *Hoehe = nullptr, *X = nullptr, *Y = nullptr;
};

bool Geaendert(const TProp* p) { return p && p->PropModified; }

// The name is kept only if every label has the same one; otherwise it is cleared. Styles are OR-ed
// together, so a bold label and an italic label show both bold and italic. Every other attribute
// comes from the first label.
QFont GemeinsameSchrift(const std::vector<TBauteil*>& liste)
{
    const TFont& erste = Als<TTextLabel>(liste.front()).TextFont;
    QString name = erste.Name;
    TFontStyles stil = erste.Style;
    for (TBauteil* b : liste) {
        const TFont& f = Als<TTextLabel>(b).TextFont;
        if (f.Name != name)
            name.clear();
        stil |= f.Style;
    }
    TFont gemeinsam = erste;
    gemeinsam.Name = name;
    gemeinsam.Style = stil;
    return BaseFont(gemeinsam);
}

// Each family is read only when it is set in f, so the casts inside the lambdas meet only objects
// that passed Passt. Mixed values fall back to an empty text, ColorSelect, 0, or the default given
// to schalter.
void WerteLesen(const std::vector<TBauteil*>& a, const TFamilien& f, TPanelWerte& w)
{
    auto text = [&](auto get) { return Gemeinsam<QString>(a, get, QString()); };
    auto farbe = [&](auto get) { return Gemeinsam<TColor>(a, get, ColorSelect); };
    auto zahl = [&](auto get) { return Gemeinsam<Extended>(a, get, 0); };
    auto schalter = [&](auto get, bool gemischt) { return Gemeinsam<bool>(a, get, gemischt); };
    const auto breiteText = [](TBauteil* b) { return ZahlText(b->Stiftbreite() / 100.0L); };
    if (f[fmText]) {
        w.Text = text([](TBauteil* b) { return Als<TTextLabel>(b).DefinitionString; });
        // A label's text colour is its pen colour, which is why TextAnwenden writes it back with
        // SetStiftfarbe.
        w.TextFarbe = farbe([](TBauteil* b) { return b->Stiftfarbe(); });
        w.Schrift = w.SchriftGezeigt = GemeinsameSchrift(a);
        // The height is shown without its sign, in millimetres.
        w.TextHoehe =
            text([](TBauteil* b) { return ZahlText(std::abs(Als<TTextLabel>(b).CalcFontHeight()) / 100.0L); });
    }
    if (f[fmName])
        w.Name = text([](TBauteil* b) { return b->GetName(); });
    if (f[fmStiftFarbe])
        w.StiftFarbe = farbe([](TBauteil* b) { return b->Stiftfarbe(); });
    if (f[fmStiftBreite])
        w.StiftBreite = text(breiteText);
    if (f[fmLeiterbahn])
        w.BahnBreite = zahl([](TBauteil* b) { return b->Stiftbreite() / 50.0L; });
    // The solder diameter is the pen width, shown in the same way as the pen width row.
    if (f[fmVerloetung])
        w.LoetDM = text(breiteText);
    if (f[fmHPGL])
        w.Fraesen = schalter([](TBauteil* b) { return b->Fraesen(); }, false);
    if (f[fmFuellung]) {
        w.BrushFarbe = farbe([](TBauteil* b) { return b->Brushfarbe(); });
        // Keine is the inverse of the fill flag.
        w.Keine = schalter([](TBauteil* b) { return !b->FuellenFlag(); }, true);
    }
    // Drill holes and pads share one diameter field.
    if (f[fmBohrung] || f[fmAuge])
        w.DM = zahl([](TBauteil* b) { return Extended(Als<TRundteil>(b).DM); });
    if (f[fmBohrAuge]) {
        w.AugeDM = zahl([](TBauteil* b) { return Extended(AugeUndBohrung(b).first->DM); });
        w.BohrDM = zahl([](TBauteil* b) { return Extended(AugeUndBohrung(b).second->DM); });
    }
    if (f[fmBauteil]) {
        w.Beschreibung = text([](TBauteil* b) { return AlsBauteil(b)->BeschreibungW; });
        w.Kennung = text([](TBauteil* b) { return AlsBauteil(b)->Kennung; });
        w.Typ = text([](TBauteil* b) { return AlsBauteil(b)->Typ; });
        w.InSListe = schalter([](TBauteil* b) { return AlsBauteil(b)->InSListAufnehmen; }, false);
    }
    if (f[fmAbmessungen]) {
        w.Breite = zahl([](TBauteil* b) { return Innenmass(b, true); });
        w.Hoehe = zahl([](TBauteil* b) { return Innenmass(b, false); });
    }
    if (f[fmPosition]) {
        w.X = zahl([](TBauteil* b) { return b->GetPosition().X / 100.0L; });
        w.Y = zahl([](TBauteil* b) { return b->GetPosition().Y / 100.0L; });
    }
}

// The rows are bound to fields of w by pointer, so w must live until the dialog has closed and the
// values have been applied; MehrfachEigenschaften keeps it on the stack for that whole span. Where
// an add call does not return its row model, the model is taken from PropList.Letzte() straight
// after the add.
TPanelZeilen ZeilenBauen(TPropScrollbox* s, const TFamilien& f, TPanelWerte& w)
{
    TPanelZeilen z;
    const QString farbe = Translate("Farbe"), mm = QStringLiteral(" [mm]");
    // AddLaengenZeile returns nothing, so the row model is fetched as the last row added.
    auto laenge = [&](const QString& name, Extended* wert) {
        AddLaengenZeile(s, name, wert);
        return s->PropList.Letzte();
    };
    if (f[fmText]) {
        s->AddEditPropW(Translate("Text"), &w.Text, 0, 180);
        z.Text = s->PropList.Letzte();
    }
    if (f[fmName]) {
        s->AddEditPropW(Translate("Name"), &w.Name, 0, 180);
        z.Name = s->PropList.Letzte();
    }
    // One caption heads both the pen colour row and the HPGL row.
    if (f[fmStiftFarbe] || f[fmHPGL])
        s->AddCaptionProp(Translate("Stift") + "/" + Translate("Werkzeug"));
    if (f[fmStiftFarbe])
        z.StiftFarbe = s->AddColorProp(farbe, &w.StiftFarbe);
    if (f[fmText]) {
        s->AddCaptionProp(Translate("Schriftart"));
        z.TextFarbe = s->AddColorProp(farbe, &w.TextFarbe);
        // The size box is hidden because the height has its own row. The underline button is
        // hidden because SchriftAnwenden carries only bold, italic and strike-out.
        s->AddFontNameProp(Translate("Name"), &w.Schrift)->FontSizeCombo->hide();
        z.SchriftName = s->PropList.Letzte();
        s->AddFontStyleProp(Translate("Stil"), &w.Schrift)->UnderlineBtn->hide();
        z.SchriftStil = s->PropList.Letzte();
        s->AddEditProp(Translate("Höhe") + mm, &w.TextHoehe, 0, 50);
        z.TextHoehe = s->PropList.Letzte();
    }
    if (f[fmStiftBreite]) {
        s->AddEditProp(Translate("Breite") + mm, &w.StiftBreite, 0, 60);
        z.StiftBreite = s->PropList.Letzte();
    }
    if (f[fmLeiterbahn])
        z.BahnBreite = laenge(Translate("Breite"), &w.BahnBreite);
    if (f[fmVerloetung]) {
        s->AddEditProp(Translate("Durchmesser") + mm, &w.LoetDM, 0, 60);
        z.LoetDM = s->PropList.Letzte();
    }
    if (f[fmHPGL])
        z.Fraesen = s->AddCheckProp(QStringLiteral("HPGL Export"), &w.Fraesen);
    if (f[fmFuellung]) {
        s->AddCaptionProp(Translate("Füllung"));
        z.BrushFarbe = s->AddColorProp(farbe, &w.BrushFarbe);
        z.Keine = s->AddCheckProp(Translate("Keine"), &w.Keine);
    }
    if (f[fmBohrung] || f[fmAuge])
        z.DM = laenge(Translate("Durchmesser"), &w.DM);
    if (f[fmBohrAuge]) {
        s->AddCaptionProp(Translate("Durchmesser"));
        z.AugeDM = laenge(Translate("Lötauge"), &w.AugeDM);
        z.BohrDM = laenge(Translate("Bohrung"), &w.BohrDM);
    }
    if (f[fmBauteil]) {
        s->AddEditPropW(Translate("Beschreibung"), &w.Beschreibung, 0, 250);
        z.Beschreibung = s->PropList.Letzte();
        s->AddEditPropW(Translate("Kennung"), &w.Kennung, 0, 80);
        z.Kennung = s->PropList.Letzte();
        s->AddEditPropW(Translate("Wert") + "/" + Translate("Typ"), &w.Typ, 0, 250);
        z.Typ = s->PropList.Letzte();
        z.InSListe = s->AddCheckProp(Translate("Erscheint in Stückliste"), &w.InSListe);
    }
    if (f[fmAbmessungen]) {
        s->AddCaptionProp(Translate("Abmessungen"));
        z.Breite = laenge(Translate("Breite"), &w.Breite);
        z.Hoehe = laenge(Translate("Höhe"), &w.Hoehe);
    }
    if (f[fmPosition]) {
        s->AddCaptionProp(Translate("Position"));
        // AddMitteZeilen hands back both row models at once.
        std::tie(z.X, z.Y) = AddMitteZeilen(s, w.X, w.Y);
    }
    return z;
}

// Each of bold, italic and strike-out follows the row where the user
// turned it; the others keep the label's own.
void SchriftAnwenden(TTextLabel& t, const TPanelZeilen& z, const TPanelWerte& w)
{
    if (Geaendert(z.SchriftName))
        t.TextFont.Name = w.Schrift.family();
    if (!Geaendert(z.SchriftStil))
        return;
    // Each entry pairs a QFont getter with the matching TFontStyles bit.
    const std::pair<bool (QFont::*)() const, TFontStyles> stile[] = {
        {&QFont::bold, fsBold}, {&QFont::italic, fsItalic}, {&QFont::strikeOut, fsStrikeOut}};
    for (const auto& [liest, bit] : stile) {
        const bool an = (w.Schrift.*liest)();
        // Suppose two labels showed as bold because the styles were OR-ed. If the user unchecks
        // bold, an differs from the shown state, and bold is cleared on both labels.
        if (an != (w.SchriftGezeigt.*liest)())
            t.TextFont.Style = TFontStyles(an ? (t.TextFont.Style | bit) : (t.TextFont.Style & ~bit));
    }
}

void TextAnwenden(TTextLabel& t, const TPanelZeilen& z, const TPanelWerte& w)
{
    // The colour is applied even when none of the other text rows changed.
    if (Geaendert(z.TextFarbe))
        t.SetStiftfarbe(w.TextFarbe);
    const bool text = Geaendert(z.Text), hoehe = Geaendert(z.TextHoehe);
    if (!text && !hoehe && !Geaendert(z.SchriftName) && !Geaendert(z.SchriftStil))
        return;
    // Width and height are measured before anything changes, so that SchriftAngepasst can compare
    // the old size with the new one.
    const int32_t alteBreite = t.GemesseneBreite();
    const Extended alteHoehe = std::abs(t.CalcFontHeight()) / 100.0L;
    Extended neueHoehe = alteHoehe;
    // A height with no number in it leaves the height as it is.
    if (hoehe && w.TextHoehe.contains(QRegularExpression(QStringLiteral("\\d"))))
        neueHoehe = std::clamp(StrToFloatLenient(w.TextHoehe), 0.5L, 50.0L);
    if (text)
        t.DefinitionString = w.Text;
    SchriftAnwenden(t, z, w);
    t.SchriftAngepasst(alteBreite, alteHoehe, neueHoehe);
}

void MassAnwenden(TBauteil* b, const TPanelZeilen& z, const TPanelWerte& w)
{
    // Anwenden sets the pen width before calling this, so the new pen counts. A pen of 25 gives a
    // limit of 51 units.
    const Extended grenze = 2 * b->Stiftbreite() + 1;
    auto strecke = [&](const TProp* zeile, Extended mm, bool waagerecht) {
        if (!Geaendert(zeile))
            return;
        // For example, 12 mm gives 1200 units; targets are kept between 0 and MaxPlatinenMass.
        const Extended soll = std::clamp(mm * 100, 0.0L, Extended(MaxPlatinenMass));
        TRect r = b->MaxRect();
        NormalizeRect(r);
        // An axis is stretched only when both its current extent and its target exceed the limit,
        // so a degenerate or tiny object keeps its size.
        if ((waagerecht ? r.Width() : r.Height()) > grenze && soll > grenze)
            AufInnenmassStrecken(*b, waagerecht, soll);
    };
    strecke(z.Breite, w.Breite, true);
    strecke(z.Hoehe, w.Hoehe, false);
}

// Keeps any diameter between 0.1 and 50 mm.
double Durchmesser(Extended mm) { return double(std::clamp(mm, 0.1L, 50.0L)); }

// Only rows the user changed are written, so values that were mixed stay as they were on each
// object.
void Anwenden(TBauteil* b, const TPanelZeilen& z, const TPanelWerte& w)
{
    if (Geaendert(z.Name))
        b->SetName(w.Name);
    if (Geaendert(z.StiftFarbe))
        b->SetStiftfarbe(w.StiftFarbe);
    // Pen width, solder diameter and track width all write the pen width. If several of them
    // changed, the last one written here wins.
    if (Geaendert(z.StiftBreite))
        b->SetStiftBreite(Stiftbreite(StrToFloatLenient(w.StiftBreite) * 100, 0, 500));
    if (Geaendert(z.LoetDM))
        b->SetStiftBreite(Stiftbreite(StrToFloatLenient(w.LoetDM) * 100, 0, 500));
    if (Geaendert(z.BahnBreite))
        b->SetStiftBreite(Stiftbreite(w.BahnBreite * 50, 10, 500));
    if (Geaendert(z.Fraesen))
        b->SetFraesenFlag(w.Fraesen);
    if (Geaendert(z.Keine))
        b->SetFuellenFlag(!w.Keine);
    if (Geaendert(z.BrushFarbe))
        b->SetBrushfarbe(w.BrushFarbe);
    // z.Beschreibung exists only when the component family is on, and AlsBauteil checks the object
    // once more.
    if (TGruppe* g = z.Beschreibung ? AlsBauteil(b) : nullptr) {
        if (Geaendert(z.Beschreibung))
            g->BeschreibungW = w.Beschreibung;
        if (Geaendert(z.Kennung))
            g->Kennung = w.Kennung;
        if (Geaendert(z.Typ))
            g->Typ = w.Typ;
        if (Geaendert(z.InSListe))
            g->InSListAufnehmen = w.InSListe;
    }
    // Runs after the pen width has been set, so the inner measure uses the new pen.
    MassAnwenden(b, z, w);
    if (Geaendert(z.X) || Geaendert(z.Y)) {
        const TPoint alt = b->GetPosition();
        // Only the coordinate that was edited moves; the other keeps its current value.
        b->SetPosition({Geaendert(z.X) ? Round(w.X * 100) : alt.X, Geaendert(z.Y) ? Round(w.Y * 100) : alt.Y});
    }
    if (Geaendert(z.DM))
        Als<TRundteil>(b).DM = Durchmesser(w.DM);
    if (z.AugeDM) {
        const auto [auge, bohrung] = AugeUndBohrung(b);
        if (Geaendert(z.AugeDM))
            auge->DM = Durchmesser(w.AugeDM);
        if (Geaendert(z.BohrDM))
            bohrung->DM = Durchmesser(w.BohrDM);
    }
    // Text comes last, after colour, name and size have been applied.
    if (z.Text)
        TextAnwenden(Als<TTextLabel>(b), z, w);
}

}  // namespace

// ---- The command and its test ---------------------------------------------------

void TPlatine::DblClick()
{
    const bool bearbeiten = Werkzeug(fEditMode).Auswahl;
    // A single object in edit mode gets its own dialog. The last marked object is preferred over
    // the first one in the selection.
    if (SelectedObjects.size() == 1 && bearbeiten) {
        TBauteil* b = ZuletztMarkiertesBauteil ? ZuletztMarkiertesBauteil : SelectedObjects.front();
        // The state before the dialog is passed to BackupWennGeaendert once the dialog has closed.
        auto vorher = Teilschritt({b});
        setzeMasstab(Canvas());
        DoBauteilEigenschaften(b);
        BackupWennGeaendert(std::move(vorher));
    } else if (SelectedObjects.size() > 1) {
        // With several objects selected and no family they all share, the click does nothing more.
        // Otherwise the panel opens only in edit mode.
        if (Familien(SelectedObjects, ZuletztMarkiertesBauteil).none())
            return;
        if (bearbeiten)
            MehrfachEigenschaften();
    }
    // The press of the double click that follows reports nothing itself.
    GezogenesGeaendert();
    DblClickFlag = true;
}

bool TPlatine::KannsteEigenschaften()
{
    // Zero or one selected object always allows the command; several objects need at least one
    // shared family.
    return SelectedObjects.size() <= 1 || Familien(SelectedObjects, ZuletztMarkiertesBauteil).any();
}

bool TPlatine::DoBauteilEigenschaften(TBauteil* BT)
{
    PositionOrigin = LochUrsprung;
    // The old on-screen area is taken before the dialog opens, so that Neuzeichnen also clears
    // where the object used to be if it shrank or moved.
    TRect vorher = Canvas()->Mapping.LPtoDP(BT->ClickRect(Canvas()));
    NormalizeRect(vorher);
    BtMarkieren(BT, false, true);
    // The extra field names are available only while the dialog is open.
    ExtraFieldNames = GetExtraFelderNames();
    const bool ok = BT->DoEigenschaftenDlg();
    ExtraFieldNames.clear();
    setzeMasstab(Canvas());
    Neuzeichnen(ToQRect(vorher));
    TextVariablenFuellen();
    BtMarkieren(BT, true, true);
    setzeInfoStrings();
    Fire(OnBtListChange, this, BT);
    return ok;
}

// ---- The panel of several objects ------------------------------------------------

bool TPlatine::MehrfachEigenschaften()
{
    const TFamilien familien = Familien(SelectedObjects, ZuletztMarkiertesBauteil);
    // Without a dialog object, nothing is shown and false is returned.
    if (familien.none() || !Default_Dlg)
        return false;
    PositionOrigin = LochUrsprung;
    setzeInfoStrings();
    TPropScrollbox* zeilen = NeueDlgZeilen(InfoString1, PanelHilfe);
    TPanelWerte werte;
    WerteLesen(SelectedObjects, familien, werte);
    const TPanelZeilen z = ZeilenBauen(zeilen, familien, werte);
    // Only a modal result of 1 counts as OK; any other result skips the whole apply step.
    const bool ok = Default_Dlg->ShowModal() == 1;
    if (ok) {
        // The state before any change is recorded for the undo step.
        auto stand = Teilschritt(SelectedObjects);
        KillSizer();
        // Works on a copy of the selection taken here.
        const std::vector<TBauteil*> auswahl = SelectedObjects;
        setzeMasstab(Canvas());
        PositionOrigin = LochUrsprung;
        // Given the rows that can change an object's text or extent, together with the same apply
        // step used in the loop below.
        BereichPruefen(auswahl, {z.Text, z.SchriftName, z.SchriftStil, z.TextHoehe, z.Breite, z.Hoehe, z.X, z.Y},
                       [&](TBauteil& b) { Anwenden(&b, z, werte); });
        for (TBauteil* b : auswahl) {
            setzeMasstab(Canvas());
            PositionOrigin = LochUrsprung;
            // The area is taken before applying, so the old place is redrawn as well.
            TRect vorher = Canvas()->Mapping.LPtoDP(b->ClickRect(Canvas()));
            NormalizeRect(vorher);
            Anwenden(b, z, werte);
            // Its extent, colour or side may have changed: the index and the nets look again.
            ObjektGeaendert(b);
            Neuzeichnen(ToQRect(vorher));
            b->invalidate(this, Canvas());
        }
        // The list-change events are fired only after every object has been changed.
        for (TBauteil* b : auswahl)
            Fire(OnBtListChange, this, b);
        UpdateSizer();
        BackupWennGeaendert(std::move(stand));
    }
    // Runs after both OK and cancel.
    setzeMasstab(Canvas());
    Neuzeichnen();
    TextVariablenFuellen();
    setzeInfoStrings();
    return ok;
}
