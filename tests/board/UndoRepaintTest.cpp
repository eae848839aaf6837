// Undo and redo show their result in one paint from the event loop, none
// while they run: only where objects changed when the snapshot tells which,
// else the whole view; either way the picture is that of a full repaint and
// the records are those before and after.
#include "EditTestSupport.h"

#include <QtGui/QPaintEvent>
#include <functional>

namespace {

// Counts the board's paint events and the area they cover.
class TMaler : public QObject {
public:
    explicit TMaler(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++Anzahl;
            Region += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    int Anzahl = 0;
    QRegion Region;
};

int64_t Flaeche(const QRegion& r)
{
    int64_t n = 0;
    for (const QRect& q : r)
        n += int64_t(q.width()) * q.height();
    return n;
}

} // namespace

class UndoRepaintTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        B().SetEditMode(emStandard);
        B().SetEinheit(lmGrid);
        // Objects all over the view, so a whole repaint cannot pass for a part.
        for (int i = 0; i < 6; ++i)
            Lege(Draht(btDraht, {{1270 + 1524 * i, 1270}, {1270 + 1524 * i, 9906}}, 60));
        Draht1 = Lege(Draht(btDraht, {{2540, 5080}, {4064, 5080}}, 60));
        FrischesBild();
        QCoreApplication::processEvents();
    }

    QRect Sicht() { return QRect(QPoint(0, 0), View->Picture().size()); }
    QRect Geraet(TRect r)
    {
        B().setzeMasstab(B().Canvas());
        return ToQRect(B().Canvas()->Mapping.LPtoDP(r)).normalized();
    }

    // Undo or redo as the event loop shows it: one paint covering where
    // the picture changed (whole: the entire view), the picture of a full
    // repaint, and the records expected.
    void Schritt(bool undo, const QByteArray& erwartet, bool ganz, const std::vector<QRect>& geaendert)
    {
        const char* name = undo ? "undo" : "redo";
        TMaler maler(B());
        undo ? B().Undo() : B().Redo();
        EXPECT_EQ(maler.Anzahl, 0) << name << ": nothing painted before the event loop";
        QCoreApplication::processEvents();
        EXPECT_EQ(maler.Anzahl, 1) << name;
        const QRegion gemalt = maler.Region & Sicht();
        if (ganz) {
            EXPECT_EQ(gemalt, QRegion(Sicht())) << name;
        } else {
            EXPECT_LT(Flaeche(gemalt), Flaeche(Sicht()) / 10) << name;
            for (const QRect& r : geaendert)
                EXPECT_TRUE((QRegion(r) - gemalt).isEmpty()) << name << ": the changed area is painted";
        }
        const QImage bild = Bild();
        EXPECT_TRUE(bild == FrischesBild()) << name << ": the picture of a full repaint";
        EXPECT_EQ(FirstDifference(Block(), erwartet), "equal") << name;
        EXPECT_TRUE(B().SelectedObjects.empty()) << name;
    }

    TDraht* Draht1 = nullptr;
};

// Edits made with the mouse: only the objects they touched are painted again.
TEST_F(UndoRepaintTest, UndoAndRedoOfMouseEditsPaintOnlyWhatChanged)
{
    struct Fall {
        const char* name;
        std::function<void()> bearbeiten;
        bool bleibt;
    };
    const TPoint mitte{3302, 5080};
    const Fall faelle[] = {
        {"a wire dragged, still selected",
         [&] {
             Druecken(mitte);
             Bewegen({mitte.X + 100, mitte.Y}, {}, Qt::LeftButton);
             Bewegen({mitte.X + 3 * EditRaster, mitte.Y + 2 * EditRaster}, {}, Qt::LeftButton);
             Loslassen({mitte.X + 3 * EditRaster, mitte.Y + 2 * EditRaster});
         },
         true},
        {"a wire deleted",
         [&] {
             Klicken(mitte);
             B().OnDelete();
         },
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TRect vorherUmfang = TRaumIndex::Umfang(*Draht1);
        const QByteArray vorher = Block();
        f.bearbeiten();
        QCoreApplication::processEvents();
        ASSERT_TRUE(B().KannsteUndo());
        const QByteArray nachher = Block();
        ASSERT_NE(nachher, vorher);
        std::vector<QRect> geaendert{Geraet(vorherUmfang)};
        if (f.bleibt)
            geaendert.push_back(Geraet(TRaumIndex::Umfang(*Draht1)));
        Schritt(true, vorher, false, geaendert);
        Schritt(false, nachher, false, geaendert);
        Schritt(true, vorher, false, geaendert);
        Draht1 = dynamic_cast<TDraht*>(B().BauteilListe.back().get());
        ASSERT_TRUE(Draht1);
    }
}

// Changes of the board itself reach everything: one whole repaint.
TEST_F(UndoRepaintTest, ChangesOfTheBoardItselfRepaintTheWholeViewOnce)
{
    struct Fall {
        const char* name;
        std::function<void()> bearbeiten;
    };
    const Fall faelle[] = {
        {"the board's size", [&] { B().Breite -= 2540; }},
        {"the layout layer", [&] { B().aBoard->BauteilListe.erase(B().aBoard->BauteilListe.begin()); }},
        {"the hole-grid origin", [&] { B().LochUrsprung.X += 127; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray vorher = Block();
        B().Backup();
        f.bearbeiten();
        B().ObjekteGeaendert();
        FrischesBild();
        const QByteArray nachher = Block();
        Schritt(true, vorher, true, {});
        Schritt(false, nachher, true, {});
        Schritt(true, vorher, true, {});
    }
}

// Each move of a drag is painted by the event loop, once, where the wire
// was and where it is now, not over the whole view; the picture is that of
// a full repaint.
TEST_F(UndoRepaintTest, EachMoveOfADragPaintsOnlyWhereTheWireWasAndIs)
{
    const TPoint mitte{3302, 5080};
    Druecken(mitte);
    QCoreApplication::processEvents();
    for (int schritt = 1; schritt <= 3; ++schritt) {
        SCOPED_TRACE(schritt);
        const QRect vorher = Geraet(TRaumIndex::Umfang(*Draht1));
        TMaler maler(B());
        Bewegen({mitte.X + schritt * EditRaster, mitte.Y + schritt * EditRaster}, {}, Qt::LeftButton);
        EXPECT_EQ(maler.Anzahl, 0) << "nothing painted while the move runs";
        QCoreApplication::processEvents();
        EXPECT_EQ(maler.Anzahl, 1);
        const QRegion gemalt = maler.Region & Sicht();
        EXPECT_LT(Flaeche(gemalt), Flaeche(Sicht()) / 10);
        for (const QRect& r : {vorher, Geraet(TRaumIndex::Umfang(*Draht1))})
            EXPECT_TRUE((QRegion(r & Sicht()) - gemalt).isEmpty()) << "the wire's places are painted";
        EXPECT_TRUE(Bild() == FrischesBild());
    }
    Loslassen({mitte.X + 3 * EditRaster, mitte.Y + 3 * EditRaster});
}

// With the nets shown, undo and redo of a wire that carries a net to another
// strip paint what the wire covers and what the nets colour anew, as they
// do after any other edit; the picture is that of a full repaint.
TEST_F(UndoRepaintTest, UndoAndRedoOfAWireInANetPaintOnlyWhatChanged)
{
    const auto loch = [](int i, int j) { return TPoint{i * EditRaster, 127 + j * EditRaster}; };
    B().Ansicht->pa_Potentiale = true;
    // As the main window does: the nets are worked out as the step is read.
    B().OnMyClick = [](TPlatine* b) { b->SetzePotentiale(); };
    Lege(Draht(btPotential, {loch(6, 20), loch(6, 20)}, 60))->SetStiftfarbe(clLime);
    B().SetzePotentiale();
    FrischesBild();
    QCoreApplication::processEvents();
    const QByteArray vorher = Block();
    B().BackupVorNeuemObjekt();
    TDraht* w = Lege(Draht(btDraht, {loch(9, 20), loch(9, 23)}, 60));
    B().SetzePotentiale();
    ASSERT_EQ(w->PotentialFarbe(), clLime);
    const std::vector<QRect> geaendert{Geraet(TRaumIndex::Umfang(*w))};
    FrischesBild();
    QCoreApplication::processEvents();
    const QByteArray nachher = Block();
    Schritt(true, vorher, false, geaendert);
    Schritt(false, nachher, false, geaendert);
    Schritt(true, vorher, false, geaendert);
}
