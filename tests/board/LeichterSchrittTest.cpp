// Drawing a new object takes a light undo step that records only what
// surrounds the objects; moves, drags and deletions take steps of the
// objects they change. Wires and rectangles drawn by real mouse events,
// mixed with other edits, changes no step records, selections, undo and
// redo in random order: after every action the board block is byte for
// byte what whole-board snapshots would give.
#include "EditTestSupport.h"

#include "objects/Draht.h"

#include <gtest/gtest.h>
#include <random>

namespace {

TPoint Loch(int i, int j) { return {i * EditRaster, 127 + j * EditRaster}; }

class LeichterSchrittTest : public EditTest {
protected:
    void TearDown() override
    {
        UndoDepth = 10;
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

    // What changes outside the objects and takes no step of its own;
    // undo brings back what the step before it found.
    void OhneSchritt()
    {
        B().Bildschirmansicht.po_OX = int32_t(Zufall() % 1000);
        B().LochUrsprung = {int32_t(Zufall() % 1000), 127};
        B().aBoard->BeschreibungW = QString::number(Zufall() % 1000);
    }

    std::vector<QByteArray> Rueck, Vor;
    std::mt19937 Zufall;
};

} // namespace

TEST_F(LeichterSchrittTest, DrawingInAnyMixUndoesAndRedoesAsWholeSnapshotsDo)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Zufall.seed(seed);
        UndoDepth = 6 + int(seed);
        for (int i = 0; i < 50 && !HasFatalFailure(); ++i) {
            SCOPED_TRACE("action " + std::to_string(i));
            switch (Zufall() % 10) {
            case 0:
            case 1: Aktion([&] { DrahtZiehen(); }); break;
            case 2: Aktion([&] { Rechteck(); }); break;
            case 3: Aktion([&] { VerworfenerDraht(); }); break;
            case 4: Aktion([&] { Auswaehlen(); }); break;
            case 5: Aktion([&] { Bearbeiten(); }); break;
            case 6: Aktion([&] { OhneSchritt(); }); break;
            case 7: Rueckgaengig(); break;
            case 8: Aktion([&] { Verschieben(); }); break;
            default: Wiederholen();
            }
        }
        EXPECT_TRUE(std::any_of(B().Undoliste.begin(), B().Undoliste.end(),
                                [](const auto& s) { return s->Behalten.has_value(); }))
            << "light steps were taken";
    }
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
