// The board's side of the internal clipboard: copying the selection into a
// memory stream, pasting it back so that it hangs at the mouse, and taking
// library entries and two-pole components from the scratch stream.
#include "board/platine.h"
#include "board/platine_Edit.h"
#include "foundation/Publics.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"

#include <array>

namespace {

TPoint Mitte(TRect r)
{
    TPoint m;
    MidPoint(r.TopLeft(), r.BottomRight(), m);
    return m;
}

bool IstAblage(const TStream& s) { return s.Kind == StreamKind::Ablage; }

} // namespace

void TPlatine::OnKopieren(TMemoryStream& aStream)
{
    aStream.Clear();
    {
        TWriter w(aStream);
        if (IstAblage(aStream)) {
            w.WriteBoolean(Ansicht->SichtIstAufLoetseite());
            w.WriteBoolean(IstExaktPlatine());
        }
        WriteToStream(w, true);
    }
    if (IstAblage(aStream))
        AblageGefuellt = true;
    Fire(OnMyClick, this);
}

// The block appended, unsoldered. A board's copy made while the other side
// was shown comes over mirrored onto this side; no snapshot for that: the
// paste took the one its undo goes back to.
bool TPlatine::EinfuegungLesen(TStream& aStream)
{
    aStream.SetPosition(0);
    TReader r(aStream);
    bool kopieLoetSeite = false, vonPlatine = false;
    if (IstAblage(aStream)) {
        kopieLoetSeite = r.ReadBoolean();
        vonPlatine = r.ReadBoolean();
    }
    ReadFromStream(r, false);
    if (!vonPlatine || kopieLoetSeite == Ansicht->SichtIstAufLoetseite())
        return true;
    setzeMasstab(Canvas());
    const TPoint c = findeRotationsPunkt();
    if (!AuswahlAenderbar([&](TBauteil& k) { k.Spiegeln(c, false); }))
        return false;
    for (TBauteil* b : SelectedObjects)
        b->Spiegeln(c, false);
    KillSizer();
    AuswahlAufAndereSeiteSetzen();
    return true;
}

std::unique_ptr<TSchnappschuss> TPlatine::EinfuegungGanzLesen(TStream& aStream, bool abwaehlen)
{
    // Only appends: a light step, which undo takes back by removing the new objects.
    auto schritt = Teilschnappschuss({});
    const std::vector<TBauteil*> auswahl = SelectedObjects;
    const size_t anzahl = BauteilListe.size();
    schritt->Behalten = anzahl;
    const auto zuruecknehmen = [&] {
        while (BauteilListe.size() > anzahl)
            deleteBauteil(BauteilListe.back().get());
        AllesMarkieren(false, false);
        for (TBauteil* b : auswahl)
            BtMarkieren(b, true, true);
    };
    if (abwaehlen)
        AllesMarkieren(false);
    bool gelesen = false;
    try {
        gelesen = EinfuegungLesen(aStream);
    } catch (...) {
        zuruecknehmen();
        throw;
    }
    if (gelesen)
        return schritt;
    zuruecknehmen();
    return nullptr;
}

void TPlatine::OnPaste(TStream& aStream)
{
    auto schritt = EinfuegenBeginnen(aStream);
    if (!schritt)
        return;
    SchrittAnhaengen(std::move(schritt));
    Fire(OnMyClick, this);
}

std::unique_ptr<TSchnappschuss> TPlatine::EinfuegenBeginnen(TStream& aStream)
{
    setzeMasstab(Canvas());
    const size_t vorher = BauteilListe.size();
    auto schritt = EinfuegungGanzLesen(aStream, true);
    if (!schritt)
        return nullptr;
    AltEditMode = fEditMode;
    SetEditMode(emPaste);
    SetzeZeiger(4);
    auto& einfuegung = Beginne<TEinfuegenGeste>();
    for (size_t i = vorher; i < BauteilListe.size(); ++i)
        einfuegung.Eingefuegte.push_back(BauteilListe[i].get());
    const TPoint mitte = Mitte(MaxRect(true));
    ClipMaus();
    einfuegung.Start = PixelPos(mitte);
    WillsteAutoScroll = true;
    return schritt;
}

// A component whose value reads "?" asks for it first; cancelled, it goes
// again and the board is back in the standard mode, with no undo step.
bool TPlatine::WertErfragt(TGruppe& g, std::unique_ptr<TSchnappschuss> vorher)
{
    if (!g.Typ.contains(QLatin1Char('?'))) {
        SchrittAnhaengen(std::move(vorher));
        return true;
    }
    if (PlatzierDialog(g, std::move(vorher)))
        return true;
    GesteVerwerfen();
    SetEditMode(emStandard);
    WillsteAutoScroll = false;
    Fire(OnBtListChange, this);
    return false;
}

void TPlatine::PasteFromLib(TStream& aStream)
{
    SetEinheit(lmGrid);
    setzeMasstab(Canvas());
    AllesMarkieren(false);
    auto vorher = EinfuegenBeginnen(aStream);
    if (!vorher)
        return;
    Fire(OnMyClick, this);
    WillsteAutoScroll = false;
    auto* g = BauteilListe.empty() ? nullptr : AsGruppe(BauteilListe.back().get());
    if (!g || EingefuegteBauteile().empty()) {
        SchrittAnhaengen(std::move(vorher));
        return;
    }
    g->SetVisibleFlag(false);
    const TPoint c = g->findeRotationsPunkt();
    if (g->istAufLoetseite() != Ansicht->SichtIstAufLoetseite()) {
        g->AufAndereSeiteSetzen();
        g->Spiegeln(c, false);
    }
    AufsRaster(*g, c);
    if (!WertErfragt(*g, std::move(vorher)))
        return;
    BtMarkieren(g, true, true);
    WillsteAutoScroll = true;
    SetEditMode(emPaste);
    ClipMaus();
    g->SetVisibleFlag(true);
    Neuzeichnen();
}

void TPlatine::AufsRaster(TBauteil& b, TPoint c)
{
    const TPoint raster = mmgerastert(PixelPos(c), true, SnapStep);
    VerschiebenImBereich(b, {raster.X - c.X, raster.Y - c.Y});
}

void TPlatine::VerschiebenImBereich(TBauteil& b, TPoint d)
{
    b.verschieben(ErlaubteVerschiebung(PunkteUmfang(std::array{&b}, &TBauteil::BewegtePunkte), d));
}

void TPlatine::AddZweipol(TStream& aStream)
{
    setzeMasstab(Canvas());
    auto vorher = EinfuegungGanzLesen(aStream, false);
    if (!vorher)
        return;
    WillsteAutoScroll = false;
    auto* g = BauteilListe.empty() ? nullptr : AsGruppe(BauteilListe.back().get());
    if (!g) {
        SchrittAnhaengen(std::move(vorher));
        return;
    }
    if (g->istAufLoetseite() != Ansicht->SichtIstAufLoetseite())
        g->AufAndereSeiteSetzen();
    g->SetVisibleFlag(false);
    // The component is read, not made here: it learns its shape now, so its
    // pads follow the body when it turns.
    g->OriginalMerken();
    if (!WertErfragt(*g, std::move(vorher))) {
        Neuzeichnen();
        return;
    }
    WillsteAutoScroll = true;
    SetzeZeiger(7);
    AltEditMode = fEditMode;
    SetEditMode(emZweipol);
    ClipMaus();
    ErzeugeFadenkreuz();
    Neuzeichnen();
}
