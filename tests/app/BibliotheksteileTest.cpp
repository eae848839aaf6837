// Every part of the shipped library placed on a stripboard through the
// library strip with the mouse: its connection points lie on the board's
// holes, the bill of materials lists it under its identifier with its
// value, and the continuity test finds every pin through the strip it sits on.
#include "app/StarterSupport.h"

#include "objects/Bohrung.h"
#include "objects/Draht.h"

#include <QtWidgets/QTextEdit>
#include <set>

namespace {

class BibliotheksteileTest : public StarterTest {
protected:
    // The pins and leads of a part: where it connects.
    static std::vector<TDraht*> Anschluesse(TGruppe& g)
    {
        std::vector<TDraht*> a;
        std::vector<TBauteil*> alle;
        g.GetBtListe(alle, btPin);
        g.GetBtListe(alle, btAnschluss);
        for (TBauteil* b : alle)
            a.push_back(static_cast<TDraht*>(b));
        return a;
    }
    static std::set<std::pair<int32_t, int32_t>> Loecher(TPlatine& b)
    {
        std::set<std::pair<int32_t, int32_t>> l;
        for (auto& o : b.aBoard->BauteilListe)
            if (auto* h = dynamic_cast<TBohrung*>(o.get()))
                l.insert({h->M.X, h->M.Y});
        return l;
    }
};

TEST_F(BibliotheksteileTest, EveryPartSitsOnHolesIsListedWithItsValueAndConducts)
{
    auto form = Starte();
    form->resize(1400, 1000);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    OeffnenNamen = {SharedDocumentsFolder + QStringLiteral("Board Layouts/Streifenraster 100 x 160 mm.PWB")};
    form->DateiNeuBtnClick();
    TPlatine& b = *form->Platine;
    const auto loecher = Loecher(b);
    ASSERT_GT(loecher.size(), 2000u);
    constexpr int32_t R = 254;
    int teile = 0;
    for (int i = 0; i < form->LibCombo->count(); ++i) {
        form->LibCombo->setCurrentIndex(i);
        QCoreApplication::processEvents();
        SCOPED_TRACE(form->LibCombo->currentText().toStdString());
        // The page's parts in rows on the board, the tallest first.
        std::vector<TGruppe*> eintraege = form->LibSeite->Eintraege();
        std::stable_sort(eintraege.begin(), eintraege.end(), [](TGruppe* a, TGruppe* c) {
            return a->MaxRect().Bottom - a->MaxRect().Top > c->MaxRect().Bottom - c->MaxRect().Top;
        });
        std::vector<TGruppe*> gesetzt;
        int32_t x = 2 * R, y = 2 * R, zeile = 0;
        for (TGruppe* eintrag : eintraege) {
            SCOPED_TRACE(eintrag->BeschreibungW.toStdString());
            const TRect r = eintrag->MaxRect();
            const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
            if (x + w > b.Breite - 2 * R) {
                x = 2 * R;
                y += zeile + 2 * R;
                zeile = 0;
            }
            ASSERT_LT(y + h, b.Hoehe - R) << "the page's parts fit on the board";
            Waehle(*form, *eintrag);
            const TEditMode modus = b.EditMode();
            ASSERT_TRUE(modus == emPaste || modus == emZweipol) << int(modus);
            // A two-lead part is laid from its first lead's hole to its second's.
            if (modus == emZweipol) {
                const TPoint erstes{x + R, 127 + y / R * R};
                KlickeAuf(b, erstes);
                KlickeAuf(b, {erstes.X, erstes.Y + std::max(2, (h + R / 2) / R) * R});
            } else {
                KlickeAuf(b, {x + w / 2, y + h / 2});
            }
            TGruppe* neu = AsGruppe(b.BauteilListe.back().get());
            ASSERT_TRUE(neu && neu->istBauteil);
            ASSERT_EQ(neu->BeschreibungW, eintrag->BeschreibungW);
            gesetzt.push_back(neu);
            x += w + 2 * R;
            zeile = std::max(zeile, h);
        }
        teile += int(gesetzt.size());

        QTextEdit liste;
        b.ErstelleSList(&liste, false);
        const QStringList zeilen = liste.toPlainText().split('\n');
        std::vector<TDraht*> offen;
        for (TGruppe* g : gesetzt) {
            SCOPED_TRACE(g->BeschreibungW.toStdString());
            EXPECT_FALSE(g->Typ.isEmpty()) << "a value to edit";
            EXPECT_TRUE(g->KennungString().startsWith(g->Kennung.section('#', 0, 0)));
            EXPECT_TRUE(zeilen.contains(g->KennungString() + "\t" + g->BeschreibungW + ", " + g->Typ))
                << zeilen.join("\n").toStdString();
            const std::vector<TDraht*> a = Anschluesse(*g);
            EXPECT_GE(a.size(), 2u);
            for (TDraht* d : a) {
                const TPoint p = *d->PunktListe.First();
                EXPECT_TRUE(loecher.count({p.X, p.Y})) << d->GetName().toStdString() << " at " << p.X << "," << p.Y;
                offen.push_back(d);
            }
        }

        // One press on each strip that still has an unchecked pin: every
        // pin on it lights up.
        b.SetEditMode(emTesten);
        while (!offen.empty()) {
            TDraht* d = offen.front();
            KlickeAuf(b, *d->PunktListe.First());
            EXPECT_TRUE(d->HatTestSpannung())
                << d->GetName().toStdString() << " at " << d->PunktListe.First()->X << "," << d->PunktListe.First()->Y;
            std::erase_if(offen, [d](TDraht* o) { return o == d || o->HatTestSpannung(); });
        }
        b.SetEditMode(emStandard);
        b.deleteAll();
    }
    EXPECT_GE(teile, 87);
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join("\n").toStdString();
}

} // namespace
