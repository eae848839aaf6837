// The preview dialog driven through its controls: views, dragging, tiles,
// scale, reset and the enabling rules; the preview and the print follow.
#include "DruckSupport.h"

#include "foundation/Props.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

namespace {

bool Rot(QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; }

} // namespace

class DruckVorschauTest : public DruckTest {
protected:
    // The corner and size of a view's first tile on the paint box.
    TRect KachelImBild(int view, int tx = 0, int ty = 0)
    {
        TVorschauMass m;
        EXPECT_TRUE(Dlg->VorschauMass(Dlg->Panel->size(), m));
        GdiMapping g;
        Dlg->SetzeVorschauMapping(g, m, Dlg->Platine->PrintAnsicht[size_t(view)], tx, ty);
        TRect r = g.LPtoDP(TRect{0, 0, Dlg->Platine->Breite, Dlg->Platine->Hoehe});
        NormalizeRect(r);
        return {r.Left - m.Box.Left, r.Top - m.Box.Top, r.Right - m.Box.Left, r.Bottom - m.Box.Top};
    }
    // The preview's picture at a paint-box point.
    QRgb Bildpunkt(QPoint p) const { return Dlg->Panel->Bild.pixel(p + Dlg->PaintBox1->pos()); }

    void Ziehe(QPoint von, QPoint nach)
    {
        QTest::mousePress(Dlg->PaintBox1, Qt::LeftButton, {}, von);
        QMouseEvent bewegt(QEvent::MouseMove, nach, Dlg->PaintBox1->mapToGlobal(nach), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Dlg->PaintBox1, &bewegt);
        QTest::mouseRelease(Dlg->PaintBox1, Qt::LeftButton, {}, nach);
    }
};

// A second view added with the count spin becomes the active one and shows
// with its red frame; dragging it moves it on the paper by the pixels the
// mouse moved, and the printed page shows it at its new place.
TEST_F(DruckVorschauTest, AddAViewDragItAndPrintIt)
{
    TPlatine& b = Brett(60, 40);
    Oeffne();
    QTest::keyClick(Dlg->se_Ansichten, Qt::Key_Up);
    ASSERT_EQ(b.po_NumPrintAnsichten, 2);
    EXPECT_EQ(Dlg->cb_Ansichten->count(), 2);
    EXPECT_EQ(Dlg->cb_Ansichten->currentIndex(), 1);
    EXPECT_EQ(Dlg->cb_Ansichten->currentText(), QStringLiteral("Ansicht 2"));
    EXPECT_EQ(b.Ansicht, &b.PrintAnsicht[1]);
    const TRect vorher = KachelImBild(1);
    // The active view's red frame lies about the board's edge.
    EXPECT_TRUE(Rot(Bildpunkt({vorher.Left - 2, (vorher.Top + vorher.Bottom) / 2})));

    const QPoint griff((vorher.Left + vorher.Right) / 2, (vorher.Top + vorher.Bottom) / 2);
    const int32_t ox = b.PrintAnsicht[1].po_OX, oy = b.PrintAnsicht[1].po_OY;
    Ziehe(griff, griff + QPoint(60, 40));
    const TRect nachher = KachelImBild(1);
    EXPECT_NEAR(nachher.Left - vorher.Left, 60, 1);
    EXPECT_NEAR(nachher.Top - vorher.Top, 40, 1);
    EXPECT_LT(b.PrintAnsicht[1].po_OX, ox);
    EXPECT_LT(b.PrintAnsicht[1].po_OY, oy);
    EXPECT_TRUE(Rot(Bildpunkt({nachher.Left - 2, (nachher.Top + nachher.Bottom) / 2})));
    EXPECT_FALSE(Dlg->HasteStart);

    QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    const std::vector<QImage> seiten = Seiten();
    ASSERT_EQ(seiten.size(), 1u);
    const TPrinterCaps d = seams().PrinterCaps(Printer());
    const double mm = 25.4 / Dpi;
    // The second view's left edge where its offset puts it.
    const int y = d.PhysicalOffsetY + int((-b.PrintAnsicht[1].po_OY / 100.0 + 20) / mm);
    const auto strecken = DunkleStrecken(seiten[0], y);
    ASSERT_FALSE(strecken.empty());
    const double links = d.PhysicalOffsetX - b.PrintAnsicht[1].po_OX / 100.0 / mm;
    EXPECT_TRUE(std::any_of(strecken.begin(), strecken.end(),
                            [&](auto s) { return std::abs(s.first - links) <= 1.5; }));
}

// Dragging where no view lies moves every view and clears their centring;
// a view stops 310 mm from the origin; with the footer on, the view follows
// the mouse pixel for pixel.
TEST_F(DruckVorschauTest, DraggingRules)
{
    TPlatine& b = Brett(60, 40);
    b.po_NumPrintAnsichten = 2;
    Oeffne();
    const int32_t ox0 = b.PrintAnsicht[0].po_OX, ox1 = b.PrintAnsicht[1].po_OX;
    ASSERT_TRUE(b.PrintAnsicht[0].po_Mittig);
    const QPoint leer(Dlg->PaintBox1->width() - 5, Dlg->PaintBox1->height() / 2);
    ASSERT_EQ(Dlg->AnsichtBeiPunkt(leer), -1);
    Ziehe(leer, leer + QPoint(-20, 0));
    EXPECT_FALSE(b.PrintAnsicht[0].po_Mittig);
    EXPECT_GT(b.PrintAnsicht[0].po_OX, ox0);
    EXPECT_EQ(b.PrintAnsicht[1].po_OX - ox1, b.PrintAnsicht[0].po_OX - ox0);

    const TRect vorher = KachelImBild(1);
    const QPoint griff((vorher.Left + vorher.Right) / 2, (vorher.Top + vorher.Bottom) / 2);
    ASSERT_TRUE(b.po_Daten);
    Ziehe(griff, griff + QPoint(0, 100));
    EXPECT_NEAR(KachelImBild(1).Top - vorher.Top, 100, 1);

    Dlg->cb_Ansichten->setCurrentIndex(0);
    for (int i = 0; i < 3; ++i) {
        const TRect r = KachelImBild(0);
        const QPoint p((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        Ziehe(p, QPoint(-2000, -2000));
    }
    EXPECT_EQ(b.PrintAnsicht[0].po_OX, 31000);
    EXPECT_EQ(b.PrintAnsicht[0].po_OY, 31000);
}

// The tiles dialog sets the grid; the preview and the printed page show
// every tile.
TEST_F(DruckVorschauTest, TileGridFromTheTilesDialog)
{
    TPlatine& b = Brett(60, 40);
    Oeffne();
    QTimer::singleShot(0, Default_Dlg, [] {
        const QList<QSpinBox*> spins = Default_Dlg->findChildren<QSpinBox*>();
        QList<QLineEdit*> edits = Default_Dlg->findChildren<QLineEdit*>();
        edits.removeIf([](QLineEdit* e) { return qobject_cast<QAbstractSpinBox*>(e->parentWidget()); });
        ASSERT_EQ(spins.size(), 2);
        ASSERT_EQ(edits.size(), 2);
        spins[0]->setValue(3);
        spins[1]->setValue(2);
        for (QLineEdit* e : edits) {
            e->selectAll();
            QTest::keyClicks(e, QStringLiteral("5"));
        }
        QTest::mouseClick(Default_Dlg->OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(Dlg->KachelBtn, Qt::LeftButton);
    const TAnsicht& v = b.PrintAnsicht[0];
    EXPECT_EQ(v.po_KachelnX, 3);
    EXPECT_EQ(v.po_KachelnY, 2);
    EXPECT_EQ(v.po_KachelAbstand, (TPunkt{500, 500}));
    // 3 x 60 mm + 2 x 5 mm across: still one sheet.
    EXPECT_EQ(Dlg->BlaetterGesamt(), 1);
    const TRect k0 = KachelImBild(0, 0, 0), k2 = KachelImBild(0, 2, 1);
    EXPECT_GT(k2.Left, k0.Right);
    EXPECT_GT(k2.Top, k0.Bottom);

    QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    const std::vector<QImage> seiten = Seiten();
    ASSERT_EQ(seiten.size(), 1u);
    const TPrinterCaps d = seams().PrinterCaps(Printer());
    // Through the first row of tiles: six edges, 60 mm apart and 5 mm gaps.
    const double pxmm = Dpi / 25.4;
    const int y = d.PhysicalOffsetY + int((-v.po_OY / 100.0 + 20) * pxmm);
    const auto strecken = DunkleStrecken(seiten[0], y);
    ASSERT_EQ(strecken.size(), 6u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(strecken[size_t(2 * i + 1)].second - strecken[size_t(2 * i)].first, 60 * pxmm, 1.0);
    EXPECT_NEAR(strecken[2].first - strecken[0].first, 65 * pxmm, 1.0);
}

// The switches and their enabling rules, checked on the board's options.
TEST_F(DruckVorschauTest, OptionRules)
{
    TPlatine& b = Brett(60, 40);
    Oeffne();
    // One sheet: no cut marks, no one-sheet mode, sheet number 1 at most.
    EXPECT_FALSE(Dlg->cb_Schnittmarken->isEnabled());
    EXPECT_FALSE(Dlg->cb_NurEinBlatt->isEnabled());
    EXPECT_EQ(Dlg->cb_BlattNr->maximum(), 1);
    EXPECT_EQ(Dlg->StatusPanel[1]->text(), QStringLiteral("1 Blatt"));

    // Free areas force the copper tracks on.
    Klicke(Dlg->cb_Leiterbahnen);
    EXPECT_FALSE(b.PrintAnsicht[0].po_Leiterbahnen);
    QTest::mouseClick(Dlg->FreiBtn, Qt::LeftButton);
    EXPECT_TRUE(b.PrintAnsicht[0].pa_FreieBereiche);
    EXPECT_TRUE(Dlg->cb_Leiterbahnen->isChecked());
    EXPECT_FALSE(Dlg->cb_Leiterbahnen->isEnabled());
    EXPECT_TRUE(b.PrintAnsicht[0].po_Leiterbahnen);

    // Outline mode takes the background box away.
    QTest::mouseClick(Dlg->UmrissBtn, Qt::LeftButton);
    EXPECT_TRUE(b.PrintAnsicht[0].pa_Umriss);
    EXPECT_FALSE(Dlg->cb_Hintergrund->isEnabled());

    // 200 % keeps the board's origin on the paper: the offsets halve.
    Klicke(Dlg->cb_Mittig);
    b.PrintAnsicht[0].po_OX = -1000;
    b.PrintAnsicht[0].po_OY = 600;
    Klicke(Dlg->cb_Zoom);
    Dlg->S_Wert->setValue(200);
    EXPECT_EQ(b.PrintAnsicht[0].po_Zoom, 2.0L);
    EXPECT_EQ(b.PrintAnsicht[0].po_OX, -500);
    EXPECT_EQ(b.PrintAnsicht[0].po_OY, 300);
    EXPECT_EQ(Dlg->L_Scale->text(), QStringLiteral("200%"));

    // Rulers only for a view of one tile.
    b.PrintAnsicht[0].po_KachelnX = 2;
    Klicke(Dlg->cb_Lineale);
    Klicke(Dlg->cb_Lineale);
    EXPECT_TRUE(Dlg->cb_Lineale->isChecked());
    EXPECT_FALSE(b.PrintAnsicht[0].po_Lineale);
    b.PrintAnsicht[0].po_KachelnX = 1;
    Klicke(Dlg->cb_Lineale);
    Klicke(Dlg->cb_Lineale);
    EXPECT_TRUE(b.PrintAnsicht[0].po_Lineale);

    // The ruler unit goes round.
    b.PrintAnsicht[0].po_Einheit = lmMM;
    for (const char* erwartet : {"inch", "N", "mm"}) {
        QTest::mouseClick(Dlg->EinheitBtn, Qt::LeftButton);
        EXPECT_EQ(Dlg->EinheitBtn->text(), QString::fromLatin1(erwartet));
    }

    // Margins typed in millimetres.
    ASSERT_FALSE(b.PrintAnsicht[0].po_Mittig);
    Dlg->ed_LinkerRand->setFocus();
    Dlg->ed_LinkerRand->selectAll();
    QTest::keyClicks(Dlg->ed_LinkerRand, QStringLiteral("30"));
    QTest::keyClick(Dlg->ed_LinkerRand, Qt::Key_Return);
    EXPECT_NEAR(Dlg->LinkerRand(), 30, 0.02);
    EXPECT_EQ(Dlg->ed_LinkerRand->text(), QStringLiteral("30.0"));
}

// Each board keeps its own view count; Reset brings all ten views back.
TEST_F(DruckVorschauTest, BoardsKeepTheirViewsAndResetRestoresAllTen)
{
    TPlatine& a = Brett(60, 40, QStringLiteral("A"));
    TPlatine& b = Brett(60, 40, QStringLiteral("B"));
    a.po_NumPrintAnsichten = 3;
    Oeffne();
    EXPECT_EQ(Dlg->cb_Ansichten->count(), 3);
    QTest::mouseClick(Dlg->Tabs, Qt::LeftButton, {}, Dlg->Tabs->tabRect(1).center());
    ASSERT_EQ(Dlg->Platine, &b);
    EXPECT_EQ(Dlg->cb_Ansichten->count(), 1);
    EXPECT_EQ(a.po_NumPrintAnsichten, 3);
    EXPECT_EQ(Dlg->StatusPanel[0]->text(), QStringLiteral("B"));

    b.PrintAnsicht[4].po_OX = 12345;
    b.PrintAnsicht[4].po_KachelnX = 4;
    b.po_Daten = false;
    QTest::mouseClick(Dlg->StandardBtn, Qt::LeftButton);
    EXPECT_EQ(b.po_NumPrintAnsichten, 1);
    EXPECT_TRUE(b.po_Daten);
    EXPECT_EQ(b.PrintAnsicht[4].po_OX, -4000);
    EXPECT_EQ(b.PrintAnsicht[4].po_KachelnX, 1);
    EXPECT_FALSE(b.PrintAnsicht[4].po_Mittig);
    EXPECT_TRUE(b.PrintAnsicht[0].po_Mittig);
    EXPECT_TRUE(Dlg->cb_Daten->isChecked());
}

// The status bar counts the sheets to print over copies and boards.
TEST_F(DruckVorschauTest, StatusBarCountsSheets)
{
    Brett(300, 300, QStringLiteral("Gross"));
    Brett(60, 40, QStringLiteral("Klein"));
    Oeffne();
    EXPECT_EQ(Dlg->StatusPanel[1]->text(), QStringLiteral("4 Blätter "));
    EXPECT_EQ(Dlg->StatusPanel[2]->text(), QStringLiteral("4 Blätter zu drucken"));
    Dlg->CopySpin->setValue(2);
    EXPECT_EQ(Dlg->StatusPanel[2]->text(), QStringLiteral("8 Blätter zu drucken"));
    Dlg->RangeCombo->setCurrentIndex(1);
    EXPECT_EQ(Dlg->StatusPanel[2]->text(), QStringLiteral("10 Blätter zu drucken"));
    EXPECT_EQ(Dlg->StatusPanel[3]->text(), QStringLiteral("PDF: druck.pdf"));
}

// The preview of a board on four sheets: white papers, cut marks at the
// sheets' corners and a footer under each sheet of the bottom row.
TEST_F(DruckVorschauTest, PreviewShowsPapersCutMarksAndFooters)
{
    TPlatine& b = Brett(300, 300);
    Oeffne();
    ASSERT_EQ(Dlg->BlaetterGesamt(), 4);
    EXPECT_TRUE(Dlg->cb_Schnittmarken->isEnabled());
    EXPECT_FALSE(Dlg->cb_BlattNr->isEnabled());
    TVorschauMass m;
    ASSERT_TRUE(Dlg->VorschauMass(Dlg->Panel->size(), m));
    const QImage& bild = Dlg->Panel->Bild;
    const int x0 = m.Box.Left, y0 = m.Box.Top;
    const int x1 = x0 + Round(m.Wp / 2), y1 = y0 + Round(m.Hp / 2);
    auto grau = [&](int x, int y) { return qGray(bild.pixel(x, y)); };
    // Marks 10 pixels long along the edges from the second sheet's corner.
    EXPECT_LT(grau(x1 + 5, y0), 64);
    EXPECT_LT(grau(x1, y0 + 5), 64);
    EXPECT_GT(grau(x1 + 15, y0 + 1), 200);
    // Paper beyond the sheets' printable area, grey panel beyond the paper.
    EXPECT_EQ(bild.pixel(x0 - 2, y1), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(2, 2), TVorschauPanel::Grau);
    // Footer frames under the bottom row, none under the top row.
    const int unten = y0 + Round(m.Hp);
    auto dunkelZwischen = [&](int x, int von, int bis) {
        for (int y = von; y < bis; ++y)
            if (grau(x, y) < 64)
                return true;
        return false;
    };
    const int fuss = Round(m.Fp - m.Hp);
    EXPECT_TRUE(dunkelZwischen(x0 + Round(m.Wp / 4), unten, unten + fuss));
    EXPECT_TRUE(dunkelZwischen(x0 + Round(3 * m.Wp / 4), unten, unten + fuss));

    Klicke(Dlg->cb_Daten);
    EXPECT_FALSE(b.po_Daten);
    ASSERT_TRUE(Dlg->VorschauMass(Dlg->Panel->size(), m));
    EXPECT_NEAR(double(m.Fp), double(m.Hp), 1e-6);
    Klicke(Dlg->cb_NurEinBlatt);
    EXPECT_TRUE(b.po_NurEinBlatt);
    EXPECT_TRUE(Dlg->cb_BlattNr->isEnabled());
    EXPECT_EQ(Dlg->cb_BlattNr->maximum(), 4);
}

TEST_F(DruckVorschauTest, TextsOfTheLanguages)
{
    struct Fall {
        uint8_t Sprache;
        const char *Titel, *Drucken, *Schliessen, *Blatt, *Bereich;
    };
    const Fall faelle[] = {
        {0, "Druckvorschau", "&Drucken", "&Schliessen", "Blatt", "von gewählter Platine"},
        {1, "Preview printout", "&Print", "&Close", "Page", "Selected board"},
        {2, "Vue préliminaire de l´impression", "&Imprimer", "&Annuler", "Page", "Sélectionner face avant"},
    };
    for (const Fall& f : faelle) {
        LanguageIndex = f.Sprache;
        TPrint_Dlg2 dlg;
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(f.Titel));
        EXPECT_EQ(dlg.OKBtn->text(), QString::fromUtf8(f.Drucken));
        EXPECT_EQ(dlg.CancelBtn->text(), QString::fromUtf8(f.Schliessen));
        EXPECT_EQ(dlg.BlattLabel->text(), QString::fromUtf8(f.Blatt));
        EXPECT_EQ(dlg.RangeCombo->itemText(0), QString::fromUtf8(f.Bereich));
    }
}
