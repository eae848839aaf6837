// The three property dialogs of a group: pad with hole, component, plain group.
#include "objects/Gruppe.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Rundteil.h"

#include <algorithm>

namespace {

// Converts a millimetre entry to board units via StrToFloatLenient and a factor of 100, then
// clamps it to 0..MaxPlatinenMass. For example, "12.5" gives 1250, and a negative entry gives 0.
Extended Abmessung(const QString& text)
{
    return std::clamp(StrToFloatLenient(text) * 100, 0.0L, Extended(MaxPlatinenMass));
}

} // namespace

// The object's extra-field rows follow its own.
bool TGruppe::ZeigeDlg()
{
    AddExtraFields();
    return Default_Dlg->ShowModal() == 1;
}

// Without the shared dialog nothing can be shown, so it reports false. A pad with its hole gets
// its own dialog, and any other group gets the component or plain-group dialog.
bool TGruppe::DoEigenschaftenDlg()
{
    if (!Default_Dlg)
        return false;
    if (BisteBohrAuge())
        return BohrAugeDlg();
    return istBauteil ? BauteilDlg() : GruppenDlg();
}

bool TGruppe::BohrAugeDlg()
{
    // The kinds are read from the record; only a real pad and hole have diameters.
    auto* auge = dynamic_cast<TRundteil*>(GruppenListe[0].get());
    auto* bohrung = dynamic_cast<TRundteil*>(GruppenListe[1].get());
    // If either of the first two members is not a TRundteil, there are no diameters to edit, so
    // the group falls back to the component or plain-group dialog.
    if (!auge || !bohrung)
        return istBauteil ? BauteilDlg() : GruppenDlg();
    const QString caption = SprachText(QStringLiteral("Lötauge mit Bohrung"), QStringLiteral("Pad with drilling"));
    TPropScrollbox* zeilen = NeueDlgZeilen(caption, 18000);
    // The rows edit copies of the diameters, and x and y are filled by the position rows. Nothing
    // reaches the members unless the dialog is confirmed.
    Extended augeDM = auge->DM, bohrungDM = bohrung->DM, x, y;
    zeilen->AddCaptionProp(Translate(QStringLiteral("Durchmesser")));
    AddLaengenZeile(zeilen, Translate(QStringLiteral("Lötauge")), &augeDM);
    AddLaengenZeile(zeilen, Translate(QStringLiteral("Bohrung")), &bohrungDM);
    const auto mitte = AddPositionsZeilen(zeilen, GetPosition(), x, y);
    if (!ZeigeDlg())
        return false;
    PositionAnwenden(*this, mitte, x, y);
    // Confirmed diameters are held to 0.1..50 before they are written back to the pad and the
    // hole.
    auge->DM = double(std::clamp(augeDM, 0.1L, 50.0L));
    bohrung->DM = double(std::clamp(bohrungDM, 0.1L, 50.0L));
    return true;
}

bool TGruppe::BauteilDlg()
{
    TPropScrollbox* zeilen = NeueDlgZeilen(Translate(QStringLiteral("Bauteil")), 7000);
    // The old identifier is kept so that an edited identifier can be detected after the dialog
    // closes.
    const QString alteKennung = Kennung;
    Extended x, y;
    zeilen->AddEditPropW(Translate(QStringLiteral("Name")), &fName, 0, 250);
    zeilen->AddEditPropW(Translate(QStringLiteral("Beschreibung")), &BeschreibungW, 0, 250);
    zeilen->AddEditPropW(Translate(QStringLiteral("Kennung")), &Kennung, 0, 60);
    zeilen->AddEditPropW(Translate(QStringLiteral("Wert")) + "/" + Translate(QStringLiteral("Typ")), &Typ, 0, 250);
    zeilen->AddCheckProp(Translate(QStringLiteral("Erscheint in Stückliste")), &InSListAufnehmen);
    const auto mitte = AddPositionsZeilen(zeilen, GetPosition(), x, y);
    if (!ZeigeDlg())
        return false;
    PositionAnwenden(*this, mitte, x, y);
    // AskForKennung zeroes KennNr and asks the owner for a new running number.
    if (Kennung != alteKennung)
        AskForKennung();
    return true;
}

bool TGruppe::GruppenDlg()
{
    TPropScrollbox* zeilen = NeueDlgZeilen(InfoString1(), 11000);
    const TRect r = MaxRect();
    // The current outer size is shown in millimetres. For example, a width of 2540 board units
    // shows as 25.4.
    QString breite = ZahlText((r.Right - r.Left) / 100.0L);
    QString hoehe = ZahlText((r.Bottom - r.Top) / 100.0L);
    Extended x, y;
    zeilen->AddEditPropW(Translate(QStringLiteral("Name")), &fName, 0, 180);
    zeilen->AddCaptionProp(Translate(QStringLiteral("Abmessungen")));
    zeilen->AddEditProp(Translate(QStringLiteral("Breite")), &breite, 0, 60);
    // The row just added is taken so the range check can refer to the width and height rows.
    TProp* zBreite = zeilen->PropList.Letzte();
    zeilen->AddEditProp(Translate(QStringLiteral("Höhe")), &hoehe, 0, 60);
    TProp* zHoehe = zeilen->PropList.Letzte();
    const auto mitte = AddPositionsZeilen(zeilen, GetPosition(), x, y);
    if (!ZeigeDlg())
        return false;
    const auto anwenden = [&](TBauteil& g) {
        g.SetPosition(PositionAusMM(x, y));
        const Extended neueBreite = Abmessung(breite), neueHoehe = Abmessung(hoehe);
        // The outer size includes the pen widths; repeating lets it settle
        // on the requested value.
        const int32_t grenze = 2 * fStiftBreite + 1;
        if (g.MaxRect().Width() > grenze && neueBreite > grenze)
            for (int i = 0; i < 6; ++i) {
                const TRect jetzt = g.MaxRect();
                g.Strecken(jetzt.TopLeft(), neueBreite / jetzt.Width(), 1);
            }
        if (g.MaxRect().Height() > grenze && neueHoehe > grenze)
            for (int i = 0; i < 6; ++i) {
                const TRect jetzt = g.MaxRect();
                g.Strecken(jetzt.TopLeft(), 1, neueHoehe / jetzt.Height());
            }
    };
    BereichPruefen({this}, {zBreite, zHoehe, mitte.first, mitte.second}, anwenden);
    try {
        // A confirmed dialog reports true even when applying the size throws.
        anwenden(*this);
    } catch (const std::exception&) {
        // A size that cannot be applied leaves the group as it is.
    }
    return true;
}
