// Drawing a new object, placing one through its dialog or pasting takes a
// light undo step that records only what surrounds the objects; moves,
// drags, deletions, mirrors, turns, side changes, resizes, grouping, the
// drawing order, strip cuts and wire ends taken up take steps of the
// objects they change. Wires and rectangles drawn by real mouse events,
// mixed with other edits, changes no step records, selections, undo and
// redo in random order: after every action the board block is byte for
// byte what whole-board snapshots would give.
#include "EditTestSupport.h"

#include "board/XSizer.h"
#include "objects/Draht.h"
#include "objects/PropDialogRun.h"
#include "platform/Seams.h"

#include <gtest/gtest.h>
#include <random>

namespace {

TPoint Loch(int i, int j) { return {i * EditRaster, 127 + j * EditRaster}; }

class LeichterSchrittTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        // Groups nested too deep are refused with a message.
        seams().MessageBox = [](const QString&, const QString&, unsigned) { return IDOK; };
    }
    void TearDown() override
    {
        UndoDepth = 10;
        AblageGefuellt = false;
        EditTest::TearDown();
    }

    // The block as a snapshot holds it, and the layout layer's name.
    QByteArray Stand() { return BlockBytes(B(), StreamKind::Backup) + B().aBoard->BeschreibungW.toUtf8(); }

    // Runs an action; when it took a step, what undo must give is the
    // board before it, as a whole snapshot taken first would hold it.
    template <typename F>
    void Aktion(F aktion)
    {
        const QByteArray vorher = Stand();
        const TSchnappschuss* letzter = B().Undoliste.empty() ? nullptr : B().Undoliste.back().get();
        aktion();
        if (!B().Undoliste.empty() && B().Undoliste.back().get() != letzter) {
            Rueck.push_back(vorher);
            Vor.clear();
            const TSchnappschuss& s = *B().Undoliste.back();
            Umgestellt += s.Teil && s.Alt != s.Neu;
        }
        while (Rueck.size() > B().Undoliste.size())
            Rueck.erase(Rueck.begin());
    }

    void Rueckgaengig()
    {
        ASSERT_EQ(Rueck.size(), B().Undoliste.size());
        if (Rueck.empty())
            return;
        Vor.push_back(Stand());
        B().Undo();
        ASSERT_EQ(FirstDifference(Stand(), Rueck.back()), "equal") << "undo";
        Rueck.pop_back();
    }

    void Wiederholen()
    {
        ASSERT_EQ(Vor.size(), B().RedoListe.size());
        if (Vor.empty())
            return;
        Rueck.push_back(Stand());
        B().Redo();
        ASSERT_EQ(FirstDifference(Stand(), Vor.back()), "equal") << "redo";
        Vor.pop_back();
    }

    TPoint Zufallsloch() { return Loch(int(Zufall() % 20) + 22, int(Zufall() % 12) + 14); }

    void DrahtZiehen()
    {
        B().SetEditMode(emDraht);
        B().AltEditMode = emDraht;
        const TPoint a = Zufallsloch(), b = Zufallsloch(), c = Zufallsloch();
        Klicken(a);
        Bewegen(b);
        Klicken(b, Qt::LeftButton, Qt::ControlModifier);
        Bewegen(c);
        Klicken(c);
    }

    // Started and taken back by the right button: the step stays, the board is as it was.
    void VerworfenerDraht()
    {
        B().SetEditMode(emDraht);
        B().AltEditMode = emDraht;
        const TPoint a = Zufallsloch();
        Klicken(a);
        Klicken(a, Qt::RightButton);
        B().SetEditMode(emStandard);
    }

    void Rechteck()
    {
        B().SetEditMode(emRechteck);
        const TPoint a = Zufallsloch(), b = {a.X + 3 * EditRaster, a.Y + 2 * EditRaster};
        Klicken(a);
        Bewegen(b);
        Klicken(b);
        B().SetEditMode(emStandard);
    }

    void Auswaehlen()
    {
        B().SetEditMode(emStandard);
        Klicken(Zufallsloch(), Qt::LeftButton, Zufall() % 2 ? Qt::ShiftModifier : Qt::NoModifier);
    }

    // The edits of the other commands: a whole snapshot first.
    void Bearbeiten()
    {
        switch (Zufall() % 4) {
        case 0:
            if (!B().BauteilListe.empty()) {
                B().Backup();
                B().BauteilListe[Zufall() % B().BauteilListe.size()]->verschieben({EditRaster, 0});
            }
            break;
        case 1:
            B().Backup();
            B().Breite += 100;
            break;
        case 2:
            if (!B().SelectedObjects.empty())
                B().OnDelete();
            break;
        default:
            B().Backup();
            Lege(Draht(btLine, {Zufallsloch(), Zufallsloch()}));
        }
    }

    // The selection moved by an arrow key, or dragged by one of its wires:
    // steps of those objects alone.
    void Verschieben()
    {
        B().SetEditMode(emStandard);
        auto* d = B().SelectedObjects.empty() ? nullptr : dynamic_cast<TDraht*>(B().SelectedObjects.front());
        if (!d || Zufall() % 2) {
            B().MoveSelectedComponents(sdRechts, false);
            return;
        }
        const TPoint a = *d->PunktListe[0], b = *d->PunktListe[1];
        const TPoint m{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
        Druecken(m);
        Bewegen({m.X + EditRaster, m.Y}, {}, Qt::LeftButton);
        Bewegen({m.X + 2 * EditRaster, m.Y + EditRaster}, {}, Qt::LeftButton);
        Loslassen({m.X + 2 * EditRaster, m.Y + EditRaster});
    }

    // A few objects selected, as the object tree selects them.
    void Waehlen()
    {
        B().AllesMarkieren(false);
        for (unsigned k = Zufall() % 3 + 1; k > 0 && !B().BauteilListe.empty(); --k)
            B().BtMarkieren(B().BauteilListe[Zufall() % B().BauteilListe.size()].get(), true, true);
    }

    // The commands on the selection: steps of the objects they change,
    // taken out of the list or put into it.
    void Ordnen()
    {
        B().SetEditMode(emStandard);
        if (B().SelectedObjects.empty() || Zufall() % 2)
            Waehlen();
        switch (Zufall() % 8) {
        case 1: B().AuswahlSpiegeln(Zufall() % 2); break;
        case 2:
            B().BackupVon(B().SelectedObjects);
            B().AuswahlAufAndereSeiteSetzen();
            break;
        case 3:
            if (B().SelectedObjects.size() > 1)
                B().OnGruppieren(Zufall() % 2, B().BauteilListe);
            break;
        case 4: B().OnGruppeAufheben(B().BauteilListe); break;
        case 5: B().btBringToFront(B().BauteilListe); break;
        case 6: B().btSendToBack(B().BauteilListe); break;
        case 7: Einfuegen(); break;
        default: GriffZiehen();
        }
    }

    // Turned as the space key turns: a step of the selection, none when
    // the turn is refused.
    void Drehen()
    {
        B().SetEditMode(emStandard);
        if (B().SelectedObjects.empty() || Zufall() % 2)
            Waehlen();
        const double grad = Zufall() % 2 ? -90 : 90;
        B().AlsEinSchritt(B().SelectedObjects, [&] { B().rotieren(grad); });
    }

    // A press beside a hole on its strip cuts it, or takes up the edge of
    // a cut there; the edge is dragged along the strip.
    void Schneiden()
    {
        B().SetEditMode(emTrennen);
        const TPoint a = Zufallsloch();
        const TPoint bei{a.X + 30, a.Y + 25};
        const TPoint ziel{bei.X + int32_t(Zufall() % 3) * EditRaster, a.Y};
        Bewegen(bei);
        Druecken(bei);
        Bewegen(ziel, {}, Qt::LeftButton);
        Bewegen(ziel, {}, Qt::LeftButton);
        Loslassen(ziel);
        B().SetEditMode(emStandard);
    }

    // A track or a lead drawn from one hole to another.
    void Leiter()
    {
        B().SetEditMode(Zufall() % 2 ? emLeiterbahn : emAnschluss);
        B().AltEditMode = emStandard;
        const TPoint a = Zufallsloch(), b = Zufallsloch();
        Klicken(a);
        Bewegen(b);
        Klicken(b);
        B().SetEditMode(emStandard);
    }

    // The last end of a wire, selected, taken up by a press and drawn on.
    void EndeZiehen()
    {
        B().SetEditMode(emStandard);
        std::vector<TDraht*> draehte;
        for (auto& b : B().BauteilListe)
            if (auto* d = dynamic_cast<TDraht*>(b.get()); d && d->BauteilTyp() == btDraht && d->PunktListe.Count() > 1)
                draehte.push_back(d);
        if (draehte.empty())
            return;
        TDraht* d = draehte[Zufall() % draehte.size()];
        B().AllesMarkieren(false);
        B().BtMarkieren(d, true, true);
        const TPoint ende = *d->PunktListe.Last(), ziel = Zufallsloch();
        Druecken(ende);
        Bewegen(ziel, {}, Qt::LeftButton);
        Loslassen(ziel);
        Klicken(ziel);
        B().SetEditMode(emStandard);
    }

    // A net marker, a drill hole or a text placed through its dialog,
    // confirmed or cancelled; no other action finds a dialog to open.
    void MitDialog()
    {
        const TEditMode modi[] = {emPotential, emBohren, emText};
        B().AltEditMode = emStandard;
        B().SetEditMode(modi[Zufall() % 3]);
        TPropDialogRun dialog;
        dialog.Arm({}, Zufall() % 3 != 0);
        Klicken(Zufallsloch());
        B().SetEditMode(emStandard);
    }

    // Copied, pasted and dropped a few holes away.
    void Einfuegen()
    {
        B().OnKopieren(Ablage);
        B().OnPaste(Ablage);
        if (B().EditMode() != emPaste)
            return;
        const TPoint start = B().Verschiebung()->Start;
        const QPoint von(start.X - B().ooffset.X, start.Y - B().ooffset.Y);
        const TPoint p = Punkt(von);
        const QPoint nach = Pixel({p.X + int32_t(Zufall() % 4) * EditRaster, p.Y + 2 * EditRaster});
        BewegenNach(nach);
        KlickenBei(nach);
    }

    // A resize handle of the selection dragged.
    void GriffZiehen()
    {
        B().UpdateSizer();
        if (!B().Griffe())
            return;
        const TRect q = B().Griffe()->Quadrate()[Zufall() % 8];
        const TPoint griff{q.Left + q.Width() / 2, q.Top + q.Height() / 2};
        const TPoint ziel{griff.X + EditRaster, griff.Y + EditRaster / 2};
        Druecken(griff);
        Bewegen(ziel, {}, Qt::LeftButton);
        Loslassen(ziel);
    }

    // What changes outside the objects and takes no step of its own;
    // undo brings back what the step before it found.
    void OhneSchritt()
    {
        B().Bildschirmansicht.po_OX = int32_t(Zufall() % 1000);
        B().LochUrsprung = {int32_t(Zufall() % 1000), 127};
        B().aBoard->BeschreibungW = QString::number(Zufall() % 1000);
    }

    std::vector<QByteArray> Rueck, Vor;
    // Steps of some objects that took objects out of the list or put others in.
    int Umgestellt = 0;
    std::mt19937 Zufall;
    TAblageStream Ablage;
};

} // namespace

TEST_F(LeichterSchrittTest, DrawingInAnyMixUndoesAndRedoesAsWholeSnapshotsDo)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Zufall.seed(seed);
        UndoDepth = 6 + int(seed);
        if (seed == 1)
            Lege(ZweipolBauteil());
        for (int i = 0; i < 60 && !HasFatalFailure(); ++i) {
            SCOPED_TRACE("action " + std::to_string(i));
            switch (Zufall() % 17) {
            case 0:
            case 1: Aktion([&] { DrahtZiehen(); }); break;
            case 2: Aktion([&] { Rechteck(); }); break;
            case 3: Aktion([&] { VerworfenerDraht(); }); break;
            case 4: Aktion([&] { Auswaehlen(); }); break;
            case 5: Aktion([&] { Bearbeiten(); }); break;
            case 6: Aktion([&] { OhneSchritt(); }); break;
            case 7: Rueckgaengig(); break;
            case 8: Aktion([&] { Verschieben(); }); break;
            case 10:
            case 11: Aktion([&] { Ordnen(); }); break;
            case 12: Aktion([&] { Drehen(); }); break;
            case 13: Aktion([&] { Schneiden(); }); break;
            case 14: Aktion([&] { Leiter(); }); break;
            case 15: Aktion([&] { EndeZiehen(); }); break;
            case 16: Aktion([&] { MitDialog(); }); break;
            default: Wiederholen();
            }
        }
        EXPECT_TRUE(std::any_of(B().Undoliste.begin(), B().Undoliste.end(),
                                [](const auto& s) { return s->Behalten.has_value(); }))
            << "light steps were taken";
    }
    EXPECT_GT(Umgestellt, 10);
}

// A light step cannot hold on a board with fewer objects than it keeps:
// the undo is refused and the board stays as it was.
TEST_F(LeichterSchrittTest, AStepThatCannotHoldLeavesTheBoard)
{
    B().SetEditMode(emDraht);
    B().AltEditMode = emDraht;
    Klicken(Loch(24, 15));
    Klicken(Loch(28, 15));
    ASSERT_TRUE(B().Undoliste.back()->Behalten);
    B().Undoliste.back()->Behalten = B().BauteilListe.size() + 1;
    const QByteArray vorher = Stand();
    int meldungen = 0;
    seams().MessageBox = [&](const QString&, const QString&, unsigned) {
        ++meldungen;
        return IDOK;
    };
    B().Undo();
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(Stand(), vorher);
    EXPECT_EQ(B().Undoliste.size(), 1u) << "the step stays";
    EXPECT_TRUE(B().RedoListe.empty());
}
