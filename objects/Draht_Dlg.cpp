// The property dialogs of wires, lines, outlines, pins, net markers and
// solder joints, built from the rows of the shared dialog.
#include "objects/Draht.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"

#include <algorithm>

namespace {

constexpr int32_t HilfeDraht = 10000;

// Only a result of 1 counts as confirmed; any other result makes the callers return false before
// anything in the object has changed.
bool Zeigen() { return Default_Dlg->ShowModal() == 1; }

// The pen width in millimetres as entered, kept to 0..5 mm before it goes
// into the 16-bit field.
int16_t StiftBreiteAus(const QString& W)
{
    // Millimetres become hundredths, so "0.25" gives 25, "7" gives 700 and is clamped to 500, and
    // a negative entry gives 0.
    return int16_t(Round(std::clamp(StrToFloatLenient(W) * 100, 0.0L, 500.0L)));
}

} // namespace

bool TDraht::DoEigenschaftenDlg()
{
    if (!Default_Dlg)
        return false;
    // Each kind names one of three dialogs; any other value, like a missing shared dialog, yields
    // false.
    switch (Art(fBauteilTyp).Dialog) {
    case ddDraht: return DrahtDlg();
    case ddPotential: return PotentialDlg();
    case ddVerloetung: return VerloetungDlg();
    default: return false;
    }
}

bool TDraht::DrahtDlg()
{
    TPropScrollbox* zeilen = NeueDlgZeilen(InfoString1(), HilfeDraht);
    // Kind flags are read once, before the dialog; copper wires get no name, colour or fill rows.
    const bool kupfer = fKupferFlag, umriss = Art(fBauteilTyp).Umriss, position = Art(fBauteilTyp).DlgPosition;
    const bool flaeche = Art(fBauteilTyp).Flaeche, bild = getHasteBitmap();
    QString name = fName, W = ZahlText(fStiftBreite / 100.0L);
    TColor stift = fStiftFarbe, brush = fBrushFarbe;
    bool fraesen = fFraesen, keine = !fFuellenFlag;
    TRect vorher = MaxRect();
    NormalizeRect(vorher);
    // The inner size leaves out the pen: bounds 1025 wide with a pen of 25 show as 10.00 mm.
    Extended breite = (vorher.Width() - fStiftBreite) / 100.0L, hoehe = (vorher.Height() - fStiftBreite) / 100.0L;
    Extended x = 0, y = 0;
    TLaengenmassProp *zBreite = nullptr, *zHoehe = nullptr;
    std::pair<TLaengenmassProp*, TLaengenmassProp*> mitte{};
    // All edits go into these local copies, so cancelling leaves the object as it was.
    if (!kupfer) {
        zeilen->AddEditPropW(Translate("Name"), &name, 0, 180);
        if (umriss)
            zeilen->AddCaptionProp(Translate(fFraesen ? "Werkzeug" : "Stift"));
        if (!fFraesen)
            zeilen->AddColorProp(Translate("Farbe"), &stift);
        zeilen->AddEditProp(Translate("Breite") + " [mm]", &W, 0, 60);
        if (umriss)
            zeilen->AddCheckProp(QStringLiteral("HPGL Export"), &fraesen);
        if (flaeche && !fFraesen) {
            zeilen->AddCaptionProp(bild ? QStringLiteral("Bitmap") : Translate("Füllung"));
            if (!bild)
                zeilen->AddColorProp(Translate("Farbe"), &brush);
            zeilen->AddCheckProp(Translate("Keine"), &keine);
        }
    }
    if (umriss) {
        zeilen->AddCaptionProp(Translate("Abmessungen"));
        zBreite = AddLaengenZeile(zeilen, Translate("Breite"), &breite);
        zHoehe = AddLaengenZeile(zeilen, Translate("Höhe"), &hoehe);
    }
    if (position)
        mitte = AddPositionsZeilen(zeilen, GetPosition(), x, y);
    AddExtraFields();
    if (!Zeigen())
        return false;
    // The same settings are written by one lambda; it casts its argument to TDraht, so it must
    // only be given wires.
    const auto anwenden = [&](TBauteil& b) {
        auto& d = static_cast<TDraht&>(b);
        if (!kupfer) {
            d.SetName(name);
            d.SetStiftfarbe(stift);
            d.SetBrushfarbe(brush);
            d.SetFraesenFlag(fraesen);
        }
        d.SetStiftBreite(StiftBreiteAus(W));
        if (position)
            d.SetPosition(PositionAusMM(x, y));
        if (!umriss)
            return;
        d.SetFuellenFlag(!keine);
        if (d.getHasteBitmap() && keine)
            d.BitmapFreigeben();
        // The width before editing is passed so that thin outlines are not stretched; wanted sizes
        // are clamped to 0..MaxPlatinenMass board units.
        d.AufInnenmassStrecken(vorher.Width(), std::clamp(breite * 100, 0.0L, Extended(MaxPlatinenMass)),
                               std::clamp(hoehe * 100, 0.0L, Extended(MaxPlatinenMass)));
    };
    // The range rows and the lambda go to BereichPruefen; the lambda is then applied to this
    // object as well.
    BereichPruefen({this}, {zBreite, zHoehe, mitte.first, mitte.second}, anwenden);
    anwenden(*this);
    return true;
}

// Scales about the centre until the inner width and height (bounds less the
// pen) are the wanted ones; smoothing makes the bounds scale unevenly, so
// each axis takes six rounds.
void TDraht::AufInnenmassStrecken(int32_t breiteVorher, Extended fW, Extended fH)
{
    // Below 2 * pen + 1 an outline is treated as too thin to scale; a pen of 25 gives 51.
    const int32_t s = 2 * fStiftBreite + 1;
    auto strecke = [&](bool waagerecht, Extended soll) {
        for (int i = 0; i < 6; ++i) {
            TRect r = MaxRect();
            NormalizeRect(r);
            const Extended innen = (waagerecht ? r.Width() : r.Height()) - fStiftBreite;
            // A zero or negative inner size would make a division by zero or a mirroring factor,
            // so scaling stops.
            if (innen <= 0)
                return;
            TPoint mitte;
            MidPoint(r.TopLeft(), r.BottomRight(), mitte);
            // Only one axis is scaled per call, with factor 1 on the other, about the centre of
            // the current bounds.
            Strecken(mitte, waagerecht ? soll / innen : 1, waagerecht ? 1 : soll / innen);
        }
    };
    if (s < breiteVorher && fW > s)
        strecke(true, fW);
    // Height is checked on the bounds after the width step, since that step may have changed them.
    TRect jetzt = MaxRect();
    NormalizeRect(jetzt);
    if (s < jetzt.Height() && fH > s)
        strecke(false, fH);
}

bool TDraht::PotentialDlg()
{
    TPropScrollbox* zeilen = NeueDlgZeilen(InfoString1(), HilfeDraht);
    QString name = fName;
    TColor farbe = fStiftFarbe;
    zeilen->AddEditPropW(Translate("Name"), &name, 200, 160);
    zeilen->AddColorProp(Translate("Farbe"), &farbe);
    AddExtraFields();
    if (!Zeigen())
        return false;
    SetName(name);
    SetStiftfarbe(farbe);
    return true;
}

bool TDraht::VerloetungDlg()
{
    TPropScrollbox* zeilen = NeueDlgZeilen(InfoString1(), HilfeDraht);
    QString W = ZahlText(fStiftBreite / 100.0L);
    // The checkbox edits only the first end; off the solder side it is not shown, and the flag is
    // written back unchanged.
    bool verbunden = Ende1Verloetet;
    zeilen->AddEditProp(Translate("Durchmesser") + " [mm]", &W, 0, 60);
    if (fistAufLoetSeite)
        zeilen->AddCheckProp(SprachText(QStringLiteral("Mit Kupfer verbinden"), QStringLiteral("Connect to copper")),
                             &verbunden);
    AddExtraFields();
    if (!Zeigen())
        return false;
    Ende1Verloetet = verbunden;
    // The diameter goes through the same millimetre conversion and clamp as a pen width.
    SetStiftBreite(StiftBreiteAus(W));
    return true;
}
