// Undo and redo by whole-board snapshots.
#include "board/BoardViewSupport.h"
#include "board/PlatineTestSupport.h"

#include <functional>

namespace {

// Fixture for the undo tests; each test builds its own boards, and the only shared state it resets
// is the global UndoDepth.
class UndoTest : public BoardState {
protected:
    // Tests set the global UndoDepth themselves; putting it back to 10 before the base teardown
    // keeps one test's depth from reaching the next.
    void TearDown() override
    {
        UndoDepth = 10;
        BoardState::TearDown();
    }

    // A board's state as the bytes of its file-kind block; the tests treat two boards as equal
    // when these bytes match.
    static QByteArray Stand(TPlatine& p) { return BlockBytes(p, StreamKind::File); }

    // Makes an object of the named registered class with number n, hooks it to the board as parent
    // and to the board's bitmap usage, appends it and returns a pointer the list still owns; after
    // an Undo or Redo the tests fetch such pointers again from the list.
    static TBauteil* Neu(TPlatine& p, const QString& klasse, int n)
    {
        auto b = ObjectOf(klasse, n);
        b->SetParent(&p);
        b->setBMusage(&p.BitmapUsage);
        return p.BauteilListe.emplace_back(std::move(b)).get();
    }
};

} // namespace

// States are recorded after every edit, then each undo must give back the state one step older,
// byte for byte, and each redo the state one step newer.
TEST_F(UndoTest, TwentyEditsComeBackByteForByteBothWays)
{
    // A depth of 25 is above the 20 edits, so no snapshot is dropped and the undo list ends with
    // exactly 20.
    UndoDepth = 25;
    TPlatine p;
    const QStringList klassen = RegisteredClasses();
    // Each edit takes its snapshot first, as every editing operation does.
    const std::function<void(TPlatine&, int)> edits[] = {
        [&](TPlatine& b, int i) {
            b.Backup();
            Neu(b, klassen[i % klassen.size()], i);
        },
        [](TPlatine& b, int i) {
            b.Backup();
            b.Breite = 10000 + i;
        },
        [](TPlatine& b, int i) {
            b.Backup();
            b.BauteilListe.front()->verschieben({10 * i, 5});
        },
        [](TPlatine& b, int i) {
            b.Backup();
            b.BauteilListe.back()->NeueFuellBitmap(SmallPicture(uint8_t(i)));
        },
        [](TPlatine& b, int) {
            // No Backup here: the list ends with 20 steps after 20 edits, so OnDelete takes its
            // own snapshot.
            b.BtMarkieren(b.BauteilListe.back().get(), true, false);
            b.OnDelete();
        },
        [](TPlatine& b, int i) {
            b.Backup();
            auto ef = std::make_unique<TExtrafield>();
            ef->Value = QString::number(i);
            b.ExtrafelderBauteil->ExtraFields.push_back(std::move(ef));
        },
        [](TPlatine& b, int i) {
            b.Backup();
            b.Bildschirmansicht.po_OX = i;
            b.LochUrsprung = {i, 127};
        },
    };
    // With i from 1 to 20 the kinds run 1..6, 0, 1..6, 0, 1..6; the deletes at i = 4, 11 and 18
    // empty the list, and the adds at i = 7 and 14 refill it before the next move and bitmap edits
    // need front() and back().
    Neu(p, "TBauteil", 0);
    // Notes are not restored by a restore (see the layer-cut test), so this value must survive the
    // whole round trip.
    p.Anmerkungen = "bleibt";
    std::vector<QByteArray> staende{Stand(p)};
    for (int i = 1; i <= 20; ++i) {
        // Edit i is kind i modulo 7, so i = 7 and 14 add an object and i = 1 changes the width.
        edits[size_t(i) % std::size(edits)](p, i);
        staende.push_back(Stand(p));
    }
    ASSERT_EQ(p.Undoliste.size(), 20u);
    // The k-th undo must give staende[20 - k]; FirstDifference gives "equal" on a match, and
    // otherwise its text shows in the failure.
    for (int i = 19; i >= 0; --i) {
        p.Undo();
        ASSERT_EQ(FirstDifference(Stand(p), staende[size_t(i)]), "equal") << "after undoing edit " << i + 1;
        EXPECT_TRUE(p.SelectedObjects.empty());
    }
    // With the undo list used up, one more Undo must leave the board exactly at the first state.
    EXPECT_FALSE(p.KannsteUndo());
    p.Undo();
    EXPECT_EQ(Stand(p), staende[0]);
    for (int i = 1; i <= 20; ++i) {
        p.Redo();
        ASSERT_EQ(FirstDifference(Stand(p), staende[size_t(i)]), "equal") << "after redoing edit " << i;
    }
    EXPECT_TRUE(p.RedoListe.empty());
    EXPECT_EQ(p.Anmerkungen, "bleibt");
}

TEST_F(UndoTest, TheDepthDropsTheOldestSnapshot)
{
    // Pairs of depth and snapshots kept out of 11 backups: a depth of 10 keeps 10, and 1, 0 or a
    // negative depth still keep one.
    const std::pair<int32_t, size_t> faelle[] = {{10, 10}, {1, 1}, {0, 1}, {-5, 1}};
    for (const auto& [tiefe, behalten] : faelle) {
        UndoDepth = tiefe;
        TPlatine p;
        std::vector<QByteArray> staende{Stand(p)};
        for (int i = 1; i <= 11; ++i) {
            p.Backup();
            p.Breite = 1000 * i;
            staende.push_back(Stand(p));
        }
        EXPECT_EQ(p.Undoliste.size(), behalten) << tiefe;
        while (p.KannsteUndo())
            p.Undo();
        // Snapshot i holds staende[i - 1], and the oldest ones are dropped, so undoing everything
        // ends at staende[11 - kept]: for depth 10 that is staende[1], the board after the first
        // edit.
        EXPECT_EQ(Stand(p), staende[11 - behalten]) << tiefe;
    }
}

// Undo moves the current state onto the redo list and brings back 16000, the starting width,
// without setting the changed flag; a new Backup sets the flag and empties the redo list.
TEST_F(UndoTest, ANewChangeLeavesNothingToRedo)
{
    TPlatine p;
    p.Backup();
    p.Breite = 5000;
    p.geaendert = false;
    p.Undo();
    EXPECT_FALSE(p.geaendert) << "undo itself marks nothing";
    EXPECT_EQ(p.Breite, 16000);
    EXPECT_EQ(p.RedoListe.size(), 1u);
    p.Backup();
    EXPECT_TRUE(p.geaendert);
    EXPECT_TRUE(p.RedoListe.empty());
}

// While a move or vertex gesture runs, Undo and Redo leave the board alone; once the gesture ends,
// Undo works again.
TEST_F(UndoTest, NothingIsRestoredWhileAGestureRuns)
{
    // Declared outside the loop, so the vertex gesture's pointer stays valid for every board made
    // inside it.
    TPoint vertex;
    const std::function<void(TPlatine&, bool)> gesten[] = {
        [](TPlatine& p, bool an) { an ? void(p.Beginne<TVerschiebenGeste>()) : p.GesteBeenden(); },
        [&](TPlatine& p, bool an) { an ? void(p.Beginne<TKnotenGeste>().Knoten = &vertex) : p.GesteBeenden(); },
    };
    for (const auto& geste : gesten) {
        TPlatine p;
        p.Backup();
        p.Breite = 5000;
        geste(p, true);
        p.Undo();
        EXPECT_EQ(p.Breite, 5000);
        geste(p, false);
        p.Undo();
        EXPECT_EQ(p.Breite, 16000);
        geste(p, true);
        p.Redo();
        // The redo step from the earlier Undo is still there, but the running gesture holds the
        // width at 16000.
        EXPECT_EQ(p.Breite, 16000);
    }
}

TEST_F(UndoTest, AFillBitmapLivesAsLongAsASnapshotNamesIt)
{
    // A baseline, so fill bitmaps left alive by other code do not disturb the counts below.
    const int vorher = TBitmapUsage::LiveCount();
    {
        TPlatine p;
        TBauteil* b = Neu(p, "TBauteil", 1);
        b->NeueFuellBitmap(SmallPicture(9));
        // The snapshot is taken while the object still has its bitmap, so the snapshot keeps a
        // reference after the object lets go of it.
        p.Backup();
        b->BitmapFreigeben();
        EXPECT_EQ(TBitmapUsage::LiveCount(), vorher + 1) << "the snapshot keeps it";
        p.Undo();
        ASSERT_TRUE(p.BauteilListe[0]->getHasteBitmap());
        // SmallPicture(9) puts red 9 at the first pixel, so this shows the very bitmap came back.
        EXPECT_EQ(p.BauteilListe[0]->GetBtmap()->Image().pixel(0, 0), qRgb(9, 0, 0));
        p.Redo();
        EXPECT_FALSE(p.BauteilListe[0]->getHasteBitmap());
        EXPECT_EQ(TBitmapUsage::LiveCount(), vorher + 1) << "the undo snapshot still names it";
        // Clearing the undo list from index 0 to its last index drops the last snapshot that names
        // the bitmap, which brings the count back to the baseline.
        p.BackupListeLeeren(p.Undoliste, 0, int(p.Undoliste.size()) - 1);
        EXPECT_EQ(TBitmapUsage::LiveCount(), vorher);
    }
    EXPECT_EQ(TBitmapUsage::LiveCount(), vorher);
}

TEST_F(UndoTest, LayerCutsComponentNumbersAndNotesSurvive)
{
    TPlatine p;
    // The layer cut sits on the separate layer board, outside the object list the groups go into.
    p.aBoard->BauteilListe.push_back(ObjectOf("TTrennerFest", 1));
    // Numbers 1 and 3 leave a gap at 2, so any renumbering on restore would show.
    for (int32_t nr : {1, 3}) {
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = true;
        g->Kennung = "R#";
        g->KennNr = nr;
        g->add(std::make_unique<TBauteil>());
        p.BauteilListe.push_back(std::move(g));
    }
    p.Anmerkungen = "vorher";
    p.Backup();
    p.BauteilListe[0]->verschieben({100, 0});
    p.Anmerkungen = "nachher";
    p.Undo();
    ASSERT_EQ(p.aBoard->BauteilListe.size(), 1u);
    EXPECT_EQ(p.aBoard->BauteilListe[0]->ClassName(), "TTrennerFest");
    EXPECT_EQ(AsGruppe(p.BauteilListe[0].get())->KennNr, 1);
    EXPECT_EQ(AsGruppe(p.BauteilListe[1].get())->KennNr, 3);
    // Notes changed after the snapshot keep their new value: the notes are not part of what Undo
    // restores.
    EXPECT_EQ(p.Anmerkungen, "nachher");
    p.Redo();
    // Redo must not add a second layer cut.
    EXPECT_EQ(p.aBoard->BauteilListe.size(), 1u);
}

TEST_F(UndoTest, RestoringRepaintsAndKeepsTheZoom)
{
    TPlatine p;
    int changes = 0;
    p.OnChange = [&](TPlatine*) { ++changes; };
    p.Backup();
    p.Undo();
    EXPECT_EQ(p.Zoom(), 3.0);
    // Backup and Undo together raise two change events, and the starting zoom of 3 is kept.
    EXPECT_EQ(changes, 2);
}

// However often the user undoes and redoes, the board neither grows nor creeps.
TEST_F(UndoTest, UndoAndRedoLeaveTheViewWhereItWas)
{
    TBoardView v;
    TPlatine& p = *v.Board;
    // 0.9375 * 1.2 = 1.125.
    p.SetZoom(0.9375 * 1.2);
    v.Show({8000, 5000});
    p.Paint();
    const double zoom = p.Zoom();
    const TPoint offset = p.ooffset;
    const QSize size = p.size();
    // The pixel of a fixed board point; any drift of zoom, scroll or size would move it.
    const TPoint loch = p.BildSchirmPos({8001, 5080});
    for (int i = 0; i < 5; ++i) {
        p.Backup();
        Neu(p, QStringLiteral("TDraht"), i);
    }
    // Twenty rounds of undoing all and redoing all, repainting after each, so creep that grows per
    // round would show.
    for (int runde = 0; runde < 20; ++runde) {
        while (p.KannsteUndo())
            p.Undo();
        while (!p.RedoListe.empty())
            p.Redo();
        p.Paint();
    }
    EXPECT_EQ(p.BauteilListe.size(), 5u);
    EXPECT_EQ(p.Zoom(), zoom);
    EXPECT_EQ(p.ooffset, offset);
    EXPECT_EQ(p.size(), size);
    EXPECT_EQ(p.BildSchirmPos({8001, 5080}), loch);
}

// A restore frees every object; what the board pointed at goes with them.
TEST_F(UndoTest, ARestoreLeavesNoPointerIntoFreedObjects)
{
    TPlatine p;
    auto* draht = static_cast<TDraht*>(Neu(p, QStringLiteral("TDraht"), 1));
    p.Backup();
    // These point into the object the restore is about to free.
    p.KnotenDraht = draht;
    p.KnotenPunkt = draht->PunktListe[0];
    p.SplittedElements.push_back(std::make_unique<TBauteil>());
    p.aBoard->SplittedElements.push_back(std::make_unique<TBauteil>());
    p.Undo();
    EXPECT_EQ(p.KnotenDraht, nullptr);
    EXPECT_EQ(p.KnotenPunkt, nullptr);
    EXPECT_TRUE(p.SplittedElements.empty());
    EXPECT_TRUE(p.aBoard->SplittedElements.empty());
}

// A snapshot that cannot be read is read aside and dropped: the board stays
// as it was, the step stays on its list, and the message says so. Neither
// undo nor redo throws out of the board.
TEST_F(UndoTest, AStepThatCannotBeReadLeavesTheBoardAndTheStepAsTheyWere)
{
    // Each case names what spoils the newest step; Was also labels the failure trace.
    struct Fall {
        const char* Was;
        // Spoils the newest undo step of the board.
        std::function<void(TPlatine&)> Verderben;
    };
    const Fall faelle[] = {
        {"a label taken beyond the range behind the editor's back",
         [](TPlatine& p) {
             // The label is moved out to MaxKoordinate directly, so the snapshot taken next holds
             // a position the restore cannot read back.
             p.BauteilListe.back()->verschieben({MaxKoordinate, 0});
             p.Backup();
         }},
        {"a damaged snapshot",
         [](TPlatine& p) {
             p.Backup();
             TSchnappschuss& s = *p.Undoliste.back();
             QByteArray bytes = s.Stream.Bytes();
             // The first record's class name, a byte in: no such class.
             const qsizetype klasse = bytes.indexOf("TDraht", s.Grenzen[1]);
             ASSERT_GE(klasse, 0);
             bytes[klasse] = 'X';
             s.Stream.SetBytes(bytes);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Was);
        Messages.clear();
        TBoardView v;
        ASSERT_TRUE(v.Exposed);
        TPlatine& p = *v.Board;
        Neu(p, QStringLiteral("TDraht"), 1);
        Neu(p, QStringLiteral("TTextLabel"), 2);
        // A readable step beneath the spoiled one.
        p.Backup();
        p.BauteilListe.front()->verschieben({254, 0});
        f.Verderben(p);
        // A second move after spoiling makes the board differ from every snapshot, so a partial
        // restore would show in the bytes.
        p.BauteilListe.front()->verschieben({254, 0});
        p.BtMarkieren(p.BauteilListe.front().get(), true, false);
        const QByteArray stand = BlockBytes(p, StreamKind::Backup);
        const size_t undo = p.Undoliste.size(), redo = p.RedoListe.size();
        EXPECT_NO_THROW(p.Undo());
        EXPECT_EQ(BlockBytes(p, StreamKind::Backup), stand);
        EXPECT_EQ(p.Undoliste.size(), undo);
        EXPECT_EQ(p.RedoListe.size(), redo);
        ASSERT_EQ(p.SelectedObjects.size(), 1u);
        // The same object is still selected, so the failed restore did not replace the objects.
        EXPECT_EQ(p.SelectedObjects.front(), p.BauteilListe.front().get());
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages.front().Text.startsWith(QStringLiteral("The step cannot be restored")))
            << Messages.front().Text.toStdString();
    }
}

// A clipboard block that cannot be read whole pastes nothing: no object of
// it stays, no undo step is taken, the redo list and the selection stay.
TEST_F(UndoTest, APasteThatCannotBeReadLeavesTheBoardAndItsStepsAsTheyWere)
{
    TBoardView v;
    ASSERT_TRUE(v.Exposed);
    TPlatine& p = *v.Board;
    // Backup, add and Undo leave one step on the redo list and none on the undo list for the paste
    // to keep.
    TBauteil* da = Neu(p, QStringLiteral("TDraht"), 1);
    p.Backup();
    Neu(p, QStringLiteral("TAuge"), 2);
    p.Undo();
    // The Undo replaced the objects, so the pointer is taken again from the list.
    da = p.BauteilListe.front().get();
    p.BtMarkieren(da, true, false);
    TPlatine quelle;
    Neu(quelle, QStringLiteral("TDraht"), 3);
    Neu(quelle, QStringLiteral("TTextLabel"), 4);
    QByteArray block = BlockBytes(quelle, StreamKind::Ablage);
    // Renaming the second class lets the reading fail after the first object of the block has been
    // read.
    block.replace("TTextLabel", "XTextLabel");
    TMemoryStream ablage(StreamKind::Ablage);
    {
        TWriter w(ablage);
        // The clipboard stream holds two flags and then the block.
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.Write(block.constData(), block.size());
    }
    const QByteArray stand = BlockBytes(p, StreamKind::Backup);
    // The read error reaches the caller, but the board, its lists, its selection and its edit mode
    // must stay as they were.
    EXPECT_THROW(p.OnPaste(ablage), EReadError);
    EXPECT_EQ(BlockBytes(p, StreamKind::Backup), stand);
    EXPECT_EQ(p.BauteilListe.size(), 1u);
    EXPECT_TRUE(p.Undoliste.empty());
    EXPECT_EQ(p.RedoListe.size(), 1u);
    EXPECT_EQ(p.SelectedObjects, std::vector<TBauteil*>{da});
    EXPECT_EQ(p.EditMode(), emStandard);
}
