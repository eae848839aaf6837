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
    const size_t vorher = BauteilListe.size();
    ReadFromStream(r, false);
    if (!vonPlatine || kopieLoetSeite == Ansicht->SichtIstAufLoetseite())
        return true;
    setzeMasstab(Canvas());
    const TPoint c = findeRotationsPunkt();
    if (!AuswahlAenderbar([&](TBauteil& k) { k.Spiegeln(c, false); })) {
        while (BauteilListe.size() > vorher)
            deleteBauteil(BauteilListe.back().get());
        return false;
    }
    for (TBauteil* b : SelectedObjects)
        b->Spiegeln(c, false);
    KillSizer();
    AuswahlAufAndereSeiteSetzen();
    return true;
}

void TPlatine::OnPaste(TStream& aStream)
{
    Backup();
    setzeMasstab(Canvas());
    AllesMarkieren(false);
    AltEditMode = fEditMode;
    SetEditMode(emPaste);
    SetzeZeiger(4);
    const size_t vorher = BauteilListe.size();
    if (!EinfuegungLesen(aStream)) {
        SetEditMode(AltEditMode);
        return;
    }
    auto& einfuegung = Beginne<TEinfuegenGeste>();
    for (size_t i = vorher; i < BauteilListe.size(); ++i)
        einfuegung.Eingefuegte.push_back(BauteilListe[i].get());
    const TPoint mitte = Mitte(MaxRect(true));
    ClipMaus();
    einfuegung.Start = PixelPos(mitte);
    WillsteAutoScroll = true;
    Fire(OnMyClick, this);
}

// A component whose value reads "?" asks for it first; cancelled, it goes
// again and the board is back in the standard mode.
bool TPlatine::WertErfragt(TGruppe& g)
{
    if (!g.Typ.contains(QLatin1Char('?')))
        return true;
    ClipMausAus();
    if (g.DoEigenschaftenDlg())
        return true;
    deleteBauteil(&g);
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
    OnPaste(aStream);
    WillsteAutoScroll = false;
    auto* g = BauteilListe.empty() ? nullptr : AsGruppe(BauteilListe.back().get());
    if (!g || EingefuegteBauteile().empty())
        return;
    g->SetVisibleFlag(false);
    const TPoint c = g->findeRotationsPunkt();
    if (g->istAufLoetseite() != Ansicht->SichtIstAufLoetseite()) {
        g->AufAndereSeiteSetzen();
        g->Spiegeln(c, false);
    }
    AufsRaster(*g, c);
    if (!WertErfragt(*g))
        return;
    BtMarkieren(g, true, true);
    WillsteAutoScroll = true;
    SetEditMode(emPaste);
    ClipMaus();
    g->SetVisibleFlag(true);
    update();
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
    Backup();
    if (!EinfuegungLesen(aStream))
        return;
    WillsteAutoScroll = false;
    auto* g = BauteilListe.empty() ? nullptr : AsGruppe(BauteilListe.back().get());
    if (!g)
        return;
    if (g->istAufLoetseite() != Ansicht->SichtIstAufLoetseite())
        g->AufAndereSeiteSetzen();
    g->SetVisibleFlag(false);
    // The component is read, not made here: it learns its shape now, so its
    // pads follow the body when it turns.
    g->OriginalMerken();
    if (!WertErfragt(*g)) {
        update();
        return;
    }
    WillsteAutoScroll = true;
    SetzeZeiger(7);
    AltEditMode = fEditMode;
    SetEditMode(emZweipol);
    ClipMaus();
    ErzeugeFadenkreuz();
    update();
}
