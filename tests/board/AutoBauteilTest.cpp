// The assistant's object on a board view as its preview: lead ends go
// through the view's pixel mapping, labels are laid out on its canvas, and
// a copy through the scratch stream becomes a numbered component.
#include "EditTestSupport.h"

#include "objects/AutoBauteil.h"
#include "objects/TextLabel.h"

namespace {

class AutoBauteilVorschauTest : public EditTest {
protected:
    TBt& NeuesBt(TBtStyle s)
    {
        auto bt = std::make_unique<TBt>();
        bt->setBMusage(&B().BitmapUsage);
        bt->SetParent(&B());
        bt->Vorschau = &B();
        bt->setBtStyle(s);
        return *::Lege(B(), std::move(bt));
    }
};

TEST_F(AutoBauteilVorschauTest, LeadEndsGoThroughThePreviewsPixels)
{
    struct Row {
        double Zoom;
        TPoint Mitte;
    };
    const Row rows[] = {{1.0, {15000, 15000}}, {0.05, {15037, 14961}}, {4.0, {15001, 15003}}};
    for (const Row& row : rows) {
        Ansehen(row.Zoom, false, {2540, 2540});
        TBt& bt = NeuesBt(bsKondensator);
        bt.MP = row.Mitte;
        bt.Erzeugen();
        ASSERT_EQ(bt.AnschlussListe.Count(), 2);
        for (const int i : {0, 1}) {
            auto& lead = dynamic_cast<TDraht&>(*bt.GruppenListe[size_t(i)]);
            const TPoint ende = *lead.PunktListe.First();
            EXPECT_EQ(*bt.AnschlussListe[i], B().PlatinenPos(B().PixelPos(ende))) << row.Zoom;
            // Never further off than a pixel of the view.
            const TPoint pixel = B().PixelPos(ende);
            const TPoint eins = B().PlatinenPos({pixel.X + 1, pixel.Y + 1});
            EXPECT_LE(std::abs(bt.AnschlussListe[i]->X - ende.X), std::abs(eins.X - ende.X) + 1) << row.Zoom;
        }
        // The labels are laid out on the view's canvas, as without a preview.
        auto& label = dynamic_cast<TTextLabel&>(*bt.GruppenListe[3]);
        EXPECT_NE(label.TextPunkt[2], label.TextPunkt[0]);
        B().deleteBauteil(&bt);
    }
}

TEST_F(AutoBauteilVorschauTest, ACopyBecomesANumberedComponent)
{
    TBt& bt = NeuesBt(bsWiderstandLiegend);
    bt.Erzeugen();
    B().AllesMarkieren(true);
    TTempStream kopie;
    B().OnKopieren(kopie);
    TPlatine ziel;
    ziel.TempStream = &kopie;
    ziel.OnPaste(kopie);
    ASSERT_FALSE(ziel.BauteilListe.empty());
    auto* neu = dynamic_cast<TBt*>(ziel.BauteilListe.back().get());
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->Style(), bsWiderstandLiegend);
    EXPECT_EQ(neu->KennNr, 1);
    EXPECT_EQ(neu->KennungString(), "R1");
    EXPECT_EQ(neu->Typ, "1 KOhm");
    neu->SetzeTextLabel(nullptr, QString());
    auto& label = dynamic_cast<TTextLabel&>(*neu->GruppenListe[3]);
    EXPECT_TRUE(label.DefinitionString.startsWith(u'<'));  // the identifier placeholder
    EXPECT_EQ(label.TextString(), "R1");
}

} // namespace
